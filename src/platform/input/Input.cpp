#include "platform/input/Input.h"

namespace deeplight {

void Input::beginFrame(float) {}

}  // namespace deeplight
