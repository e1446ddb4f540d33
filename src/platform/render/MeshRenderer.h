#pragma once
// A mesh of triangles in its object's local space, rewritten at run time
// (the water's surface every physics step). Whoever writes the arrays calls
// markChanged() so that the front end uploads them again.
#include <cstdint>
#include <vector>

#include "platform/ComponentDecl.h"
#include "platform/render/Renderer.h"

namespace deeplight {

class MeshRenderer : public Renderer {
public:
    std::vector<Vec2> vertices;     ///< positions in the object's local space, world units
    std::vector<Vec2> uvs;          ///< texture coordinates, (0, 0) top left; empty or one per vertex
    std::vector<Color> colors;      ///< vertex colours; empty (white) or one per vertex
    std::vector<int> triangles;     ///< three vertex indices per triangle
    SpriteId texture;               ///< the picture on the mesh; none draws the vertex colours

    /// Call after writing the arrays.
    void markChanged() { ++version_; }
    /// Grows with every markChanged(); the front end re-uploads when it moved.
    std::uint64_t version() const { return version_; }
    /// The arrays agree: whole triangles, indices in range, uvs and colours empty or one per vertex.
    bool isValid() const;

    static void describe(TypeBuilder<MeshRenderer>& t);

private:
    std::uint64_t version_ = 0;
};

}  // namespace deeplight
