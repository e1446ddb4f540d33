#pragma once
// A note the heroine reads with the use action, like a terminal but not
// counted; walking away closes it.
#include "platform/ComponentDecl.h"

namespace deeplight {

class papier : public Component {
public:
    static constexpr const char* kUseAction = "Use";

    ObjectRef dialog;    ///< what reading the note shows
    ObjectRef pytajnik;  ///< the prompt

    void frame() override;
    /// The heroine ("Player") arriving shows the prompt.
    void onTriggerEnter(const Contact& contact) override;
    /// Anything leaving closes the note and hides the prompt.
    void onTriggerExit(const Contact& contact) override;
    static void describe(TypeBuilder<papier>& t);
};

}  // namespace deeplight
