#pragma once
// A prologue trigger that starts a sound and three captions one after another.
// Every entry starts another run alongside those already running.
#include "platform/ComponentDecl.h"
#include "platform/Sequence.h"

namespace deeplight {

class prolog_1 : public Component {
public:
    /// Real-time seconds each caption is shown.
    static constexpr double kCaptionSec = 2.5;

    ObjectRef dzwiek;  ///< sound object started by the trigger
    ObjectRef lek1;    ///< first caption
    ObjectRef lek2;    ///< second caption
    ObjectRef lek3;    ///< third caption

    void onTriggerEnter(const Contact& contact) override;
    static void describe(TypeBuilder<prolog_1>& t);

private:
    Sequence captions();
};

}  // namespace deeplight
