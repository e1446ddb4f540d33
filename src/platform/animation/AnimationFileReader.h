#pragma once
// Reads animator controllers (*.controller.json) and clips (*.clip.json)
// from parsed JSON. Every key is checked: an unknown key, a wrong type or a
// bad value is refused with a message naming the entry
// ("transitions[2] (idle -> run): conditions[0]: ..."). The format, with an
// example of each feature, is in docs/animation.md.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"

namespace deeplight {

class AnimationFileReader {
public:
    /// Reads a controller. States keep their clip names; the library loads the
    /// clips and finalizes the controller. False with a message.
    static bool readController(const nlohmann::json& j, AnimatorController& out, std::string& error);
    /// Reads and finalizes a clip. False with a message.
    static bool readClip(const nlohmann::json& j, AnimationClip& out, std::string& error);
};

}  // namespace deeplight
