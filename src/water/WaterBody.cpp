/*
 * Simulates a water surface as a row of springy nodes in local space and publishes the result in
 * world space. Start takes or builds the vertices, checks them against the mask and only then
 * registers the water; a layout that fails switches the component off. Each physics step moves the
 * masked nodes, copies them to the mesh, then rebuilds the outline and the bounding box from the
 * new heights. Impacts only change velocities, so they show at the next step. The vertex list can
 * be replaced between steps, which is why lengths are compared again after start.
 */
#include "water/WaterBody.h"
#include "platform/ComponentRegistry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "water/WaterMesh.h"

namespace deeplight {

/// A list of bools per vertex; std::vector<bool> packs bits, so the general list
/// reader cannot hand out references to its items.
template <>
struct FieldCodec<std::vector<bool>> : PlainCodec<std::vector<bool>> {
    static constexpr const char* kName = "list of bool";
    static bool read(const nlohmann::json& j, FieldReadContext& ctx, std::vector<bool>& out, std::string& err) {
        if (!j.is_array()) {
            err = "expected a list of true/false";
            return false;
        }
        // Items gather in a local list first, so a bad item leaves `out` as it was.
        std::vector<bool> values(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            bool v = false;
            if (!FieldCodec<bool>::read(j[i], ctx, v, err)) {
                err = "item " + std::to_string(i) + ": " + err;
                return false;
            }
            values[i] = v;
        }
        out = std::move(values);
        return true;
    }
};

std::vector<Ref<WaterBody>> WaterBody::waterBodies;

namespace {
constexpr float kHalf = 0.5f;  // the local square runs from -0.5 to 0.5
}  // namespace

void WaterBody::describe(TypeBuilder<WaterBody>& t) {
    // vels, asPoly and bounds are not described: start and the physics steps build them.
    t.field("tension", &WaterBody::tension)
        .field("nodeMass", &WaterBody::nodeMass)
        .field("maxVelocity", &WaterBody::maxVelocity)
        .field("waterLevel", &WaterBody::waterLevel)
        .field("damp", &WaterBody::damp)
        .field("frequency", &WaterBody::frequency)
        .field("amplitude", &WaterBody::amplitude)
        .field("speed", &WaterBody::speed)
        .field("overlapFrequency", &WaterBody::overlapFrequency)
        .field("density", &WaterBody::density)
        .field("drag", &WaterBody::drag)
        .field("angularDrag", &WaterBody::angularDrag)
        .field("waveMask", &WaterBody::waveMask)
        .field("resolution", &WaterBody::resolution)
        .field("debugMode", &WaterBody::debugMode)
        .field("verts", &WaterBody::verts)
        .operation("GenPoly", &WaterBody::GenPoly);
}

// Product of two sines. The first depends on place alone, so points where it is zero get no offset
// at any time, and the result stays within plus or minus amplitude. With frequency 20 those points
// lie pi / 20, about 0.157 local units, apart, one of them at x = 0.
float WaterBody::OverlapSin(float offset) const {
    const float t = static_cast<float>(engine().clock().time());
    return std::sin(frequency * offset) * std::sin(t * speed + frequency * offset * overlapFrequency) * amplitude;
}

// Takes the height of the horizontally nearest masked node, without interpolating toward its
// neighbour. A node at local y 0.5 with scale.y 4 and position.y 1 stands at 3, so a point at y 2
// gives 1 and one at y 4 gives -1.
float WaterBody::GetSubmerged(Vec2 pt) const {
    const Vec3 position = transform().position();
    const Vec3 scale = transform().lossyScale();
    const int count = std::min<int>(simulatedCount(), static_cast<int>(std::min(verts.size(), waveMask.size())));
    int nearest = -1;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (int i = 0; i < count; ++i) {
        if (!masked(i)) continue;
        const float distance = std::abs(verts[static_cast<std::size_t>(i)].x * scale.x + position.x - pt.x);
        if (distance < nearestDistance) {  // strictly nearer: the first of equals wins
            nearestDistance = distance;
            nearest = i;
        }
    }
    // A water without moving nodes is refused at start; answer "dry" if asked anyway.
    if (nearest < 0) return std::numeric_limits<float>::lowest();
    return verts[static_cast<std::size_t>(nearest)].y * scale.y + position.y - pt.y;
}

// Adds velocity with a parabolic falloff: full at x, 1 - 0.5 * 0.5 = 0.75 at half the radius,
// nothing from the radius outward. With F 4.5, nodeMass 1.5 and a step of 0.02 s, a node at half
// the radius gains 0.75 * 4.5 / 2.25 * 0.02 = 0.03; the next step still damps the velocity and
// limits it to maxVelocity.
void WaterBody::AddImpact(float x, float rad, float F) {
    // A zero radius would divide by zero and fill the surface with NaN.
    if (!(rad > 0.0f)) return;
    const Vec3 position = transform().position();
    const Vec3 scale = transform().lossyScale();
    const float localX = (x - position.x) / scale.x;
    const float localRad = rad / scale.x;
    const float stepSec = engine().clock().physicsStepSec();
    const int count = std::min<int>(simulatedCount(), static_cast<int>(std::min(verts.size(), vels.size())));
    for (int i = 0; i < count && i < static_cast<int>(waveMask.size()); ++i) {
        if (!masked(i)) continue;
        const float a = std::abs(verts[static_cast<std::size_t>(i)].x - localX) / localRad;
        // Beyond the radius 1 - a * a is negative; without the floor of 0, distant nodes would be
        // driven the opposite way.
        const float w = std::max(1.0f - a * a, 0.0f);
        vels[static_cast<std::size_t>(i)] += (1.0f / nodeMass) * (w * (F / nodeMass)) * stepSec;
    }
}

// Puts the even vertices, masked or not, between the two fixed bottom corners: resolution 20 with
// 40 vertices gives 22 points.
void WaterBody::GenPoly() {
    const Transform& t = transform();
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    const Vec3 scale = t.lossyScale();
    auto toWorld = [&](const Vec3& local) {
        const Vec3 w = position + rotation * (scale * local);
        return Vec2(w.x, w.y);
    };
    asPoly.clear();
    asPoly.push_back(toWorld({-kHalf, -kHalf, 0.0f}));
    const int nodes = std::min(resolution, static_cast<int>(verts.size() / 2));
    for (int k = 0; k < nodes; ++k) asPoly.push_back(toWorld(verts[static_cast<std::size_t>(2 * k)]));
    asPoly.push_back(toWorld({kHalf, -kHalf, 0.0f}));
}

void WaterBody::start() {
    configured_ = takeMesh();
    if (!configured_) {
        setEnabled(false);
        return;
    }
    // takeMesh may have refilled verts, so the velocities are sized only after it.
    vels.assign(verts.size(), 0.0f);
    asPoly.reserve(static_cast<std::size_t>(resolution) + 2);
    waterBodies.push_back(Ref<WaterBody>(this));
    GenPoly();
}

void WaterBody::physicsStep() {
    if (!configured_) return;
    // A replaced `verts` brings its own length; keep one velocity per vertex.
    if (vels.size() != verts.size()) vels.resize(verts.size(), 0.0f);
    // A negative resolution becomes a huge size_t here and fails the length test below.
    const std::size_t needed = static_cast<std::size_t>(simulatedCount());
    if (verts.size() < needed || waveMask.size() < needed) return;  // a replacement too short to simulate
    // The peak search starts at 0, so the top of the bounds stays at local height 0 even when
    // every node lies lower.
    float highest = 0.0f;
    moveSurface(highest);
    writeMesh();
    GenPoly();
    updateBounds(highest);
}

// Works in place from left to right: a node sees its left neighbour already moved in this step and
// its right neighbour not yet, so another loop order would change the motion. No step length
// enters, so the tuning values hold per physics step.
void WaterBody::moveSurface(float& highest) {
    const int vertexCount = static_cast<int>(verts.size());
    const float pull = tension * 0.5f;
    for (int j = 0; j < simulatedCount(); ++j) {
        if (!masked(j)) continue;
        const std::size_t i = static_cast<std::size_t>(j);
        float& y = verts[i].y;
        float& v = vels[i];
        // A node at its rest height of 0.5 with a wave offset of 0.02 and tension 0.015 gains 0.02
        // * 0.0075 = 0.00015.
        v += (waterLevel + OverlapSin(verts[i].x) - y) * pull;
        // j >= 2 rather than j != 0: a marked vertex 1 is refused at start, and
        // this keeps the left neighbour inside the list whatever the mask says.
        if (j >= 2) v += (verts[i - 2].y - y) * tension;
        // Surface vertices are two apart. With 40 vertices the last one is 38, and 38 < 38 fails,
        // so it has no pull from the right.
        if (j < vertexCount - 2) v += (verts[i + 2].y - y) * tension;
        v *= damp;
        // Limited after the springs and the damping, so this is the final bound on how far a node
        // moves in one step.
        v = std::clamp(v, -maxVelocity, maxVelocity);
        y += v;
        if (y > highest) highest = y;
    }
}

// Only the top edge follows the waves. With scale.y 4, position.y 1 and highest 0.52 the box runs
// from y -1 to 3.08.
void WaterBody::updateBounds(float highest) {
    const Vec3 position = transform().position();
    const Vec3 scale = transform().lossyScale();
    const Vec3 min(position.x - scale.x * kHalf, position.y - scale.y * kHalf, 0.0f);
    const Vec3 max(position.x + scale.x * kHalf, highest * scale.y + position.y, 0.0f);
    bounds = AxisBox::fromMinMax(min, max);
}

// Returns the first problem found, or an empty string. The order matters: a resolution of at least
// 1 makes `needed` at least 2, and the mask's length must have passed before waveMask[1] is read.
std::string WaterBody::checkLayout() const {
    const std::size_t needed = static_cast<std::size_t>(simulatedCount());
    if (resolution < 1) return "resolution must be at least 1";
    if (verts.size() < needed) {
        return "the mesh has " + std::to_string(verts.size()) + " vertices, fewer than 2 x resolution (" +
               std::to_string(needed) + ")";
    }
    if (waveMask.size() < needed) {
        return "waveMask has " + std::to_string(waveMask.size()) + " entries, fewer than 2 x resolution (" +
               std::to_string(needed) + ")";
    }
    if (waveMask[1]) return "waveMask marks vertex 1, which has no left neighbour";
    for (std::size_t i = 0; i < needed; ++i) {
        if (waveMask[i]) return {};
    }
    return "waveMask marks no vertex of the surface";
}

bool WaterBody::takeMesh() {
    MeshRenderer* mesh = object().getComponent<MeshRenderer>();
    mesh_ = mesh;
    if (mesh && mesh->vertices.empty()) {
        WaterMesh::buildColumns(resolution, waterLevel, mesh->vertices, mesh->uvs, mesh->triangles);
        mesh->markChanged();
    }
    if (mesh) {
        // With a mesh renderer its vertices replace whatever verts held; without one, verts that
        // were already set are kept.
        verts.clear();
        for (const Vec2& v : mesh->vertices) verts.emplace_back(v.x, v.y, 0.0f);
    } else if (verts.empty()) {
        // Without a mesh (tests, invisible water) the layout is still the standard one.
        std::vector<Vec2> positions, uvs;
        std::vector<int> indices;
        WaterMesh::buildColumns(resolution, waterLevel, positions, uvs, indices);
        for (const Vec2& v : positions) verts.emplace_back(v.x, v.y, 0.0f);
    }
    // Comes after verts is filled, since it takes its length from there. A mask that was set is
    // left alone and only checked.
    if (waveMask.empty()) waveMask = WaterMesh::surfaceMask(static_cast<int>(verts.size()));
    const std::string problem = checkLayout();
    if (problem.empty()) return true;
    engine().log().write("WaterBody on '" + object().name() + "': " + problem + "; the water is switched off");
    return false;
}

void WaterBody::writeMesh() {
    MeshRenderer* mesh = mesh_.get();
    if (!mesh) return;
    // A replaced verts may differ in length from the mesh; surplus mesh vertices keep their last
    // position.
    const std::size_t n = std::min(verts.size(), mesh->vertices.size());
    for (std::size_t i = 0; i < n; ++i) mesh->vertices[i] = Vec2(verts[i].x, verts[i].y);
    mesh->markChanged();
}

void WaterBody::onDestroy() {
    // Drops empty entries along with its own; a water body that was never registered finds no
    // entry of its own.
    std::erase_if(waterBodies, [this](const Ref<WaterBody>& r) { return r.get() == this || !r; });
}

}  // namespace deeplight
