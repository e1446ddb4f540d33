#pragma once
// The virtual actions the heroine's controller reads, by their names in the
// input map: on touch devices the on-screen controls drive them, elsewhere
// the keyboard and game-pad bindings do.
#include <string_view>

namespace deeplight {

class Engine;
class VirtualInput;

/// Walking direction and speed; also "pressed" as a button for the wall-turn lock.
inline constexpr std::string_view kHorizontalAxis = "Horizontal";
/// Jump: pressed jumps or starts the buffer; letting go cuts the jump.
inline constexpr std::string_view kJumpButton = "Jump";
/// Dash (the name has two h's in the input map).
inline constexpr std::string_view kDashButton = "Dashh";
/// Use: opens notes and terminals.
inline constexpr std::string_view kUseButton = "Use";

/// This frame's readings of the heroine's actions.
class HeroineInput {
public:
    explicit HeroineInput(Engine& engine);
    float horizontal() const;         ///< smoothed "Horizontal" value, -1 to 1
    bool horizontalPressed() const;   ///< "Horizontal" went non-zero this frame
    bool jumpPressed() const;
    bool jumpHeld() const;
    bool dashPressed() const;

private:
    const VirtualInput& input_;
};

}  // namespace deeplight
