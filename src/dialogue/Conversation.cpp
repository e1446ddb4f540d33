/*
 * Turns the text of conversations.json into Conversation records and keeps one parsed library per
 * content folder. forContent compares the file's time, reads the file when needed and hands its
 * text to parse, which works down through readConversation, readLine and readCallback. A fault
 * travels back up as a message that gains the line number, the conversation and the file name on
 * the way. Parsing is all or nothing: the first fault yields an empty library, and forContent
 * keeps the message for problem().
 */
#include "dialogue/Conversation.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

namespace deeplight {

namespace {

using nlohmann::json;

// The range message in readConversation spells out the 9 by hand, so a change here needs one there
// too.
constexpr int kLanguageCount = 9;

// The action is already set when a bad index is found, so `out` counts only when this returns
// true.
bool readCallback(const json& j, LineCallback& out, std::string& error) {
    const std::string op = j.value("operation", "");
    if (op == "Show_Example") out.action = LineCallback::Action::ShowExample;
    else if (op == "Hide_Example") out.action = LineCallback::Action::HideExample;
    else {
        error = "callback \"" + op + "\" is not Show_Example or Hide_Example";
        return false;
    }
    if (!j.contains("index") || !j["index"].is_number_integer()) {
        error = "callback " + op + " needs an integer \"index\"";
        return false;
    }
    out.index = j["index"].get<int>();
    return true;
}

bool readLine(const json& j, ConversationLine& out, std::string& error) {
    if (!j.is_object() || !j.contains("speaker") || !j["speaker"].is_string()) {
        error = "needs a \"speaker\" string";
        return false;
    }
    out.speaker = j["speaker"].get<std::string>();
    if (j.contains("emote")) {
        if (!j["emote"].is_string()) {
            error = "\"emote\" is not a string";
            return false;
        }
        out.expression = j["emote"].get<std::string>();
    }
    // A line without a callback is complete here and keeps Action::None; otherwise the callback's
    // own check decides.
    return !j.contains("callback") || readCallback(j["callback"], out.callback, error);
}

bool readConversation(const std::string& name, const json& j, Conversation& out, std::string& error) {
    out.name = name;
    const std::string kind = j.value("kind", "");
    if (kind == "answer-check") out.kind = ScriptKind::AnswerCheck;
    else if (kind == "example-list") out.kind = ScriptKind::ExampleList;
    else {
        error = "\"kind\" is \"" + kind + "\", not \"answer-check\" or \"example-list\"";
        return false;
    }
    // An absent list means languages 1 to 9, while an empty one leaves the conversation with none,
    // so hasLanguage is false for every number.
    if (j.contains("languages")) {
        for (const json& n : j["languages"]) {
            if (!n.is_number_integer() || n.get<int>() < 1 || n.get<int>() > kLanguageCount) {
                error = "\"languages\" holds something other than 1 … 9";
                return false;
            }
            out.languages.push_back(n.get<int>());
        }
    } else {
        for (int n = 1; n <= kLanguageCount; ++n) out.languages.push_back(n);
    }
    if (!j.contains("lines") || !j["lines"].is_array()) {
        error = "needs a \"lines\" list";
        return false;
    }
    for (std::size_t i = 0; i < j["lines"].size(); ++i) {
        ConversationLine line;
        if (!readLine(j["lines"][i], line, error)) {
            error = "line " + std::to_string(i + 1) + ": " + error;
            return false;
        }
        out.lines.push_back(std::move(line));
    }
    return true;
}

}  // namespace

std::string Conversation::textId(std::size_t index) const { return "dialogue/" + name + "/" + std::to_string(index + 1); }

bool Conversation::hasLanguage(int number) const {
    return std::find(languages.begin(), languages.end(), number) != languages.end();
}

ConversationLibrary ConversationLibrary::parse(const std::string& jsonText, const std::string& fileName,
                                               std::string& error) {
    ConversationLibrary library;
    error.clear();
    // With exceptions off, malformed text comes back as a discarded value, which the next check
    // turns into a message. That check must also prove the key exists, because operator[] on a
    // const json may not be given a missing one.
    const json root = json::parse(jsonText, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("conversations") ||
        !root["conversations"].is_object()) {
        error = fileName + ": not a conversation file (a JSON object with \"conversations\")";
        return library;
    }
    for (const auto& [name, body] : root["conversations"].items()) {
        Conversation conversation;
        std::string fault;
        if (!readConversation(name, body, conversation, fault)) {
            error = fileName + ": conversation \"" + name + "\": " + fault;
            return ConversationLibrary{};
        }
        library.conversations_.emplace(name, std::move(conversation));
    }
    return library;
}

const ConversationLibrary& ConversationLibrary::forContent(const std::string& contentDir) {
    struct Cached {
        std::unique_ptr<ConversationLibrary> library;
        std::filesystem::file_time_type written;
    };
    static std::map<std::string, Cached, std::less<>> cache;
    const std::string path = contentDir + "/dialogue/conversations.json";
    std::error_code ec;
    // For a missing file this is a fixed error value, so the failed result stays cached until the
    // file appears with a time of its own.
    const auto written = std::filesystem::last_write_time(path, ec);
    Cached& entry = cache[contentDir];
    if (entry.library && entry.written == written) return *entry.library;  // read again once edited
    entry.written = written;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    auto library = std::make_unique<ConversationLibrary>();
    std::string error;
    // An empty file opens well, so it gets as far as parse and is refused there.
    if (!in) error = path + ": cannot be read";
    else *library = parse(text.str(), path, error);
    library->problem_ = error;
    // Frees the folder's former library, and with it the conversations that earlier find()
    // pointers lead to.
    entry.library = std::move(library);
    return *entry.library;
}

const Conversation* ConversationLibrary::find(const std::string& name) const {
    const auto found = conversations_.find(name);
    return found == conversations_.end() ? nullptr : &found->second;
}

}  // namespace deeplight
