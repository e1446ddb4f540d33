#pragma once

#include <glm/vec3.hpp>

namespace deeplight {

/// An axis-aligned box in world units, held as centre and size like a collider's
/// bounds. The water and buoyancy code only look at x and y.
struct AxisBox {
    /// Centre of the box, world units.
    glm::vec3 centre{0.0f};
    /// Full edge lengths along x, y and z, world units (not half-extents).
    glm::vec3 size{0.0f};

    /// Box spanning the corners min and max; the centre is min plus half the span,
    /// so that a box built from its corners reads them back as a collider's would.
    static AxisBox fromMinMax(const glm::vec3& min, const glm::vec3& max)
    {
        const glm::vec3 extents = (max - min) * 0.5f;
        return AxisBox{min + extents, extents * 2.0f};
    }

    /// Corner with the smallest coordinates: centre − size / 2.
    glm::vec3 min() const { return centre - size * 0.5f; }
    /// Corner with the largest coordinates: centre + size / 2.
    glm::vec3 max() const { return centre + size * 0.5f; }
};

}  // namespace deeplight
