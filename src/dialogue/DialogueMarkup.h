#pragma once
// The inline commands of a dialogue line: "/name:value/" at the very start
// of the text. The game's texts use one, "/emote:Sad/", which switches the
// speaker's expression before the text types. Unknown commands are dropped,
// so a translator's typo never shows on screen as markup.
#include <string>
#include <string_view>

namespace deeplight {

struct ParsedLine {
    std::string expression = "Normal";  ///< the speaker's expression for this line
    std::string text;                   ///< what is typed, without the commands
};

/// Splits the leading commands off a line.
ParsedLine parseDialogueMarkup(std::string_view line);

/// Number of characters (UTF-8 code points) of a text.
std::size_t codepointCount(std::string_view utf8);
/// The first `count` characters of a text (all of it when it is shorter).
std::string_view codepointPrefix(std::string_view utf8, std::size_t count);
/// The character (as UTF-8) that starts at byte `at`; empty at the end.
std::string_view codepointAt(std::string_view utf8, std::size_t at);

}  // namespace deeplight
