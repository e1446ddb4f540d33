#pragma once
// The holder of the light bar's image: the bar registers its UI image
// class-wide, and anyone sets or reads its fill and colour through it.
#include "mechanics/RegisteredBar.h"

namespace deeplight {

class swiatloBar : public RegisteredBar<swiatloBar> {
public:
    static void describe(TypeBuilder<swiatloBar>& t);
};

}  // namespace deeplight
