#include "app/sdl/GeometryBatch.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace deeplight {

void GeometryBatch::use(SDL_Texture* texture) {
    if (texture != texture_) {
        flush();
        texture_ = texture;
    }
}

int GeometryBatch::addVertex(Vec2 screen, Vec2 uv, SDL_Color color) {
    vertices_.push_back(SDL_Vertex{{screen.x, screen.y}, color, {uv.x, uv.y}});
    return static_cast<int>(vertices_.size()) - 1;
}

void GeometryBatch::addTriangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

int GeometryBatch::piecesAlong(Vec2 a, Vec2 b) {
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    if (!std::isfinite(length)) return 1;
    return std::clamp(static_cast<int>(std::ceil(length / kMaxPiecePx)), 1, kMaxPieces);
}

void GeometryBatch::quad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs, SDL_Color color) {
    // A large quad is drawn as a grid of smaller ones: SDL's software renderer
    // maps a texture onto a big triangle with too little precision, so the two
    // halves of a full-screen picture showed a diagonal seam.
    const int nx = std::max(piecesAlong(corners[0], corners[1]), piecesAlong(corners[3], corners[2]));
    const int ny = std::max(piecesAlong(corners[0], corners[3]), piecesAlong(corners[1], corners[2]));
    const auto at = [](const std::array<Vec2, 4>& c, float s, float t) {  // bilinear, s along the bottom, t up
        return (c[0] * (1 - s) + c[1] * s) * (1 - t) + (c[3] * (1 - s) + c[2] * s) * t;
    };
    const int first = static_cast<int>(vertices_.size());
    for (int j = 0; j <= ny; ++j) {
        for (int i = 0; i <= nx; ++i) {
            const float s = float(i) / float(nx), t = float(j) / float(ny);
            addVertex(at(corners, s, t), at(uvs, s, t), color);
        }
    }
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            const int bl = first + j * (nx + 1) + i;
            const int tl = bl + nx + 1;
            addTriangle(bl, bl + 1, tl + 1);
            addTriangle(bl, tl + 1, tl);
        }
    }
}

void GeometryBatch::flush() {
    if (!indices_.empty()) {
        // Untextured triangles blend by the renderer's draw mode, not a
        // texture's: without this a mesh's vertex alpha would be ignored.
        if (!texture_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        ++calls_;
        triangles_ += static_cast<int>(indices_.size() / 3);
    }
    vertices_.clear();
    indices_.clear();
}

SDL_Color toSdlColor(const Color& c, float opacity) {
    const auto byte = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255.0f));
    };
    return SDL_Color{byte(c.r), byte(c.g), byte(c.b), byte(c.a * opacity)};
}

Color multiply(const Color& a, const Color& b) { return Color{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace deeplight
