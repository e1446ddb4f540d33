#pragma once
// The key-binding screen: shows the three bound keys ("jump", "dash", "use"),
// rebinds the one whose button was clicked to the next key pressed or let go,
// and saves them. Saved bindings drive play at once (the keyboard key of the
// virtual buttons "Jump", "Dashh" and "Use").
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

    /// Wired to each binding button (named "jump", "dash", "use"): it waits for a key.
    void ChangeKey(const OpArg& clicked);
    /// Wired to the save button: stores the three key names and flushes.
    void SaveKeys();

    void start() override;
    void frame() override;
    /// Key events are taken after every component's frame, as interface events are.
    void lateFrame() override;
    static void describe(TypeBuilder<KeyBindScript>& t);

private:
    void showKeys();
    KeyCode bound(std::string_view name) const;
};

}  // namespace deeplight
