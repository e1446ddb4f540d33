/*
 * Loads a JSON object of strings into a map and answers lookups from it. A load first drops the
 * old values and error, then checks the file's size, reads it, parses it and gathers the entries
 * in a local map. That map replaces the stored one only when every entry is valid, so a failure at
 * any stage leaves no settings and a kept message.
 */
#include "platform/GameSettings.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/JsonText.h"

namespace deeplight {
namespace {

/// The file's text, or false with a message.
bool readText(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = file.string() + ": cannot be read (" + ec.message() + ")";
        return false;
    }
    // Checked before reading, so an oversized file never reaches memory; exactly 65536 bytes still
    // passes.
    if (size > GameSettings::kMaxFileBytes) {
        error = file.string() + ": " + std::to_string(size) + " bytes, more than a settings file holds";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that could not be opened leaves the stream neither good nor at its end, and is caught
    // here.
    if (!in.good() && !in.eof()) {
        error = file.string() + ": cannot be read";
        return false;
    }
    return true;
}

}  // namespace

bool GameSettings::load(const std::filesystem::path& file, std::string& error) {
    values_.clear();
    loadError_.clear();
    std::error_code ec;
    // With the error code form, a path that cannot be examined does not throw but counts as
    // missing, which is a successful load.
    if (!std::filesystem::exists(file, ec)) return true;
    std::string text;
    std::map<std::string, std::string, std::less<>> read;
    bool ok = readText(file, text, error);
    if (ok) {
        nlohmann::json doc;
        if (std::string reason; !parseJson(text, doc, reason)) {
            error = file.string() + ": not JSON (" + reason + ")";
            ok = false;
        } else if (!doc.is_object()) {
            error = file.string() + ": must be one object of named settings";
            ok = false;
        }
        // ok is tested first, so nothing is gathered from a document that failed above, and the
        // first bad entry ends the loop.
        for (auto it = doc.begin(); ok && it != doc.end(); ++it) {
            if (!it->is_string()) {
                error = file.string() + ": " + describeJsonValue(it.key()) + " must be a string";
                ok = false;
            } else {
                read.emplace(it.key(), it->get<std::string>());
            }
        }
    }
    if (!ok) {
        loadError_ = error;
        return false;
    }
    values_ = std::move(read);
    return true;
}

std::string GameSettings::getString(std::string_view key, std::string_view def) const {
    // The map's std::less<> lets find compare a string_view directly, without building a
    // std::string.
    const auto it = values_.find(key);
    return it == values_.end() ? std::string(def) : it->second;
}

bool GameSettings::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

}  // namespace deeplight
