#pragma once
// A level's dialogue script: when its object is first activated it builds
// the level's conversation in all nine languages and hands the one of the
// stored "language" to the scene's dialogue box. One data-driven class serves
// every level: the conversation's structure is content
// (content/dialogue/conversations.json), its texts are the PO files'.
//
// The levels' scripts are the thin types TestMessage_Selection_LEV1 …
// TestMessage_Selection_LEV100 (TestMessage_Selection_LEV.h), each fixed to
// its level's conversation; this base class, with its `conversation` field,
// is the placeholder test script.
#include <array>
#include <string>
#include <vector>

#include "dialogue/DialogueLine.h"
#include "dialogue/DialoguePresenter.h"
#include "platform/ComponentDecl.h"

namespace deeplight {

struct Conversation;
class Translations;

class TestMessage_Selection : public Component {
public:
    static constexpr int kLanguageCount = 9;
    /// The conversation in each language; entry 0 is language 1 (English).
    using Variants = std::array<std::vector<DialogueLine>, kLanguageCount>;

    /// The three replies of Check_Correct, the same in every language.
    static constexpr const char* kReplyCorrect = "You are right.";
    static constexpr const char* kReplyWrong = "You are wrong.";
    static constexpr const char* kReplyNoAnswer = "Right. You don't have to get the answer.";

    Ref<DialoguePresenter> presenter;  ///< the scene's dialogue box
    std::vector<ObjectRef> Example;    ///< objects the conversation's callbacks switch (example-list kind)
    std::string conversation = "test"; ///< name in conversations.json; fixed by the level types

    /// The first activation builds the conversation and hands it over.
    void onEnable() override;

    /// Answers the presenter's result: "Correct", "Wrong" or anything else.
    void Check_Correct();
    /// Activates Example[index]; an index outside the list is reported and switches nothing.
    void Show_Example(int index);
    /// Deactivates Example[index]; the same check.
    void Hide_Example(int index);

    /// Whether the conversation was built and handed over.
    bool handedOver() const { return built_; }
    /// The variants built on the first activation (empty before it).
    const Variants& variants() const { return variants_; }

    /// The lines of every language of a conversation; the callbacks act on
    /// `script` through a weak reference (none: lines without callbacks).
    static Variants buildVariants(const Conversation& conversation, const Translations& texts,
                                  TestMessage_Selection* script);

    static void describe(TypeBuilder<TestMessage_Selection>& t);

protected:
    /// Fields every script shares, for the level types' declarations.
    template <class C>
    static void describeShared(TypeBuilder<C>& t);

private:
    void switchExample(int index, bool on, const char* operation);
    std::string label() const;

    bool built_ = false;
    Variants variants_;
};

}  // namespace deeplight
