/*
 * Turns a conversation's structure and its translated texts into dialogue lines and passes one
 * language's lines to the presenter. onEnable() does this once per component: it finds the
 * conversation, fetches the translations, runs buildVariants() and calls show(). The lines carry
 * callbacks that lead back to Show_Example() and Hide_Example(), while Check_Correct() reads the
 * presenter's result and answers with a line of its own. The level types inherit all of this and
 * have their describe() defined and instantiated here.
 */
#include "dialogue/TestMessage_Selection.h"
#include "platform/ComponentRegistry.h"

#include "dialogue/Conversation.h"
#include "dialogue/TestMessage_Selection_LEV.h"
#include "dialogue/Translations.h"
#include "platform/ComponentType.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"

namespace deeplight {

namespace {

// Gives an empty function when there is no action or no script. Otherwise the lambda holds a Ref
// instead of the raw pointer and checks it on each call, so a callback that outlives the script
// does nothing.
std::function<void()> callbackOf(const LineCallback& callback, TestMessage_Selection* script) {
    if (callback.action == LineCallback::Action::None || !script) return {};
    Ref<TestMessage_Selection> target(script);
    const int index = callback.index;
    if (callback.action == LineCallback::Action::ShowExample) {
        return [target, index] {
            if (TestMessage_Selection* s = target.get()) s->Show_Example(index);
        };
    }
    // Reached by every action other than None and ShowExample.
    return [target, index] {
        if (TestMessage_Selection* s = target.get()) s->Hide_Example(index);
    };
}

}  // namespace

// A language the conversation lacks keeps an empty vector in its slot, so language n is still
// found at index n - 1.
TestMessage_Selection::Variants TestMessage_Selection::buildVariants(const Conversation& conversation,
                                                                     const Translations& texts,
                                                                     TestMessage_Selection* script) {
    Variants variants;
    for (int language = 1; language <= kLanguageCount; ++language) {
        if (!conversation.hasLanguage(language)) continue;
        std::vector<DialogueLine>& lines = variants[language - 1];
        for (std::size_t i = 0; i < conversation.lines.size(); ++i) {
            const ConversationLine& source = conversation.lines[i];
            DialogueLine line;
            // The expression becomes a prefix of the text: "sad" gives "/emote:sad/" followed by
            // the translation. A line whose id has no translation is still added, which keeps line
            // positions equal in all the languages built.
            if (!source.expression.empty()) line.text = "/emote:" + source.expression + "/";
            line.text += texts.text(language, conversation.textId(i));
            line.speaker = source.speaker;
            line.callback = callbackOf(source.callback, script);
            line.skippable = true;
            lines.push_back(std::move(line));
        }
    }
    return variants;
}

void TestMessage_Selection::onEnable() {
    if (built_) return;  // a later activation does not start the conversation again
    // Set before the lookup, so a conversation that was not found is not searched for or logged
    // again on later activations.
    built_ = true;
    const std::string& content = engine().config().contentDir;
    const ConversationLibrary& library = ConversationLibrary::forContent(content);
    const Conversation* found = library.find(conversation);
    if (!found) {
        engine().log().write(label() + ": no conversation \"" + conversation + "\"" +
                             (library.problem().empty() ? "" : " (" + library.problem() + ")"));
        return;
    }
    const Translations& texts = Translations::forContent(content);
    for (const std::string& problem : texts.problems()) engine().log().write(label() + ": " + problem);
    variants_ = buildVariants(*found, texts, this);
    const int language = engine().prefs().getInt("language");
    std::vector<DialogueLine> chosen;
    // Language 2 takes variants_[1]. The lines are copied, so variants_ stays complete when the
    // copy is moved into show(). A stored number outside 1 to 9 leaves the list empty, and show()
    // is still called with it.
    if (language >= 1 && language <= kLanguageCount) chosen = variants_[language - 1];
    if (DialoguePresenter* box = presenter.get()) box->show(std::move(chosen));
    else engine().log().write(label() + ": no dialogue box (presenter) set");
}

// Replaces what the box shows with a single reply line, so it has to run after the player's pick
// has set the result. Without a presenter it does nothing.
void TestMessage_Selection::Check_Correct() {
    DialoguePresenter* box = presenter.get();
    if (!box) return;
    const std::string& answer = box->result();
    // The comparison is exact and case-sensitive, so an empty result or "correct" gets
    // kReplyNoAnswer.
    const char* reply = answer == "Correct" ? kReplyCorrect : answer == "Wrong" ? kReplyWrong : kReplyNoAnswer;
    DialogueLine line;
    line.text = reply;
    line.skippable = true;
    std::vector<DialogueLine> lines;
    lines.push_back(std::move(line));
    box->show(std::move(lines));
}

void TestMessage_Selection::Show_Example(int index) { switchExample(index, true, "Show_Example"); }
void TestMessage_Selection::Hide_Example(int index) { switchExample(index, false, "Hide_Example"); }

// Shared body of the two operations above; the operation name is used only in the log message.
void TestMessage_Selection::switchExample(int index, bool on, const char* operation) {
    // With three objects the valid indexes are 0 to 2, and 3 is logged. Casting the size to int
    // keeps the comparison signed.
    if (index < 0 || index >= static_cast<int>(Example.size())) {
        engine().log().write("error: " + label() + "." + operation + "(" + std::to_string(index) + "): Example has " +
                             std::to_string(Example.size()) + " objects");
        return;
    }
    // An entry whose object is gone or was not set is skipped without a log message.
    if (SceneObject* target = Example[index].get()) target->setActive(on);
}

// Prefix for log messages, such as "TestMessage_Selection_LEV5 on 'name'". The base name stands in
// when type() gives null.
std::string TestMessage_Selection::label() const {
    const ComponentType* t = type();
    return (t ? t->name : std::string("TestMessage_Selection")) + " on '" + object().name() + "'";
}

// Templated on the concrete class so that each level type declares the inherited members on its
// own builder. &C::Check_Correct names a base member and has the base's pointer type, hence the
// casts to pointers to members of C.
template <class C>
void TestMessage_Selection::describeShared(TypeBuilder<C>& t) {
    t.template field<Ref<DialoguePresenter>>("presenter", &C::presenter)
        .template field<std::vector<ObjectRef>>("Example", &C::Example)
        .operation("Check_Correct", static_cast<void (C::*)()>(&C::Check_Correct))
        .operation("Show_Example", static_cast<void (C::*)(int)>(&C::Show_Example))
        .operation("Hide_Example", static_cast<void (C::*)(int)>(&C::Hide_Example));
}

// Only the base type exposes the conversation name; the level types set it in their constructor
// and leave it out of their description.
void TestMessage_Selection::describe(TypeBuilder<TestMessage_Selection>& t) {
    describeShared(t);
    t.field("conversation", &TestMessage_Selection::conversation);
}

template <int Level>
void TestMessage_Selection_LEV<Level>::describe(TypeBuilder<TestMessage_Selection_LEV>& t) {
    describeShared(t);
}

// The bodies of describe() and describeShared() are visible only in this file, so other files link
// against these instantiations. Keep the list in step with kConversationLevels.
template class TestMessage_Selection_LEV<1>;
template class TestMessage_Selection_LEV<2>;
template class TestMessage_Selection_LEV<3>;
template class TestMessage_Selection_LEV<4>;
template class TestMessage_Selection_LEV<5>;
template class TestMessage_Selection_LEV<7>;
template class TestMessage_Selection_LEV<8>;
template class TestMessage_Selection_LEV<10>;
template class TestMessage_Selection_LEV<12>;
template class TestMessage_Selection_LEV<14>;
template class TestMessage_Selection_LEV<16>;
template class TestMessage_Selection_LEV<20>;
template class TestMessage_Selection_LEV<24>;
template class TestMessage_Selection_LEV<28>;
template class TestMessage_Selection_LEV<30>;
template class TestMessage_Selection_LEV<51>;
template class TestMessage_Selection_LEV<54>;
template class TestMessage_Selection_LEV<62>;
template class TestMessage_Selection_LEV<71>;
template class TestMessage_Selection_LEV<89>;
template class TestMessage_Selection_LEV<100>;

}  // namespace deeplight
