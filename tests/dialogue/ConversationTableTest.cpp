// The 21 level conversations as the game ships them: every language has the
// structure the story fixes (lines, speakers, expressions, callbacks), with
// a real text in each line.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "dialogue/Conversation.h"
#include "dialogue/DialogueMarkup.h"
#include "dialogue/TestMessage_Selection.h"
#include "dialogue/Translations.h"
#include "support/ShippedContent.h"

namespace deeplight::test {
namespace {

// A callback the table expects on one line. Lines count from 1 here, in the emotes map and in the
// failure traces, while the loaded lines are indexed from 0, so the test reads lines[line - 1].
// Only the lines listed are compared.
struct ExpectedCallback {
    int line;  // from 1
    LineCallback::Action action;
    int index;
};

// What one loaded conversation must match. The length of speakers is also the expected number of
// lines, so a line added to a conversation needs a letter here. A line number absent from emotes
// means no command in the text and the expression "Normal".
struct ExpectedConversation {
    const char* name;
    const char* speakers;  // K Kira, P Protektor, M Mother
    std::map<int, const char*> emotes;
    ScriptKind kind;
    std::vector<ExpectedCallback> callbacks;
};

using A = LineCallback::Action;
constexpr ScriptKind kCheck = ScriptKind::AnswerCheck;
constexpr ScriptKind kList = ScriptKind::ExampleList;

const std::vector<ExpectedConversation> kTable = {
    {"level1", "KKKK", {{1, "Sad"}, {3, "Surprise"}}, kCheck, {}},
    {"level2", "KK", {{1, "Sad"}}, kCheck, {}},
    {"level3", "KKK", {}, kCheck, {}},
    {"level4", "KK", {{1, "Sad"}, {2, "Sad"}}, kCheck, {}},
    {"level5", "PKPKPKP", {{2, "Angry"}, {4, "Angry"}, {6, "Sad"}}, kCheck, {}},
    {"level7", "KK", {{2, "Sad"}}, kCheck, {}},
    {"level8", "KKKK", {{2, "Sad"}, {3, "Sad"}, {4, "Sad"}}, kCheck, {}},
    {"level10", "KPKK", {{3, "Sad"}, {4, "Angry"}}, kCheck, {}},
    {"level12", "PKPK", {{4, "Sad"}}, kCheck, {}},
    {"level14", "KK", {{2, "Sad"}}, kCheck, {}},
    {"level16", "PKPK", {{4, "Angry"}}, kCheck, {}},
    {"level20", "PKKPKP", {{5, "Sad"}}, kCheck, {}},
    {"level24", "K", {}, kCheck, {}},
    {"level28", "PKP", {}, kCheck, {}},
    {"level30", "PKPKPKMKMKMKM", {}, kList, {{12, A::HideExample, 0}, {13, A::ShowExample, 1}}},
    {"level51", "KK", {}, kList, {}},
    {"level54", "PKPK", {}, kList, {}},
    {"level62", "PKP", {}, kList, {}},
    {"level71", "KPKP", {}, kList, {}},
    {"level89", "MKMKPKMKM", {}, kList, {}},
    {"level100", "PKPPKPPPKPKPKMKM", {}, kList, {{16, A::ShowExample, 0}}},
};

// A code other than K or P gives "Mother", so a mistyped letter shows up as a wrong speaker on
// that line, not as an unknown code.
std::string speakerOf(char code) {
    return code == 'K' ? "Kira" : code == 'P' ? "Protektor" : "Mother";
}

TEST(ConversationTable, EveryLevelConversationHasItsStructureInAllNineLanguages) {
    const ConversationLibrary& library = ConversationLibrary::forContent(kShippedContent);
    ASSERT_EQ(library.problem(), "");
    const Translations& texts = Translations::forContent(kShippedContent);
    // The message is built only when the assertion fails, so front() is not reached on an empty
    // list.
    ASSERT_TRUE(texts.problems().empty()) << texts.problems().front();
    for (const ExpectedConversation& expected : kTable) {
        SCOPED_TRACE(expected.name);
        const Conversation* conversation = library.find(expected.name);
        ASSERT_NE(conversation, nullptr);
        EXPECT_EQ(conversation->kind, expected.kind);
        const std::size_t count = std::string(expected.speakers).size();
        // Stops the test on a wrong count, since the callback check below indexes lines by the
        // table's numbers.
        ASSERT_EQ(conversation->lines.size(), count);
        for (const ExpectedCallback& cb : expected.callbacks) {
            EXPECT_EQ(conversation->lines[cb.line - 1].callback, (LineCallback{cb.action, cb.index})) << "line " << cb.line;
        }
        // Holds one list of lines per language, with language n at index n - 1.
        const auto variants = TestMessage_Selection::buildVariants(*conversation, texts, nullptr);
        for (int language = 1; language <= TestMessage_Selection::kLanguageCount; ++language) {
            SCOPED_TRACE("language " + std::to_string(language));
            const std::vector<DialogueLine>& lines = variants[language - 1];
            ASSERT_EQ(lines.size(), count);
            for (std::size_t i = 0; i < count; ++i) {
                SCOPED_TRACE("line " + std::to_string(i + 1));
                EXPECT_EQ(lines[i].speaker, speakerOf(expected.speakers[i]));
                EXPECT_TRUE(lines[i].skippable);
                EXPECT_TRUE(lines[i].selection.empty());
                const auto emote = expected.emotes.find(static_cast<int>(i + 1));
                const std::string command = emote == expected.emotes.end() ? "" : "/emote:" + std::string(emote->second) + "/";
                EXPECT_EQ(lines[i].text.substr(0, command.size()), command);
                const ParsedLine parsed = parseDialogueMarkup(lines[i].text);
                EXPECT_EQ(parsed.expression, emote == expected.emotes.end() ? "Normal" : emote->second);
                EXPECT_FALSE(parsed.text.empty()) << "no text for " << conversation->textId(i);
                // The parser takes the command out of the text, so one left over here was repeated
                // or misplaced in a translation.
                EXPECT_EQ(parsed.text.find("/emote"), std::string::npos) << "markup belongs to the structure, not the text";
            }
        }
    }
    // Fails when a conversation is added without a row in the table, which the loop above would
    // not notice.
    EXPECT_EQ(library.all().size(), kTable.size() + 1) << "the 21 levels and the placeholder test conversation";
}

// A language the conversation does not offer still has its slot in the variants, as an empty list,
// so the indexes of the other languages do not shift.
TEST(ConversationTable, ThePlaceholderConversationIsInEnglishAndPolishOnly) {
    const Conversation* test = ConversationLibrary::forContent(kShippedContent).find("test");
    ASSERT_NE(test, nullptr);
    const auto variants =
        TestMessage_Selection::buildVariants(*test, Translations::forContent(kShippedContent), nullptr);
    // Both sizes are asserted first because the checks below index up to the third line.
    ASSERT_EQ(variants[0].size(), 4u);
    ASSERT_EQ(variants[1].size(), 4u);
    for (int language = 3; language <= 9; ++language) EXPECT_TRUE(variants[language - 1].empty()) << language;
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(variants[0][0].text.rfind("/emote:Sad/", 0), 0u);
    EXPECT_EQ(variants[0][2].text.rfind("/emote:Happy/", 0), 0u);
    EXPECT_EQ(variants[0][1].speaker, "Protektor");
}

TEST(ConversationFile, AFaultyConversationIsRefusedWithItsNameAndLine) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"conversations": {"level9": {"kind": "chat", "lines": []}}})", "conversation \"level9\": \"kind\""},
        {R"({"conversations": {"level9": {"kind": "answer-check", "lines": [{"speaker": "Kira"}, {}]}}})",
         "conversation \"level9\": line 2: needs a \"speaker\""},
        {R"({"conversations": {"level9": {"kind": "example-list", "lines": [{"speaker": "Kira", "callback": {"operation": "Explode", "index": 0}}]}}})",
         "line 1: callback \"Explode\""},
        {R"({"conversations": {"level9": {"kind": "answer-check", "languages": [0], "lines": []}}})", "\"languages\""},
        {R"([1, 2])", "not a conversation file"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message from an earlier one cannot satisfy the checks.
        std::string error;
        const ConversationLibrary library = ConversationLibrary::parse(c.json, "conversations.json", error);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_NE(error.find("conversations.json"), std::string::npos) << error;
        // A refused file leaves an empty library, not a partly filled one.
        EXPECT_TRUE(library.all().empty());
    }
}

}  // namespace
}  // namespace deeplight::test
