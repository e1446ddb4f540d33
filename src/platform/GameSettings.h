#pragma once
// The game's own settings as shipped, content/settings.json: named strings
// that the content sets and the game only reads (the community chat link).
// The player's settings live in the preference store instead.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace deeplight {

class GameSettings {
public:
    /// The file's name in the content folder.
    static constexpr const char* kFileName = "settings.json";
    /// Larger files are taken as damaged; the real one holds a few lines.
    static constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

    /// Reads `file`: one JSON object whose members are all strings. A missing
    /// file is no error and leaves no settings. A damaged one leaves no
    /// settings either (half a file could mix old and new values) and gives
    /// false with a message naming the file and the entry at fault, which
    /// loadError() keeps.
    bool load(const std::filesystem::path& file, std::string& error);

    /// The value of `key`, or `def` when the file sets none.
    std::string getString(std::string_view key, std::string_view def = {}) const;
    /// Whether the file sets `key`.
    bool hasKey(std::string_view key) const;
    /// Why the last load failed, "" when it did not.
    const std::string& loadError() const { return loadError_; }

private:
    std::map<std::string, std::string, std::less<>> values_;
    std::string loadError_;
};

}  // namespace deeplight
