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

void GeometryBatch::quad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs, SDL_Color color) {
    const int first = addVertex(corners[0], uvs[0], color);
    for (int i = 1; i < 4; ++i) addVertex(corners[i], uvs[i], color);
    addTriangle(first, first + 1, first + 2);
    addTriangle(first, first + 2, first + 3);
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
