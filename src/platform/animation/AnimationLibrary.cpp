/*
 * Turns names into shared, read-only controllers and clips, each kept in a map from name to
 * result. A lookup answers from the map if it can; otherwise it checks the name, reads and parses
 * the file, and stores the outcome, failure included. Loading a controller goes through the clip
 * lookup for its states, so clips used by several controllers are loaded once. Things built in
 * code enter the same maps through the add methods, which pass the same name check, so a later
 * lookup cannot tell them from loaded ones.
 */
#include "platform/animation/AnimationLibrary.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/JsonText.h"
#include "platform/animation/AnimationFileReader.h"

namespace deeplight {

namespace {
bool readJsonFile(const std::string& path, nlohmann::json& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (std::string reason; !parseJson(text.str(), out, reason)) {
        error = "not valid JSON: " + reason;
        return false;
    }
    return true;
}

bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}
}  // namespace

AnimationLibrary::AnimationLibrary(std::string folder) : folder_(std::move(folder)) {}

bool AnimationLibrary::isValidName(std::string_view name) {
    if (name.empty()) return false;
    std::size_t start = 0;
    // The test is <= so that a trailing slash is refused: for "hero/" the second round starts at
    // 5, equal to the size, and finds an empty part. For "run" the slash position falls back to 3,
    // start becomes 4 and the loop ends.
    while (start <= name.size()) {
        const std::size_t slash = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part) {
            if (!isNameCharacter(c)) return false;
        }
        start = slash + 1;
    }
    return true;
}

std::string AnimationLibrary::pathOf(std::string_view name, std::string_view suffix) const {
    return folder_ + "/" + std::string(name) + std::string(suffix);
}

std::shared_ptr<const AnimatorController> AnimationLibrary::controller(std::string_view name, std::string& error) {
    if (auto it = controllers_.find(name); it != controllers_.end()) {
        // Overwrites the caller's message even on a hit: a kept failure repeats its reason, and a
        // kept success leaves the message empty.
        error = it->second.error;
        return it->second.value;
    }
    Entry<AnimatorController> entry;
    entry.value = loadController(name, entry.error);
    error = entry.error;
    // Stored whether or not the load worked. A null value with its message is what stops the next
    // lookup from reading the file again.
    return controllers_.emplace(std::string(name), std::move(entry)).first->second.value;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::clip(std::string_view name, std::string& error) {
    if (auto it = clips_.find(name); it != clips_.end()) {
        error = it->second.error;
        return it->second.value;
    }
    Entry<AnimationClip> entry;
    entry.value = loadClip(name, entry.error);
    error = entry.error;
    return clips_.emplace(std::string(name), std::move(entry)).first->second.value;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::loadController(std::string_view name,
                                                                           std::string& error) {
    if (!isValidName(name)) {
        error = "'" + std::string(name) + "' is not a valid animator controller name";
        return nullptr;
    }
    if (folder_.empty()) {
        error = "no animator controller '" + std::string(name) + "': it was not added in code and there is no content folder";
        return nullptr;
    }
    const std::string path = pathOf(name, kControllerSuffix);
    nlohmann::json j;
    auto controller = std::make_shared<AnimatorController>();
    // The order matters: the states must be read before their clip names can be resolved, and the
    // controller is finalized only once its clips are in place. The first step to fail leaves its
    // message in error, and the rest are skipped.
    if (!readJsonFile(path, j, error) || !AnimationFileReader::readController(j, *controller, error) ||
        !resolveClips(*controller, error) || !controller->finalize(error)) {
        error = path + ": " + error;
        return nullptr;
    }
    return controller;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::loadClip(std::string_view name, std::string& error) {
    if (!isValidName(name)) {
        error = "'" + std::string(name) + "' is not a valid clip name";
        return nullptr;
    }
    if (folder_.empty()) {
        error = "no clip '" + std::string(name) + "': it was not added in code and there is no content folder";
        return nullptr;
    }
    const std::string path = pathOf(name, kClipSuffix);
    nlohmann::json j;
    auto clip = std::make_shared<AnimationClip>();
    if (!readJsonFile(path, j, error) || !AnimationFileReader::readClip(j, *clip, error)) {
        error = path + ": " + error;
        return nullptr;
    }
    return clip;
}

bool AnimationLibrary::resolveClips(AnimatorController& controller, std::string& error) {
    for (std::size_t i = 0; i < controller.states.size(); ++i) {
        AnimatorState& s = controller.states[i];
        // A state that already carries a clip keeps it, and a state that names none stays without
        // one; neither is an error.
        if (s.clip || s.clipName.empty()) continue;
        s.clip = clip(s.clipName, error);
        if (!s.clip) {
            error = "states[" + std::to_string(i) + "]: '" + s.name + "': clip '" + s.clipName + "': " + error;
            return false;
        }
    }
    return true;
}

bool AnimationLibrary::addController(std::string name, AnimatorController controller, std::string& error) {
    if (!isValidName(name)) {
        error = "'" + name + "' is not a valid animator controller name";
        return false;
    }
    // Works on the by-value copy, so a failure leaves the stored controllers as they were. Clips
    // loaded on the way stay in the library.
    if (!resolveClips(controller, error) || !controller.finalize(error)) {
        error = "animator controller '" + name + "': " + error;
        return false;
    }
    // Assignment replaces an earlier entry of that name, including a kept failure. Whoever holds
    // the old controller keeps it alive through its shared pointer.
    controllers_[std::move(name)] = {std::make_shared<const AnimatorController>(std::move(controller)), {}};
    return true;
}

bool AnimationLibrary::addClip(std::string name, AnimationClip clip, std::string& error) {
    if (!isValidName(name)) {
        error = "'" + name + "' is not a valid clip name";
        return false;
    }
    if (!clip.finalize(error)) {
        error = "clip '" + name + "': " + error;
        return false;
    }
    clips_[std::move(name)] = {std::make_shared<const AnimationClip>(std::move(clip)), {}};
    return true;
}

void AnimationLibrary::clear() {
    // Drops only the library's own references; controllers and clips still held elsewhere live on
    // unchanged.
    controllers_.clear();
    clips_.clear();
}

}  // namespace deeplight
