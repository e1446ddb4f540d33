#pragma once
// The final level's trigger: her arrival lights the scene, opens the final
// conversation and takes her controls; the choice made after it calls one
// of the two ending operations, which show the end panel and, two seconds of
// real time later, open that ending.
#include "platform/ComponentDecl.h"
#include "platform/Sequence.h"

namespace deeplight {

class level100 : public Component {
public:
    /// Real-time seconds the end panel shows before the ending opens.
    static constexpr double kEndPanelSec = 2.0;

    ObjectRef swiatlo1;     ///< a light switched on when the conversation opens
    ObjectRef dialog;       ///< carries the final conversation's script; inactive until she arrives
    ObjectRef panelKoniec;  ///< shown once an ending is chosen

    /// Anything entering opens the conversation (its script starts it only once).
    void onTriggerEnter(const Contact& contact) override;
    /// The first ending.
    void koncowka1();
    /// The second ending.
    void koncowka2();
    static void describe(TypeBuilder<level100>& t);

private:
    void leaveFor(const char* scene);
    Sequence openAfterPanel(const char* scene);
};

}  // namespace deeplight
