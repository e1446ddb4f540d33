#pragma once
// A marker without behaviour: levels put it on objects to find them by kind.
#include "platform/ComponentDecl.h"

namespace deeplight {

class blur : public Component {
public:
    static void describe(TypeBuilder<blur>& t);
};

}  // namespace deeplight
