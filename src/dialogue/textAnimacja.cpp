/*
 * Types a text through a chain of calls: enabling hands the element's text to ChangeText, which
 * schedules Start_PlayText by name, which starts the PlayText sequence. The chain shares story,
 * the text being typed, and the sequence holds a byte position into it. Replacing story therefore
 * goes together with stopping the sequence.
 */
#include "dialogue/textAnimacja.h"
#include "platform/ComponentRegistry.h"

#include "dialogue/DialogueMarkup.h"
#include "platform/ui/UIText.h"

namespace deeplight {

namespace {

constexpr const char* kStartOperation = "Start_PlayText";

// A character of several UTF-8 bytes has a size above 1 and never matches.
bool isChar(std::string_view utf8, char16_t c) { return utf8.size() == 1 && static_cast<char16_t>(utf8[0]) == c; }

}  // namespace

void textAnimacja::onEnable() {
    text = object().getComponent<UIText>();
    originDelayBetweenChars = delayBetweenChars;
    charComma = u',';
    charPeriod = u'.';
    ChangeText(text ? text->text : std::string(), delayToStart);
}

void textAnimacja::onDisable() {
    story.clear();
    if (UIText* t = text.get()) t->setText({});
    stopAllSequences();
}

void textAnimacja::ChangeText(const std::string& textContent, float startDelaySec) {
    // Copied before the element is emptied, because the argument could be the element's own
    // string.
    story = textContent;
    if (UIText* t = text.get()) {
        t->setText({});
        t->text.reserve(story.size());  // typed in later frames without growing
    }
    stopAllSequences();
    cancelScheduled(kStartOperation);  // only the newest text is typed
    schedule(kStartOperation, startDelaySec);
}

// Stopping first keeps two sequences from typing into the same element.
void textAnimacja::Start_PlayText() {
    stopAllSequences();
    startSequence(PlayText());
}

// Types `story`, which stays as it is while the sequence runs: a new text
// stops the sequence before it is typed.
Sequence textAnimacja::PlayText() {
    for (std::size_t at = 0; at < story.size();) {
        const std::string_view c = codepointAt(story, at);
        // Advances by bytes, so a two-byte character moves the position by 2 and appears whole.
        at += c.size();
        delayBetweenChars = originDelayBetweenChars;
        // With waits of 0.02 and 0.3, "a,b" waits 0.02 after "a" and after ",", then 0.3 before
        // "b" and 0.3 after it.
        if (lastCharPunctuation) {
            delayBetweenChars = delayAfterPunctuation;
            co_await waitGame(delayAfterPunctuation);
            lastCharPunctuation = false;
        }
        if (isChar(c, charComma) || isChar(c, charPeriod)) lastCharPunctuation = true;
        if (UIText* t = text.get()) t->text.append(c);
        co_await waitGame(delayBetweenChars);
    }
}

void textAnimacja::describe(TypeBuilder<textAnimacja>& t) {
    t.field("delayToStart", &textAnimacja::delayToStart)
        .field("delayBetweenChars", &textAnimacja::delayBetweenChars)
        .field("delayAfterPunctuation", &textAnimacja::delayAfterPunctuation)
        .operation(kStartOperation, &textAnimacja::Start_PlayText);
}

}  // namespace deeplight
