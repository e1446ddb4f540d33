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
}  // namespace

bool parseJsonText(std::string_view text, const std::string& shownFile, nlohmann::json& out, std::string& error) {
    // Copying and destroying a value recurse: a file nested thousands deep
    // would overflow the stack long after the parser accepted it.
    struct TooDeep {};
    auto guard = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kMaxJsonDepth) throw TooDeep{};
        return true;
    };
    try {
        out = nlohmann::json::parse(text.begin(), text.end(), guard);
        return true;
    } catch (const TooDeep&) {
        error = shownFile + ": malformed JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        out = nullptr;
        return false;
    } catch (const nlohmann::json::parse_error& e) {
        // Count lines ourselves: the byte offset is exact, the parser's own
        // line count is not given for every kind of error.
        const std::size_t at = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
        const std::string_view before = text.substr(0, at);
        const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
        const std::size_t lastBreak = before.rfind('\n');
        const std::size_t column = lastBreak == std::string_view::npos ? at + 1 : at - lastBreak;
        error = shownFile + ":" + std::to_string(line) + ":" + std::to_string(column) +
                ": malformed JSON: " + parserReason(e.what());
        return false;
    } catch (const nlohmann::json::exception& e) {
        error = shownFile + ": malformed JSON: " + parserReason(e.what());
        return false;
    }
}

}  // namespace deeplight
