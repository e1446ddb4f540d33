/*
 * Checks that a mesh's arrays fit together and declares its fields, the ones shared by renderers
 * first.
 */
#include "platform/render/MeshRenderer.h"
#include "platform/ComponentRegistry.h"

namespace deeplight {

bool MeshRenderer::isValid() const {
    const std::size_t n = vertices.size();
    if (triangles.size() % 3 != 0) return false;
    if (!uvs.empty() && uvs.size() != n) return false;
    if (!colors.empty() && colors.size() != n) return false;
    // With 4 vertices, {0, 1, 2, 2, 1, 3} passes and an index of 4 fails. A mesh with no triangles
    // is valid.
    for (int i : triangles) {
        if (i < 0 || static_cast<std::size_t>(i) >= n) return false;
    }
    return true;
}

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
    describeRenderer(t);
    t.field("vertices", &MeshRenderer::vertices)
        .field("uvs", &MeshRenderer::uvs)
        .field("colors", &MeshRenderer::colors)
        .field("triangles", &MeshRenderer::triangles)
        .field("texture", &MeshRenderer::texture)
;
}

}  // namespace deeplight
