/*
 * Maps content names to file paths and turns paths back into short text for messages. It works on
 * the path text alone and never checks that a file exists.
 */
#include "platform/content/ContentPaths.h"

#include <cctype>
#include <cstdlib>

namespace deeplight {

namespace fs = std::filesystem;

ContentPaths::ContentPaths(fs::path root) : root_(std::move(root).lexically_normal()) {}

fs::path ContentPaths::locate(const std::string& configured) {
    // The configured folder wins, then a non-empty environment variable, then "content" under the
    // working directory.
    if (!configured.empty()) return configured;
    if (const char* env = std::getenv("DEEPLIGHT_CONTENT_DIR"); env && *env) return env;
    return "content";
}

fs::path ContentPaths::sceneFile(std::string_view name) const {
    return scenesDir() / (std::string(name) + ".json");
}

fs::path ContentPaths::templateFile(std::string_view name) const {
    return templatesDir() / (std::string(name) + ".json");
}

fs::path ContentPaths::levelFile(std::string_view name) const {
    return levelsDir() / (std::string(name) + ".tmj");
}

std::string ContentPaths::contentRelative(const fs::path& file) const {
    const fs::path rel = file.lexically_normal().lexically_relative(root_);
    // A first element of ".." means the file lies outside the root; an empty result makes
    // display() show the full path.
    if (rel.empty() || *rel.begin() == "..") return {};
    return rel.generic_string();
}

std::string ContentPaths::display(const fs::path& file) const {
    const std::string rel = contentRelative(file);
    if (rel.empty()) return file.lexically_normal().generic_string();
    // With root "/game/content", "/game/content/levels/a.tmj" shows as "content/levels/a.tmj".
    return (root_.filename() / rel).generic_string();
}

bool ContentPaths::isSafeName(std::string_view name) {
    // Two dots are refused anywhere, even in "a..b".
    if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos) return false;
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (!std::isalnum(c) && c != '_' && c != '-' && c != '.' && c != '/' && c != ' ') return false;
    }
    return true;
}

}  // namespace deeplight
