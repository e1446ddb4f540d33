#pragma once
// A terminal the heroine reads with the use action. Her arrival shows the
// prompt; "Use" while the prompt shows opens what the terminal shows. The
// first frame in which that is open counts the terminal in "ilekomputerow",
// once per load of the level, whatever opened it.
#include "platform/ComponentDecl.h"

namespace deeplight {

class pokazDialog : public Component {
public:
    /// The action that reads the terminal.
    static constexpr const char* kUseAction = "Use";
    /// The counter of terminals read.
    static constexpr const char* kCounterKey = "ilekomputerow";

    ObjectRef dialog;      ///< what reading the terminal shows
    ObjectRef pytajnik;    ///< the prompt shown while she may read
    bool funkcja = false;  ///< counted during this load of the level
    int bakterie_licz = 0; ///< the counter as last read back

    void frame() override;
    /// The heroine ("Player") arriving shows the prompt.
    void onTriggerEnter(const Contact& contact) override;
    /// Anything leaving hides the prompt.
    void onTriggerExit(const Contact& contact) override;
    static void describe(TypeBuilder<pokazDialog>& t);
};

}  // namespace deeplight
