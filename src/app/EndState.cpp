/*
 * Reduces the active scene to a short record that can be compared or printed as one line.
 * EndState::of reads the clock and the scene, and digestOf walks the object tree from the roots,
 * passing one running hash through the helpers. The hash depends on order, so the same objects
 * visited in another order give another digest.
 */
#include "app/EndState.h"

#include <cstdio>
#include <cstring>

#include "platform/Engine.h"
#include "platform/Scene.h"

namespace deeplight {
namespace {

constexpr std::uint64_t kFnvOffset = 1469598103934665603ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

void mix(std::uint64_t& h, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * kFnvPrime;
}

void mixFloat(std::uint64_t& h, float v) {
    // The two zeros compare equal but differ in their sign bit, and mix hashes raw bytes, so -0 is
    // rewritten as +0 first.
    if (v == 0.0f) v = 0.0f;  // -0 and +0 are the same pose
    mix(h, &v, sizeof v);
}

void mixObject(std::uint64_t& h, const SceneObject& o) {
    mix(h, o.name().data(), o.name().size());
    const unsigned char active = o.activeSelf() ? 1 : 0;
    mix(h, &active, 1);
    const Transform& t = o.transform();
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    const Vec3 s = t.lossyScale();
    for (float v : {p.x, p.y, p.z, q.w, q.x, q.y, q.z, s.x, s.y, s.z}) mixFloat(h, v);
    // A parent is hashed before its children, depth first, so sibling order counts too.
    for (const SceneObject* child : o.children()) mixObject(h, *child);
}

}  // namespace

std::uint64_t EndState::digestOf(const Scene& scene) {
    std::uint64_t h = kFnvOffset;
    for (const SceneObject* root : scene.roots()) mixObject(h, *root);
    return h;
}

EndState EndState::of(Engine& engine) {
    EndState s;
    s.frames = engine.clock().frameCount();
    s.gameTimeSec = engine.clock().time();
    // Without an active scene the name stays empty, and objects and digest stay 0.
    if (Scene* scene = engine.activeScene()) {
        s.scene = scene->name();
        s.objects = scene->objectCount();
        s.digest = digestOf(*scene);
    }
    return s;
}

std::string EndState::toString() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(digest));
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", gameTimeSec);
    return "end state: scene=" + scene + " frames=" + std::to_string(frames) + " time=" + time +
           " objects=" + std::to_string(objects) + " digest=" + buf;
}

}  // namespace deeplight
