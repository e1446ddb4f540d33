#pragma once
// Triangles gathered for one SDL_RenderGeometry call: quads and meshes that
// share a texture go to the renderer together, so a level of a thousand
// sprites from one atlas costs a handful of calls. Buffers keep their
// capacity, so a steady frame allocates nothing.
#include <SDL_render.h>

#include <array>
#include <vector>

#include "platform/Math.h"

namespace deeplight {

class GeometryBatch {
public:
    explicit GeometryBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

    /// Starts a new call when the texture changes.
    void use(SDL_Texture* texture);
    /// A quad, corners counter-clockwise from the bottom left (screen pixels),
    /// with their texture coordinates (0..1 of the whole texture).
    void quad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs, SDL_Color color);
    /// Adds vertices and returns the index of the first.
    int addVertex(Vec2 screen, Vec2 uv, SDL_Color color);
    void addTriangle(int a, int b, int c);
    /// Draws what was gathered.
    void flush();
    int callsMade() const { return calls_; }
    int trianglesDrawn() const { return triangles_; }
    void resetCounters() { calls_ = triangles_ = 0; }

    /// A quad larger than this on screen (pixels) is cut into pieces no larger.
    static constexpr float kMaxPiecePx = 256.0f;
    /// At most this many pieces along a side (a quad far larger than the picture).
    static constexpr int kMaxPieces = 16;

private:
    /// Pieces along one side of a quad.
    static int piecesAlong(Vec2 a, Vec2 b);
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int calls_ = 0;
    int triangles_ = 0;
};

/// A colour of the engine (0..1) as SDL's bytes, with an extra opacity factor.
SDL_Color toSdlColor(const Color& c, float opacity = 1.0f);
/// Component-wise product of two colours.
Color multiply(const Color& a, const Color& b);

}  // namespace deeplight
