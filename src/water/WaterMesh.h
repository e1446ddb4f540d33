#pragma once
// The water's standard mesh: `resolution` columns across the unit square, each
// a surface node over a bottom vertex, joined by two triangles per gap.
#include <vector>

#include "platform/Math.h"

namespace deeplight {

/// Builder of the column layout WaterBody simulates: vertex 2k is the k-th surface
/// node from the left at the rest height, vertex 2k + 1 the bottom vertex under it.
class WaterMesh {
public:
    WaterMesh() = delete;

    /// Fills positions (local space), uvs (u across, v = 0 on the surface and 1 at
    /// the bottom, as pictures run top down) and triangle indices for `resolution`
    /// columns (at least 2, fewer are raised to 2) with the surface at local height
    /// `surfaceY`.
    static void buildColumns(int resolution, float surfaceY, std::vector<Vec2>& positions, std::vector<Vec2>& uvs,
                             std::vector<int>& indices);

    /// The mask that marks the surface nodes (even vertices) of `vertexCount` vertices.
    static std::vector<bool> surfaceMask(int vertexCount);
};

}  // namespace deeplight
