#pragma once
// A choice shown in a scene (the final level's two endings): a list of
// options, each an object with a UIButton that says what picking it does.
// The options work by pointer, keys and pad (see ChoiceMenu); the canvas
// they sit on should not handle input itself.
#include <vector>

#include "dialogue/ChoiceMenu.h"
#include "platform/ComponentDecl.h"
#include "platform/input/KeyCode.h"

namespace deeplight {

class DialogueChoice : public Component {
public:
    std::vector<ObjectRef> options;  ///< top first; each carries a UIButton
    bool pickOnce = true;            ///< after a pick, the options take no more input

    /// Picks option `index` now (its button's operation runs).
    void pick(int index);
    /// The option picked, or -1.
    int picked() const { return picked_; }
    const ChoiceMenu& menu() const { return menu_; }

    void onEnable() override;
    void frame() override;
    static void describe(TypeBuilder<DialogueChoice>& t);

private:
    ChoiceMenu menu_;
    KeyCode useKey_ = KeyCode::Z;
    int picked_ = -1;
    double enabledAtRealSec_ = -1.0;  // the press that revealed the choice does not pick
};

}  // namespace deeplight
