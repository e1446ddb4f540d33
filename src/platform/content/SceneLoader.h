#pragma once
// Scene files: content/scenes/NAME.json holds { "objects": [ ... ] }, each an
// object description as in templates (docs/content-formats.md).
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace deeplight {

class ContentLibrary;
class Scene;

class SceneLoader {
public:
    explicit SceneLoader(ContentLibrary& content) : content_(content) {}

    /// Reads the scene file and builds its objects into `scene`; false with
    /// one message naming the file, object, component and field.
    bool loadFile(Scene& scene, const std::filesystem::path& file, std::string& error);
    /// The same from text already in memory; `shownFile` names it in messages.
    bool loadText(Scene& scene, std::string_view text, const std::string& shownFile, std::string& error);

private:
    bool loadDocument(Scene& scene, const nlohmann::json& doc, const std::string& shownFile, std::string& error);
    ContentLibrary& content_;
};

}  // namespace deeplight
