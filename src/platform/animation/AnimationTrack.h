#pragma once
// One keyed track of a clip: which object it moves (a child path), which
// property, and the keys. Stepped properties (sprite, active, enabled) hold
// a key's value until the next key; the others blend linearly between keys.
#include <string>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/Assets.h"
#include "platform/Math.h"

namespace deeplight {

/// What a track animates on its target object.
enum class TrackProperty {
    Sprite,     ///< the picture of the target's sprite renderer or UI image (stepped)
    Position,   ///< local position x, y (and z when keyed with three values)
    RotationZ,  ///< local rotation about z, in degrees; the other axes are kept
    Scale,      ///< local scale x, y (and z when keyed with three values)
    Color,      ///< colour of the target's sprite renderer or UI image
    Active,     ///< the target object's active switch (stepped)
    Enabled,    ///< the enabled switch of the target's components of one class (stepped)
};

/// The name of a property as clip files write it ("sprite", "rotationZ", ...).
const char* trackPropertyName(TrackProperty property);

/// One key of a track. Which part of `value` counts depends on the property.
struct TrackKey {
    float timeSec = 0.0f;   ///< time within the clip, seconds
    glm::vec4 value{0.0f};  ///< xyz of position/scale, degrees in x, rgba of a colour, 1/0 of a switch
    SpriteId sprite;        ///< sprite tracks only
};

class AnimationTrack {
public:
    std::string path;            ///< "" the animated object itself, "Arm/Hand" a descendant by names
    TrackProperty property = TrackProperty::Position;
    std::string componentClass;  ///< Enabled tracks: the registered class name ("BoxCollider")
    bool keepZ = true;           ///< position/scale keyed as [x, y]: z is left alone
    std::vector<TrackKey> keys;  ///< in ascending time

    /// Whether values blend between keys (false: each key holds until the next).
    bool interpolates() const;
    /// Index of the key in force at `timeSec`: the last key at or before it (0 before the first).
    int keyIndexAt(float timeSec) const;
    /// The value at `timeSec`, blended for interpolating properties.
    glm::vec4 sampleValue(float timeSec) const;

    // Builders for tracks made in code (tests, tools).
    static AnimationTrack sprites(std::string path, const std::vector<std::pair<float, std::string>>& keys);
    static AnimationTrack positions(std::string path, const std::vector<std::pair<float, Vec2>>& keys);
    static AnimationTrack rotationsZ(std::string path, const std::vector<std::pair<float, float>>& degreeKeys);
    static AnimationTrack scales(std::string path, const std::vector<std::pair<float, Vec2>>& keys);
    static AnimationTrack colors(std::string path, const std::vector<std::pair<float, Color>>& keys);
    static AnimationTrack activeSwitch(std::string path, const std::vector<std::pair<float, bool>>& keys);
    static AnimationTrack enabledSwitch(std::string path, std::string componentClass,
                                        const std::vector<std::pair<float, bool>>& keys);
};

}  // namespace deeplight
