#include "platform/JsonText.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace deeplight {

namespace {

/// Offset of the first bracket nested deeper than kMaxJsonDepth, or npos.
/// Copying, printing and destroying a value recurse: a file nested thousands
/// deep would overflow the stack long after the parser accepted it.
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

struct TextPlace {
    std::size_t line = 1;
    std::size_t column = 1;
};

TextPlace placeOf(std::string_view text, std::size_t at) {
    at = std::min(at, text.size());
    const std::string_view before = text.substr(0, at);
    const std::size_t lastBreak = before.rfind('\n');
    return {1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')),
            lastBreak == std::string_view::npos ? at + 1 : at - lastBreak};
}

/// The parser's words without its "[json.exception.parse_error.101] parse error " head.
std::string withoutExceptionTag(const std::string& what) {
    std::string out = what;
    if (out.rfind("[json.exception", 0) == 0) {
        const std::size_t tagEnd = out.find("] ");
        if (tagEnd != std::string::npos) out.erase(0, tagEnd + 2);
    }
    if (out.rfind("parse error ", 0) == 0) out.erase(0, 12);
    return out;
}

/// The parser's own reason without the place it names ("syntax error while parsing value - ...").
std::string parserReason(const std::string& what) {
    const std::size_t column = what.find("column ");
    const std::size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

/// Parses after the depth check; false with the exception (or nothing thrown) in `what`, and the byte at fault.
bool parseChecked(std::string_view text, nlohmann::json& out, std::string& what, std::size_t& at) {
    at = tooDeepAt(text);
    if (at != std::string_view::npos) return false;
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        what = e.what();
        at = e.byte == 0 ? 0 : e.byte - 1;  // the offset is exact; the parser's line count is not given for every error
    } catch (const nlohmann::json::exception& e) {
        what = e.what();
        at = 0;
    }
    return false;
}

std::string tooDeep() { return "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"; }

}  // namespace

bool parseJson(std::string_view text, nlohmann::json& out, std::string& reason) {
    std::string what;
    std::size_t at = 0;
    if (parseChecked(text, out, what, at)) return true;
    const TextPlace place = placeOf(text, at);
    const std::string where = "at line " + std::to_string(place.line) + ", column " + std::to_string(place.column);
    reason = what.empty() ? where + ": " + tooDeep() : where + ": " + parserReason(withoutExceptionTag(what));
    return false;
}

bool parseJsonText(std::string_view text, const std::string& shownFile, nlohmann::json& out, std::string& error) {
    std::string what;
    std::size_t at = 0;
    if (parseChecked(text, out, what, at)) return true;
    const TextPlace place = placeOf(text, at);
    error = shownFile + ":" + std::to_string(place.line) + ":" + std::to_string(place.column) +
            ": malformed JSON: " + (what.empty() ? tooDeep() : parserReason(what));
    return false;
}

bool tryParseJson(std::string_view text, nlohmann::json& out) {
    if (tooDeepAt(text) != std::string_view::npos) return false;
    try {
        nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
        if (parsed.is_discarded()) return false;
        out = std::move(parsed);
        return true;
    } catch (const nlohmann::json::exception&) {  // not expected with exceptions off; never let one out
        return false;
    }
}

std::string describeJsonValue(const nlohmann::json& value) {
    constexpr std::size_t kShownChars = 40;
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::array:
            return "a list of " + std::to_string(value.size()) + (value.size() == 1 ? " item" : " items");
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::string: {
            const std::string& s = value.get_ref<const std::string&>();
            std::string shown =
                nlohmann::json(s.substr(0, kShownChars)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            if (s.size() > kShownChars) shown.insert(shown.size() - 1, "...");
            return shown;
        }
        default:
            return value.dump();
    }
}

}  // namespace deeplight
