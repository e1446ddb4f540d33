#pragma once
// The last screen the game can show: built in code from the engine's own
// parts (no content file, no picture), so it opens even when the menu, the
// scene every failure falls back to, cannot be loaded. It shows the loader's
// message and a Quit button.
#include "platform/Component.h"
#include "platform/ComponentDecl.h"

namespace deeplight {

class ComponentRegistry;
class Engine;

/// The error screen's button.
class ErrorScreenQuit : public Component {
public:
    /// Ends the game.
    void Quit();
    static void describe(TypeBuilder<ErrorScreenQuit>& t);
};

/// Name of the built-in error screen's scene.
inline constexpr const char* kErrorScreenScene = "error_screen";

/// Declares the error screen's component class.
void registerErrorScreenTypes(ComponentRegistry& registry);
/// Registers the error screen and makes it the scene manager's last resort.
void registerErrorScreen(Engine& engine);

}  // namespace deeplight
