#pragma once
// Names of content assets held by component fields. The front end resolves
// them (pictures, sounds); the scene loader resolves templates.
#include <string>

namespace deeplight {

/// A picture: "atlas/frame" or a single file's name under content/sprites/.
struct SpriteId {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const SpriteId&) const = default;
};

/// A sound clip under content/audio/.
struct SoundId {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const SoundId&) const = default;
};

/// A template (an object tree in content/templates/) to make objects from.
struct TemplateId {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const TemplateId&) const = default;
};

}  // namespace deeplight
