#pragma once
// The one JSON reader of the game: content, preferences, the input map,
// settings, animation files, layers and replays all parse through it, so a
// file nested thousands deep is refused before anything recurses over it, and
// messages quote values only in short.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace deeplight {

/// Deepest nesting of arrays and objects accepted in any JSON the game reads.
constexpr int kMaxJsonDepth = 256;

/// Parses `text` into `out`. False with `reason`, the parser's own words with the
/// line and column ("at line 1, column 14: unexpected end of input; ..."), or
/// "at line L, column C: nested deeper than 256 levels". Never throws.
bool parseJson(std::string_view text, nlohmann::json& out, std::string& reason);

/// Parses a content file's `text`; false with "FILE:LINE:COLUMN: malformed JSON: ..."
/// naming `shownFile`. Never throws.
bool parseJsonText(std::string_view text, const std::string& shownFile, nlohmann::json& out, std::string& error);

/// Parses `text` when it is JSON; false, with `out` unchanged, when it is
/// not or is nested too deep. Neither throws nor builds a message: for text
/// that is often not JSON (a map's string property that may hold a list).
bool tryParseJson(std::string_view text, nlohmann::json& out);

/// A short picture of a value for messages: "\"seven\"", "42", "a list of 3 items",
/// "an object". Strings are cut at 40 characters, so a message stays short
/// whatever the value holds.
std::string describeJsonValue(const nlohmann::json& value);

}  // namespace deeplight
