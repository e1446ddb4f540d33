/*
 * Parses a JSON file without exceptions and copies out the one key it knows, so damaged JSON or a
 * wrong type comes back as false with a message.
 */
#include "app/AppSettings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace deeplight {

bool AppSettings::load(const std::string& file, AppSettings& out, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    std::ifstream in(file);
    // With exceptions off, broken JSON gives a discarded value, which the next test catches.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = file + ": not a JSON object";
        return false;
    }
    if (const auto it = doc.find("communityLink"); it != doc.end()) {
        if (!it->is_string()) {
            error = file + ": \"communityLink\" must be a string";
            return false;
        }
        out.communityLink = it->get<std::string>();
    }
    return true;
}

}  // namespace deeplight
