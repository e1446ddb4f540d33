#pragma once
// Where the content folder is and where each kind of file lives in it.
#include <filesystem>
#include <string>
#include <string_view>

namespace deeplight {

class ContentPaths {
public:
    /// `root` is the content/ folder itself.
    explicit ContentPaths(std::filesystem::path root);

    /// The content folder to use: `configured` when given, else the
    /// DEEPLIGHT_CONTENT_DIR environment variable, else "content" in the
    /// working folder.
    static std::filesystem::path locate(const std::string& configured);

    std::filesystem::path scenesDir() const { return root_ / "scenes"; }
    std::filesystem::path templatesDir() const { return root_ / "templates"; }
    std::filesystem::path levelsDir() const { return root_ / "levels"; }
    /// content/scenes/NAME.json
    std::filesystem::path sceneFile(std::string_view name) const;
    /// content/templates/NAME.json (NAME may hold subfolders: "enemies/Drone").
    std::filesystem::path templateFile(std::string_view name) const;
    /// content/levels/NAME.tmj
    std::filesystem::path levelFile(std::string_view name) const;

    /// A path as messages show it: from the content folder's parent when it
    /// lies inside ("content/levels/level3.tmj"), else as given.
    std::string display(const std::filesystem::path& file) const;
    /// A path relative to the content folder ("levels/tiles.png"), or "" when
    /// it lies outside.
    std::string contentRelative(const std::filesystem::path& file) const;

    /// True for names usable as a template or scene name: not empty, no
    /// "..", no leading '/', only letters, digits and "_-./ ".
    static bool isSafeName(std::string_view name);

private:
    std::filesystem::path root_;
};

}  // namespace deeplight
