/*
 * Reads the numeric alternatives of an OpArg; the others, bool and text included, give the
 * fallback.
 */
#include "platform/OpArg.h"

namespace deeplight {

float argAsFloat(const OpArg& arg, float fallback) {
    if (const float* f = std::get_if<float>(&arg)) return *f;
    if (const int* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
    return fallback;
}

int argAsInt(const OpArg& arg, int fallback) {
    if (const int* i = std::get_if<int>(&arg)) return *i;
    // The cast cuts toward zero: -2.7 gives -2.
    if (const float* f = std::get_if<float>(&arg)) return static_cast<int>(*f);
    return fallback;
}

}  // namespace deeplight
