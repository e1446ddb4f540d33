#pragma once
// The structure of a level's conversation, as content/dialogue/conversations.json
// holds it: the kind of script, and per line the speaker, the expression and
// the callback. The texts are in the PO files under the ids
// "dialogue/<name>/<line number from 1>", and are the only thing that differs
// between languages, so every language has the same lines, speakers,
// expressions and callbacks by construction.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace deeplight {

/// What the script offers besides playing its conversation.
enum class ScriptKind : std::uint8_t {
    AnswerCheck,  ///< `Check_Correct` answers the presenter's result
    ExampleList,  ///< `Show_Example` / `Hide_Example` switch the scene's `Example` objects
};

/// Run when a line is dismissed.
struct LineCallback {
    enum class Action : std::uint8_t { None, ShowExample, HideExample };
    Action action = Action::None;
    int index = 0;  ///< into `Example`
    bool operator==(const LineCallback&) const = default;
};

struct ConversationLine {
    std::string speaker;                ///< "Kira", "Protektor", "Mother"
    std::string expression;             ///< "" for the speaker's normal face, else "Sad", "Angry" …
    LineCallback callback;
};

struct Conversation {
    std::string name;                   ///< "level30"; the texts' ids start "dialogue/level30/"
    ScriptKind kind = ScriptKind::AnswerCheck;
    std::vector<ConversationLine> lines;
    std::vector<int> languages;         ///< language numbers that have the conversation (all nine unless listed)

    /// The PO id of line `index` (0-based).
    std::string textId(std::size_t index) const;
    bool hasLanguage(int number) const;
};

class ConversationLibrary {
public:
    /// The conversations of `contentDir`/dialogue/conversations.json, read on
    /// the first call for that folder and again once the file has changed;
    /// the reference holds until the next call.
    static const ConversationLibrary& forContent(const std::string& contentDir);
    /// Parses the file's text; on a fault, `error` names the conversation and the line.
    static ConversationLibrary parse(const std::string& jsonText, const std::string& fileName, std::string& error);

    /// The conversation of that name, or nullptr.
    const Conversation* find(const std::string& name) const;
    const std::map<std::string, Conversation, std::less<>>& all() const { return conversations_; }
    /// The message of a file that could not be read ("" when it was fine).
    const std::string& problem() const { return problem_; }

private:
    std::map<std::string, Conversation, std::less<>> conversations_;
    std::string problem_;
};

}  // namespace deeplight
