#pragma once
// A marker of the prologue's story objects, with no fields and no behaviour.
#include "platform/ComponentDecl.h"

namespace deeplight {

class prolog_dialog : public Component {};

}  // namespace deeplight
