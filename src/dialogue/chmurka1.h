#pragma once
// A speech bubble shown for two seconds of real time when the component
// starts, once in its life; a paused game does not keep it up.
#include "platform/ComponentDecl.h"
#include "platform/Sequence.h"

namespace deeplight {

class chmurka1 : public Component {
public:
    /// Real-time seconds the bubble shows.
    static constexpr double kShowSec = 2.0;

    ObjectRef chmurkaa;  ///< the bubble

    void start() override;
    static void describe(TypeBuilder<chmurka1>& t);

private:
    Sequence showBubble();
};

}  // namespace deeplight
