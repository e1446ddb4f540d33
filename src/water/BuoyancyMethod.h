#pragma once
// How a floating body measures what of it lies under water.
#include <array>
#include <cstdint>

#include "platform/render/EnumNames.h"


namespace deeplight {

enum class BuoyancyMethod : std::uint8_t {
    Circles = 0,  ///< authored circles sample the body's volume; cheap, approximate
    Exact = 1,    ///< the body's convex outline is clipped against the water's outline
};
/// Scene files may write the method by name ("Circles", "Exact") or number.
constexpr auto enumNames(BuoyancyMethod) {
    return std::array{EnumName<BuoyancyMethod>{BuoyancyMethod::Circles, "Circles"},
                      EnumName<BuoyancyMethod>{BuoyancyMethod::Exact, "Exact"}};
}

}  // namespace deeplight
