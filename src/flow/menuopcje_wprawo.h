#pragma once
// A marker component of the main menu's options panel; it has no behaviour.
#include "platform/Component.h"

namespace deeplight {

class menuopcje_wprawo : public Component {};

}  // namespace deeplight
