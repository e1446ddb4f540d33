#include "platform/content/JsonText.h"

#include <algorithm>

namespace deeplight {

namespace {
/// The parser's own words without its "[json.exception...] parse error at line 1, column 2: " head.
std::string parserReason(const std::string& what) {
    const std::size_t column = what.find("column ");
    const std::size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

/// Offset of the first bracket nested deeper than kMaxJsonDepth, or npos.
/// Copying and destroying a value recurse: a file nested thousands deep
/// would overflow the stack long after the parser accepted it.
std::size_t tooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

/// "FILE:LINE:COLUMN" of a byte offset.
std::string placeOf(std::string_view text, std::size_t at, const std::string& shownFile) {
    at = std::min(at, text.size());
    const std::string_view before = text.substr(0, at);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lastBreak = before.rfind('\n');
    const std::size_t column = lastBreak == std::string_view::npos ? at + 1 : at - lastBreak;
    return shownFile + ":" + std::to_string(line) + ":" + std::to_string(column);
}

}  // namespace

bool parseJsonText(std::string_view text, const std::string& shownFile, nlohmann::json& out, std::string& error) {
    if (const std::size_t deep = tooDeepAt(text); deep != std::string_view::npos) {
        error = placeOf(text, deep, shownFile) + ": malformed JSON: nested deeper than " +
                std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        // The byte offset is exact; the parser's own line count is not given for every error.
        error = placeOf(text, e.byte == 0 ? 0 : e.byte - 1, shownFile) + ": malformed JSON: " +
                parserReason(e.what());
        return false;
    } catch (const nlohmann::json::exception& e) {
        error = shownFile + ": malformed JSON: " + parserReason(e.what());
        return false;
    }
}

}  // namespace deeplight
