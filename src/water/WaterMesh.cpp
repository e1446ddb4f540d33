/*
 * Builds the vertex columns, texture coordinates and triangles of the water, and the matching
 * mask. Both functions rely on the same order, surface vertex first and bottom vertex second, so a
 * change to one must be made in the other.
 */
#include "water/WaterMesh.h"

#include <algorithm>

namespace deeplight {

namespace {
constexpr float kLeft = -0.5f;
constexpr float kBottom = -0.5f;
constexpr float kWidth = 1.0f;
constexpr int kMinColumns = 2;  // one gap at least, or there is nothing to draw
}  // namespace

void WaterMesh::buildColumns(int resolution, float surfaceY, std::vector<Vec2>& positions, std::vector<Vec2>& uvs,
                             std::vector<int>& indices) {
    const int columns = std::max(resolution, kMinColumns);
    positions.clear();
    uvs.clear();
    indices.clear();
    for (int k = 0; k < columns; ++k) {
        // Three columns give u = 0, 0.5 and 1, so x = -0.5, 0 and 0.5. The minimum of two columns
        // keeps the divisor from being zero.
        const float u = static_cast<float>(k) / static_cast<float>(columns - 1);
        const float x = kLeft + u * kWidth;
        positions.emplace_back(x, surfaceY);
        positions.emplace_back(x, kBottom);
        uvs.emplace_back(u, 0.0f);
        uvs.emplace_back(u, 1.0f);
    }
    for (int k = 0; k + 1 < columns; ++k) {
        const int top = 2 * k, bottom = 2 * k + 1, nextTop = 2 * k + 2, nextBottom = 2 * k + 3;
        // Both triangles wind the same way; the first gap gives 0, 2, 1 and 1, 2, 3.
        indices.insert(indices.end(), {top, nextTop, bottom, bottom, nextTop, nextBottom});
    }
}

std::vector<bool> WaterMesh::surfaceMask(int vertexCount) {
    // A negative count would turn into a huge size, so it is raised to 0.
    std::vector<bool> mask(static_cast<std::size_t>(std::max(vertexCount, 0)), false);
    for (std::size_t i = 0; i < mask.size(); i += 2) mask[i] = true;
    return mask;
}

}  // namespace deeplight
