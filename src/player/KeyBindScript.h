#pragma once
// The key-binding screen: shows the three bound keys ("jump", "dash", "use"),
// rebinds the one whose button was clicked to the next key pressed, and saves
// them. Saved bindings drive play at once (the keyboard key of the virtual
// buttons "Jump", "Dashh" and "Use").
//
// While a button waits, its label shows "…", the waiting prompt ("Press a
// key…") is shown and the canvas leaves the keys alone. The key that clicked
// the button (Return, in the frame of the click, and its release after) never
// becomes the binding; Escape or a pointer press cancels the wait.
#include <cstdint>
#include <map>
#include <string>

#include "platform/Component.h"
#include "platform/ComponentDecl.h"
#include "platform/OpArg.h"
#include "platform/Ref.h"
#include "platform/input/KeyCode.h"

namespace deeplight {

class UIText;

class KeyBindScript : public Component {
public:
    std::map<std::string, KeyCode, std::less<>> keys;  ///< binding name ("jump", "dash", "use") to key
    Ref<UIText> jump;       ///< shows the jump key
    Ref<UIText> dash;       ///< shows the dash key
    Ref<UIText> use;        ///< shows the use key
    ObjectRef currentKey;   ///< the binding button waiting for a key; none when none waits
    ObjectRef waitingPrompt;  ///< shown while a button waits for a key ("Press a key…"); may be none

    /// The key that cancels a wait instead of becoming the binding.
    static constexpr KeyCode kCancelKey = KeyCode::Escape;
    /// What a waiting button's label shows.
    static constexpr const char* kWaitingLabel = "…";

    /// Wired to each binding button (named "jump", "dash", "use"): it waits for a key.
    void ChangeKey(const OpArg& clicked);
    /// Wired to the save button: stores the three key names and flushes.
    void SaveKeys();

    void start() override;
    void frame() override;
    /// Key events are taken after every component's frame, as interface events are.
    void lateFrame() override;
    /// Leaving the screen mid-wait gives the canvas its keys back.
    void onDisable() override;
    static void describe(TypeBuilder<KeyBindScript>& t);

private:
    void showKeys();
    KeyCode bound(std::string_view name) const;
    void setButtonLabel(SceneObject& button, std::string_view text);
    /// Ends the wait: the prompt hidden, the canvas's keys given back.
    void stopWaiting();
    void holdCanvas(SceneObject& button, bool held);

    std::uint64_t clickFrame_ = 0;
};

}  // namespace deeplight
