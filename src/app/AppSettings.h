#pragma once
// Settings of the game as shipped (content/settings.json), not the player's:
// those live in the preference store.
#include <string>

namespace deeplight {

struct AppSettings {
    /// The community chat invite opened by the main menu's link button.
    std::string communityLink;

    /// Reads `file`; a missing file leaves the defaults. False with a message
    /// naming the file and the field when the file is damaged.
    static bool load(const std::string& file, AppSettings& out, std::string& error);
};

}  // namespace deeplight
