#pragma once
// A marker component of level 30's scene; it has no behaviour.
#include "platform/Component.h"

namespace deeplight {

class level30 : public Component {};

}  // namespace deeplight
