/*
 * Finds which key of a track is in force at a time and computes the value there, and builds tracks
 * in code. Sampling first looks up the key, then blends towards the next one if the property
 * allows it. The builders share one template that copies the times and lets a small function store
 * each value in the key's form. The lookup is a binary search, so keys must be in ascending time;
 * nothing here sorts them.
 */
#include "platform/animation/AnimationTrack.h"

#include <algorithm>

namespace deeplight {

const char* trackPropertyName(TrackProperty property) {
    switch (property) {
        case TrackProperty::Sprite: return "sprite";
        case TrackProperty::Position: return "position";
        case TrackProperty::RotationZ: return "rotationZ";
        case TrackProperty::Scale: return "scale";
        case TrackProperty::Color: return "color";
        case TrackProperty::Active: return "active";
        case TrackProperty::Enabled: return "enabled";
    }
    return "?";
}

bool AnimationTrack::interpolates() const {
    return property == TrackProperty::Position || property == TrackProperty::RotationZ ||
           property == TrackProperty::Scale || property == TrackProperty::Color;
}

int AnimationTrack::keyIndexAt(float timeSec) const {
    // First key later than the time; the one before it is in force.
    const auto later = std::upper_bound(keys.begin(), keys.end(), timeSec,
                                        [](float t, const TrackKey& k) { return t < k.timeSec; });
    // With keys at 0, 0.5 and 1, time 0.5 finds the key at 1 (index 2) and gives 1, so a key
    // counts from its exact time on.
    const auto index = static_cast<int>(later - keys.begin()) - 1;
    // Before the first key the subtraction gives -1, raised to 0. An empty track also gives 0, so
    // callers must check for keys before using the index.
    return std::max(index, 0);
}

glm::vec4 AnimationTrack::sampleValue(float timeSec) const {
    if (keys.empty()) return glm::vec4(0.0f);
    const int i = keyIndexAt(timeSec);
    const TrackKey& a = keys[static_cast<std::size_t>(i)];
    // No blend for stepped properties, after the last key, or before the first: the key's own
    // value holds.
    if (!interpolates() || i + 1 >= static_cast<int>(keys.size()) || timeSec <= a.timeSec) return a.value;
    const TrackKey& b = keys[static_cast<std::size_t>(i) + 1];
    const float span = b.timeSec - a.timeSec;
    // Guards the division below against two keys at the same time.
    if (span <= 0.0f) return b.value;
    const float f = std::clamp((timeSec - a.timeSec) / span, 0.0f, 1.0f);
    // With 10 at 0 s and 20 at 2 s, time 0.5 gives f = 0.25 and the value 12.5.
    return a.value + (b.value - a.value) * f;
}

namespace {
// Keys are stored in the order given, so the caller must pass them by ascending time. The fill
// function writes only its own part of the key; the rest keeps its defaults.
template <class V, class Fill>
AnimationTrack makeTrack(std::string path, TrackProperty property, const std::vector<std::pair<float, V>>& keys,
                         Fill fill) {
    AnimationTrack t;
    t.path = std::move(path);
    t.property = property;
    t.keys.reserve(keys.size());
    for (const auto& [time, value] : keys) {
        TrackKey k;
        k.timeSec = time;
        fill(k, value);
        t.keys.push_back(std::move(k));
    }
    return t;
}
}  // namespace

AnimationTrack AnimationTrack::sprites(std::string path, const std::vector<std::pair<float, std::string>>& keys) {
    return makeTrack(std::move(path), TrackProperty::Sprite, keys,
                     [](TrackKey& k, const std::string& s) { k.sprite.name = s; });
}

AnimationTrack AnimationTrack::positions(std::string path, const std::vector<std::pair<float, Vec2>>& keys) {
    return makeTrack(std::move(path), TrackProperty::Position, keys,
                     [](TrackKey& k, const Vec2& v) { k.value = glm::vec4(v.x, v.y, 0.0f, 0.0f); });
}

AnimationTrack AnimationTrack::rotationsZ(std::string path, const std::vector<std::pair<float, float>>& degreeKeys) {
    return makeTrack(std::move(path), TrackProperty::RotationZ, degreeKeys,
                     [](TrackKey& k, float d) { k.value = glm::vec4(d, 0.0f, 0.0f, 0.0f); });
}

AnimationTrack AnimationTrack::scales(std::string path, const std::vector<std::pair<float, Vec2>>& keys) {
    // The z of 1 is only a neutral filler: keepZ stays true for tracks built here, so the target
    // keeps its own z scale.
    return makeTrack(std::move(path), TrackProperty::Scale, keys,
                     [](TrackKey& k, const Vec2& v) { k.value = glm::vec4(v.x, v.y, 1.0f, 0.0f); });
}

AnimationTrack AnimationTrack::colors(std::string path, const std::vector<std::pair<float, Color>>& keys) {
    return makeTrack(std::move(path), TrackProperty::Color, keys,
                     [](TrackKey& k, const Color& c) { k.value = glm::vec4(c.r, c.g, c.b, c.a); });
}

AnimationTrack AnimationTrack::activeSwitch(std::string path, const std::vector<std::pair<float, bool>>& keys) {
    return makeTrack(std::move(path), TrackProperty::Active, keys,
                     [](TrackKey& k, bool on) { k.value.x = on ? 1.0f : 0.0f; });
}

AnimationTrack AnimationTrack::enabledSwitch(std::string path, std::string componentClass,
                                             const std::vector<std::pair<float, bool>>& keys) {
    AnimationTrack t = makeTrack(std::move(path), TrackProperty::Enabled, keys,
                                 [](TrackKey& k, bool on) { k.value.x = on ? 1.0f : 0.0f; });
    t.componentClass = std::move(componentClass);
    return t;
}

}  // namespace deeplight
