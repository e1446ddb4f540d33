#pragma once
// The animator controllers and clips of one engine, loaded from the content
// folder on first use and kept (a failed load is kept too, so fifty enemies
// sharing a broken file log one message each, not fifty file reads). Tests
// and tools add controllers and clips built in code under a name.
//
// Names are paths under the folder without the suffix: the controller
// "hero/heroine" is <folder>/hero/heroine.controller.json, and the clip
// "hero/run" is <folder>/hero/run.clip.json.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"

namespace deeplight {

class AnimationLibrary {
public:
    static constexpr std::string_view kControllerSuffix = ".controller.json";
    static constexpr std::string_view kClipSuffix = ".clip.json";

    /// `folder` holds the files (EngineConfig::contentDir + "/animations");
    /// "" when everything is added in code.
    explicit AnimationLibrary(std::string folder = {});

    const std::string& folder() const { return folder_; }

    /// The named controller with its clips, or nullptr with a message naming
    /// the file and the entry at fault.
    std::shared_ptr<const AnimatorController> controller(std::string_view name, std::string& error);
    /// The named clip, or nullptr with a message.
    std::shared_ptr<const AnimationClip> clip(std::string_view name, std::string& error);

    /// Adds a controller built in code. States naming a clip by `clipName`
    /// get it from this library. False with a message (nothing is added).
    bool addController(std::string name, AnimatorController controller, std::string& error);
    /// Adds a clip built in code. False with a message (nothing is added).
    bool addClip(std::string name, AnimationClip clip, std::string& error);

    /// Forgets everything loaded or added (a tool reloading edited files).
    void clear();

    /// A name of letters, digits, '_', '-', '.' and '/' separated parts, none of them "..".
    static bool isValidName(std::string_view name);

private:
    template <class T>
    struct Entry {
        std::shared_ptr<const T> value;
        std::string error;  ///< why the load failed, when value is empty
    };

    std::shared_ptr<const AnimatorController> loadController(std::string_view name, std::string& error);
    std::shared_ptr<const AnimationClip> loadClip(std::string_view name, std::string& error);
    bool resolveClips(AnimatorController& controller, std::string& error);
    std::string pathOf(std::string_view name, std::string_view suffix) const;

    std::string folder_;
    std::map<std::string, Entry<AnimatorController>, std::less<>> controllers_;
    std::map<std::string, Entry<AnimationClip>, std::less<>> clips_;
};

}  // namespace deeplight
