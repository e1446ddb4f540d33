#include "app/sdl/WaterMeshDrawer.h"

#include <algorithm>
#include <cmath>

#include "app/sdl/GeometryBatch.h"
#include "platform/render/MeshRenderer.h"

namespace deeplight {
namespace {

constexpr float kTurn = 2.0f * kPi;
/// The up-and-down swing runs a quarter turn behind the sideways one, so the
/// two never peak together.
constexpr float kAlongLag = 0.25f;
/// The up-and-down swing is smaller: the eye reads sideways ripples as water.
constexpr float kAlongShare = 0.5f;

}  // namespace

void WaterMeshDrawer::setFrameCopy(SDL_Texture* frameCopy, Vec2 copySize, double timeSec) {
    copy_ = frameCopy;
    copySize_ = {std::max(copySize.x, 1.0f), std::max(copySize.y, 1.0f)};
    phase_ = phaseAt(timeSec);
}

bool WaterMeshDrawer::draws(const MeshRenderer& m) const { return copy_ && m.material == kMaterial; }

float WaterMeshDrawer::phaseAt(double timeSec) {
    // Reduced in double: a float of hours of game time would make the wave stutter.
    double phase = std::fmod(timeSec / kWavePeriodSec, 1.0);
    if (phase < 0.0) phase += 1.0;
    return static_cast<float>(phase);
}

Vec2 WaterMeshDrawer::waveOffset(Vec2 world, float phase) {
    // The sideways swing changes with height, so upright edges behind the
    // water ripple; the wave travels down through the water as time passes.
    const float across = std::sin(kTurn * (phase + world.y / kWaveLength));
    const float along = std::sin(kTurn * (phase - kAlongLag + world.x / kWaveLength));
    return {kWaveAmplitudePx * across, kAlongShare * kWaveAmplitudePx * along};
}

int WaterMeshDrawer::cutsFor(const MeshRenderer& m, const std::vector<Vec2>& screen) const {
    float longest = 0.0f;
    for (std::size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        const Vec2 a = screen[m.triangles[t]], b = screen[m.triangles[t + 1]], c = screen[m.triangles[t + 2]];
        longest = std::max({longest, glm::length(b - a), glm::length(c - b), glm::length(a - c)});
    }
    if (!std::isfinite(longest)) return 1;
    int cuts = std::clamp(static_cast<int>(std::ceil(longest / kPieceEdgePx)), 1, kMaxCuts);
    const int triangles = static_cast<int>(m.triangles.size() / 3);
    if (triangles > 0 && triangles * cuts * cuts > kMaxPieces)
        cuts = std::max(1, static_cast<int>(std::sqrt(static_cast<float>(kMaxPieces) / static_cast<float>(triangles))));
    return cuts;
}

void WaterMeshDrawer::draw(GeometryBatch& batch, const MeshRenderer& m, const std::vector<Vec2>& world,
                           const std::vector<Vec2>& screen) {
    const int n = cutsFor(m, screen);
    const SDL_Color opaque{255, 255, 255, 255};
    // What lies behind, displaced: each triangle cut into n * n pieces on a
    // lattice of barycentric points. A point's weights are exact ratios k / n
    // and the sum runs in one order, so two triangles sharing an edge put
    // their points on it at the same places: no cracks, no seams in the wave.
    batch.use(copy_);
    for (std::size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        const int ia = m.triangles[t], ib = m.triangles[t + 1], ic = m.triangles[t + 2];
        int previousRow = -1;
        for (int j = 0; j <= n; ++j) {
            int at = -1;
            for (int i = 0; i <= n - j; ++i) {
                const float wa = static_cast<float>(n - i - j) / static_cast<float>(n);
                const float wb = static_cast<float>(i) / static_cast<float>(n);
                const float wc = static_cast<float>(j) / static_cast<float>(n);
                const Vec2 s = screen[ia] * wa + screen[ib] * wb + screen[ic] * wc;
                const Vec2 w = world[ia] * wa + world[ib] * wb + world[ic] * wc;
                const Vec2 uv = (s + waveOffset(w, phase_)) / copySize_;
                const int v = batch.addVertex(s, uv, opaque);
                if (at < 0) at = v;
            }
            // Row j has n - j + 1 points from `at`; row j - 1 has one more from `previousRow`.
            if (j > 0) {
                for (int i = 0; i < n - j + 1; ++i) {
                    batch.addTriangle(previousRow + i, previousRow + i + 1, at + i);
                    if (i + 1 < n - j + 1) batch.addTriangle(previousRow + i + 1, at + i + 1, at + i);
                }
            }
            previousRow = at;
        }
    }
    // The tint: the mesh's own colours over it, by their alpha.
    batch.use(nullptr);
    int first = -1;
    for (std::size_t i = 0; i < screen.size(); ++i) {
        const int v = batch.addVertex(screen[i], {0.0f, 0.0f}, toSdlColor(i < m.colors.size() ? m.colors[i] : Color{}));
        if (first < 0) first = v;
    }
    for (std::size_t t = 0; t + 2 < m.triangles.size(); t += 3)
        batch.addTriangle(first + m.triangles[t], first + m.triangles[t + 1], first + m.triangles[t + 2]);
}

}  // namespace deeplight
