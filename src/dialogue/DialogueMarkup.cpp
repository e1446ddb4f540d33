/*
 * Strips the leading commands off a dialogue line and steps through UTF-8 text by whole
 * characters, so that typing never shows half of one.
 */
#include "dialogue/DialogueMarkup.h"

namespace deeplight {

namespace {

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

}  // namespace

ParsedLine parseDialogueMarkup(std::string_view line) {
    ParsedLine parsed;
    // A command is "/name:value/"; text that only starts with a slash is text.
    while (line.size() > 2 && line.front() == '/') {
        // In "/emote:Sad/Hi" the colon is at 6 and the closing slash at 10, so the name is
        // "emote", the value "Sad", and removing 11 bytes leaves "Hi". With several emotes the
        // last one that has a value wins.
        const std::size_t colon = line.find(':', 1);
        const std::size_t close = line.find('/', 1);
        if (colon == std::string_view::npos || close == std::string_view::npos || colon > close) break;
        const std::string_view name = line.substr(1, colon - 1);
        const std::string_view value = line.substr(colon + 1, close - colon - 1);
        if (name.empty() || name.find(' ') != std::string_view::npos) break;
        if (name == "emote" && !value.empty()) parsed.expression = std::string(value);
        line.remove_prefix(close + 1);
    }
    parsed.text = std::string(line);
    return parsed;
}

std::size_t codepointCount(std::string_view utf8) {
    std::size_t n = 0;
    for (char c : utf8) n += isContinuationByte(c) ? 0 : 1;
    return n;
}

std::string_view codepointPrefix(std::string_view utf8, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (isContinuationByte(utf8[i])) continue;
        if (seen == count) return utf8.substr(0, i);
        ++seen;
    }
    return utf8;
}

// `at` must be the first byte of a character; adding the size of each result to it, as the typing
// does, keeps it so.
std::string_view codepointAt(std::string_view utf8, std::size_t at) {
    if (at >= utf8.size()) return {};
    std::size_t end = at + 1;
    while (end < utf8.size() && isContinuationByte(utf8[end])) ++end;
    return utf8.substr(at, end - at);
}

}  // namespace deeplight
