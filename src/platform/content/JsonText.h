#pragma once
// Parsing of content JSON with messages that point at the line and column.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace deeplight {

/// Deepest nesting of arrays and objects accepted in a content file.
constexpr int kMaxJsonDepth = 256;

/// Parses `text`; false with "FILE:LINE:COLUMN: malformed JSON: ..." naming
/// `shownFile`. Never throws.
bool parseJsonText(std::string_view text, const std::string& shownFile, nlohmann::json& out, std::string& error);

}  // namespace deeplight
