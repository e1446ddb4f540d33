#pragma once
// The air bar's fill image. The bar registers its image class-wide (one bar
// per scene) and the swimming zones set and read its fill through it.
#include "mechanics/RegisteredBar.h"

namespace deeplight {

class woda_progressbar : public RegisteredBar<woda_progressbar> {
public:
    static void describe(TypeBuilder<woda_progressbar>& t);
};

}  // namespace deeplight
