/*
 * Passes each reading straight to the engine's virtual input by action name; only a reference is
 * kept, so that input must outlive this object.
 */
#include "player/HeroineInput.h"

#include "platform/Engine.h"
#include "platform/input/VirtualInput.h"

namespace deeplight {

HeroineInput::HeroineInput(Engine& engine) : input_(engine.virtualInput()) {}

float HeroineInput::horizontal() const { return input_.axisValue(kHorizontalAxis); }
bool HeroineInput::horizontalPressed() const { return input_.buttonDown(kHorizontalAxis); }
bool HeroineInput::jumpPressed() const { return input_.buttonDown(kJumpButton); }
bool HeroineInput::jumpHeld() const { return input_.button(kJumpButton); }
bool HeroineInput::dashPressed() const { return input_.buttonDown(kDashButton); }

}  // namespace deeplight
