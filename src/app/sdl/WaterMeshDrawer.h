#pragma once
// The look of water (meshes whose material is "water") while the water's
// screen pass is on: the mesh shows the copy of the frame behind it, each
// point sampling the copy a few pixels away by a travelling wave (so what
// lies behind wobbles), with the mesh's vertex colours laid over it by their
// alpha (the tint); the mesh's own picture is not drawn in this look. The
// mesh is cut into small triangles so that the wave bends smoothly inside it;
// the pieces go straight into the frame's geometry batch, whose buffers keep
// their capacity, so a steady frame allocates nothing.
#include <SDL_render.h>

#include <vector>

#include "platform/Math.h"

namespace deeplight {

class GeometryBatch;
class MeshRenderer;

class WaterMeshDrawer {
public:
    /// The material name that asks for this look.
    static constexpr const char* kMaterial = "water";
    /// Largest displacement of the sampled copy, picture pixels.
    static constexpr float kWaveAmplitudePx = 3.0f;
    /// Length of the wave across the water, world units.
    static constexpr float kWaveLength = 1.25f;
    /// Time of one swing of the wave, seconds of game time.
    static constexpr double kWavePeriodSec = 1.6;
    /// The cut triangles' longest edge, picture pixels (about a quarter of
    /// the wave on a 1920x1080 picture at 90 pixels to the metre: the bend
    /// then strays under a pixel from the true wave, and a tall column, cut
    /// alike along its narrow side, stays a few thousand triangles).
    static constexpr float kPieceEdgePx = 30.0f;
    /// Most cuts along a triangle's edge, and most pieces per mesh: a huge
    /// mesh is bent more coarsely rather than drawn at any cost.
    static constexpr int kMaxCuts = 32;
    static constexpr int kMaxPieces = 20000;

    /// Turns the look on for the meshes drawn from now on, sampling `frameCopy`
    /// (a copy of a `copySize` picture), at game time `timeSec`; nullptr turns it off.
    void setFrameCopy(SDL_Texture* frameCopy, Vec2 copySize, double timeSec);
    /// True when `m` is drawn with this look now.
    bool draws(const MeshRenderer& m) const;
    /// Draws `m`, whose vertices are at `world` (world units) and `screen`
    /// (picture pixels), one of each per vertex.
    void draw(GeometryBatch& batch, const MeshRenderer& m, const std::vector<Vec2>& world,
              const std::vector<Vec2>& screen);

    /// How far (picture pixels) the point at `world` samples from itself at a
    /// wave phase (0..1, the fraction of kWavePeriodSec that has passed).
    static Vec2 waveOffset(Vec2 world, float phase);
    /// The wave phase at game time `timeSec`.
    static float phaseAt(double timeSec);

private:
    /// Cuts along each edge of every triangle: one count for the whole mesh,
    /// so neighbouring triangles meet at the same points.
    int cutsFor(const MeshRenderer& m, const std::vector<Vec2>& screen) const;

    SDL_Texture* copy_ = nullptr;
    Vec2 copySize_{1, 1};
    float phase_ = 0.0f;
};

}  // namespace deeplight
