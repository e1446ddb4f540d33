#pragma once
// The action-to-key service: which key does an action, and whether it is
// pressed, held or let go this frame. The first one made becomes the class's
// instance and survives scene loads; later ones remove themselves.
#include "platform/Component.h"
#include "platform/ComponentDecl.h"
#include "platform/Ref.h"
#include "platform/input/KeyCode.h"
#include "player/KeybingindActions.h"
#include "player/Keybindings.h"

namespace deeplight {

class InputManager : public Component {
public:
    Keybindings keybindings;  ///< the action-to-key entries, set in the scene

    /// The service that survives scene loads; none before the first wakes.
    static Ref<InputManager> instance;

    /// The key of the first entry for the action; KeyCode::None when none matches.
    KeyCode GetKeyForAction(KeybingindActions keybingindActions) const;
    /// The action's key went down this frame; false when no entry matches.
    bool GetKeyDown(KeybingindActions key) const;
    /// The action's key is held.
    bool GetKey(KeybingindActions key) const;
    /// The action's key went up this frame.
    bool GetKeyUp(KeybingindActions key) const;

    void awake() override;
    static void describe(TypeBuilder<InputManager>& t);

private:
    const KeybindingCheck* entryFor(KeybingindActions action) const;
};

}  // namespace deeplight
