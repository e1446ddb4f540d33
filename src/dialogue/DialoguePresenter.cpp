/*
 * Plays a list of dialogue lines as a small state machine: Idle, Typing, Complete, and back to
 * Idle. show() stores the list and startLine sets up one line; from then on frame() types
 * characters, updates the cue and reads input, which leads to advance() or choose(). Both end in
 * closeLine, which hides the box, runs the line's callback and starts the next line. A callback
 * may itself call show(), so generation_ tells closeLine whether the list it was working on is
 * still the current one.
 */
#include "dialogue/DialoguePresenter.h"
#include "platform/ComponentRegistry.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "dialogue/DialogueInput.h"
#include "dialogue/DialogueMarkup.h"
#include "dialogue/Translations.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace deeplight {

namespace {

std::string lowerCase(std::string s) {
    // The lambda takes an unsigned char because std::tolower is undefined for the negative values
    // a plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Where a reader takes a breath: the typing pauses a little after these.
bool endsClause(std::string_view ch) {
    // Some marks take several bytes, so `ch` has to be a whole character as codepointAt returns
    // it, not a single byte.
    static constexpr std::string_view kMarks[] = {".", ",", "!", "?", ";", ":", "…", "。", "、", "！", "？", "，"};
    return std::find(std::begin(kMarks), std::end(kMarks), ch) != std::end(kMarks);
}

UIText* labelOf(const ObjectRef& item) {
    SceneObject* o = item.get();
    return o ? o->getComponentInChildren<UIText>(true) : nullptr;
}

}  // namespace

void DialoguePresenter::start() {
    useKey_ = savedUseKey(engine());
    menu_.setItems(menuItems);
    // show() may have run before start(); a conversation already under way stays on screen.
    if (state_ == State::Idle) setVisible(false);
}

void DialoguePresenter::show(std::vector<DialogueLine> lines) {
    // Raised for an empty list too, so a callback that calls show({}) also stops closeLine from
    // going on with the old conversation. Callbacks of replaced lines that have not closed are
    // dropped without running.
    ++generation_;
    lines_ = std::move(lines);
    useKey_ = savedUseKey(engine());
    menu_.setItems(menuItems);
    if (lines_.empty()) {
        state_ = State::Idle;
        index_ = -1;
        setVisible(false);
        return;
    }
    startLine(0);
}

void DialoguePresenter::startLine(int index) {
    index_ = index;
    const DialogueLine& line = lines_[index];
    ParsedLine parsed = parseDialogueMarkup(line.text);
    text_ = std::move(parsed.text);
    // A speaker without a portrait set keeps the face that is up.
    const bool hasSet = std::find(portraitSpeakers.begin(), portraitSpeakers.end(), line.speaker) != portraitSpeakers.end();
    // A line without a speaker that starts with "/emote:Sad/" changes the face already up, say
    // Kira's, to Sad; without the command that face stays as it is.
    if (!line.speaker.empty() && hasSet) showPortrait(line.speaker, parsed.expression);
    else if (!portraitSpeaker_.empty() && parsed.expression != "Normal") showPortrait(portraitSpeaker_, parsed.expression);
    if (UIText* name = speakerName.get()) name->setText(line.speaker.empty() ? std::string() : displayName(line.speaker));
    // The whole line goes into the element and shows character by character,
    // so that words do not jump to the next line as they are typed.
    if (UIText* b = body.get()) {
        b->setText(text_);
        b->visibleCharacters = 0;
    }
    typedBytes_ = 0;
    typedChars_ = 0;
    untilNextSec_ = 0.0f;
    state_ = State::Typing;
    shownAtRealSec_ = engine().clock().realTime();
    // Has to follow the portrait step, since setVisible shows the face only once portraitSpeaker_
    // is set.
    setVisible(true);
    menu_.setCount(static_cast<int>(line.selection.size()));
    // Bounded by both lists: the labels of surplus slots are left alone, and surplus choices get
    // no label but are logged below.
    for (std::size_t i = 0; i < line.selection.size() && i < menuItems.size(); ++i) {
        if (UIText* label = labelOf(menuItems[i])) label->setText(line.selection.items[i].second);
    }
    if (line.selection.size() > menuItems.size()) {
        engine().log().write("DialoguePresenter: a line has " + std::to_string(line.selection.size()) +
                             " choices, the box shows " + std::to_string(menuItems.size()));
    }
    typeCharacters(0.0f);  // the first character shows at once
}

void DialoguePresenter::showPortrait(const std::string& speaker, const std::string& expression) {
    // "Kira" and "Sad" give "portraits/kira_sad", with "portraits/kira_normal" as the fallback.
    const std::string base = portraitFolder + "/" + lowerCase(speaker) + "_";
    std::string sprite = base + lowerCase(expression);
    // A set that lacks an expression shows its normal face rather than nothing.
    if (!hasPicture(sprite)) sprite = base + "normal";
    portraitSpeaker_ = speaker;
    // Keeps the expression asked for, even when the normal face stands in for it.
    expression_ = expression;
    if (UIImage* image = portrait.get()) image->sprite = SpriteId{sprite};
}

// Looks on disk once per picture and remembers the answer, missing ones included, so a picture
// added while this presenter lives is not noticed if it was asked for before.
bool DialoguePresenter::hasPicture(const std::string& sprite) {
    const std::string& content = engine().config().contentDir;
    if (content.empty()) return true;  // scenes built in code have no files to look at
    auto found = pictures_.find(sprite);
    if (found == pictures_.end()) {
        std::error_code ec;
        const bool exists = std::filesystem::exists(content + "/sprites/" + sprite + ".png", ec);
        found = pictures_.emplace(sprite, exists).first;
    }
    return found->second;
}

// Looks up "speaker/Kira" in the current language and falls back to the speaker's own id when
// there is no text for it.
std::string DialoguePresenter::displayName(const std::string& speaker) const {
    const std::string& content = engine().config().contentDir;
    if (content.empty()) return speaker;
    const std::string_view name =
        Translations::forContent(content).text(engine().prefs().getInt("language"), "speaker/" + speaker);
    return name.empty() ? speaker : std::string(name);
}

// Time left over carries into the next character, so the speed does not depend on the frame rate.
// With 0.03 s to wait and a frame of 0.1 s, the wait runs -0.07, -0.04, -0.01, 0.02: three
// characters appear. After a comma the default wait is 0.03 + 0.18 = 0.21 s.
void DialoguePresenter::typeCharacters(float dt) {
    untilNextSec_ -= dt;
    UIText* b = body.get();
    while (state_ == State::Typing && untilNextSec_ <= 0.0f) {
        const std::string_view ch = codepointAt(text_, typedBytes_);
        // Reached for an empty text, or when a long frame has time to spare after the last
        // character.
        if (ch.empty()) {
            state_ = State::Complete;
            break;
        }
        typedBytes_ += ch.size();
        ++typedChars_;
        if (b) b->visibleCharacters = static_cast<int>(typedChars_);
        untilNextSec_ += charDelaySec + (endsClause(ch) ? punctuationDelaySec : 0.0f);
        // With charsPerSound 3 the ticks fall on characters 1, 4, 7 and so on; taking 1 %
        // charsPerSound on the right makes a value of 1 tick on each character, where a plain 1
        // would never match. A space on a tick's turn stays silent.
        if (!typeSound.empty() && ch != " " && charsPerSound > 0 && typedChars_ % charsPerSound == 1 % charsPerSound) {
            engine().audio().playClipAtPoint(typeSound, transform().position(), typeSoundVolume);
        }
    }
    // Completes the line in the call that typed its last character, without waiting out that
    // character's delay.
    if (typedBytes_ >= text_.size() && state_ == State::Typing) state_ = State::Complete;
    if (state_ == State::Complete && b) b->visibleCharacters = -1;
}

void DialoguePresenter::frame() {
    if (state_ == State::Idle) return;
    // Typing runs before input is read, so a press in the frame that types the last character
    // closes the line instead of completing it.
    typeCharacters(engine().clock().deltaTime());
    showCue();
    if (engine().clock().realTime() == shownAtRealSec_) return;  // the press that opened the line
    if (engine().clock().timeScale() == 0.0f) return;  // a paused game's keys belong to its pause menu
    const DialogueLine& line = lines_[index_];
    if (!line.selection.empty()) {
        // Choices are open from the line's start; only picking one closes it.
        const int picked = menu_.update(engine(), useKey_);
        // choose() can run a callback that replaces lines_, which leaves `line` dangling, so
        // nothing may read it afterwards.
        if (picked >= 0) {
            choose(picked);
            return;
        }
        // Here an advance only finishes the text. A press on an item is left to the menu and does
        // not also skip the typing.
        if (state_ == State::Typing && line.skippable && advanceRequested() && menu_.itemUnderPointer(engine()) < 0) {
            advance();
        }
        return;
    }
    if (advanceRequested()) advance();
}

bool DialoguePresenter::advanceRequested() {
    if (advanceKeyPressed(engine(), useKey_)) return true;
    if (!engine().input().pointerPressed()) return false;
    // A mouse click anywhere moves on; with touch controls on screen only a
    // touch on the box does, so that a thumb on the jump button does not.
    SceneObject* box = window.get();
    // With touch controls active and no window set, a touch never advances.
    return !engine().virtualInput().touchControlsActive() || (box && pointerOver(engine(), *box));
}

// On a skippable line the first call during typing shows the whole text and the next one closes
// the line. A line with choices stays open after the first step.
void DialoguePresenter::advance() {
    if (state_ == State::Idle) return;
    const DialogueLine& line = lines_[index_];
    if (state_ == State::Typing) {
        if (!line.skippable) return;
        // Moves the typed position to the end, so that typedText() returns the whole line as well.
        typedBytes_ = text_.size();
        if (UIText* b = body.get()) b->visibleCharacters = -1;
        state_ = State::Complete;
        return;
    }
    if (line.selection.empty()) closeLine();
}

void DialoguePresenter::choose(int index) {
    if (state_ == State::Idle) return;
    const DialogueSelection& selection = lines_[index_].selection;
    // Also refuses a line without choices, whose size is 0. A choice may be picked while the text
    // is still typing.
    if (index < 0 || index >= static_cast<int>(selection.size())) return;
    result_ = selection.items[index].first;  // the callback reads the answer
    closeLine();
}

void DialoguePresenter::closeLine() {
    setVisible(false);
    // These are copied because the callback may call show(), which changes generation_, index_ and
    // lines_.
    const std::uint64_t conversation = generation_;
    const int closing = index_;
    // Moved out of the line so that the function survives lines_ being replaced while it runs, and
    // cannot run a second time.
    std::function<void()> callback = std::move(lines_[closing].callback);
    // Set before the callback, which therefore sees isShowing() as false and cannot close the line
    // again through advance() or choose().
    state_ = State::Idle;
    if (callback) callback();
    if (generation_ != conversation) return;  // the callback showed something else
    // Closing the second of three lines has `closing` at 1, and 2 < 3 starts index 2; closing that
    // one ends the conversation.
    if (closing + 1 < static_cast<int>(lines_.size())) startLine(closing + 1);
    else index_ = -1;
}

void DialoguePresenter::showCue() {
    SceneObject* cue = advanceCue.get();
    if (!cue) return;
    // The state is tested first because index_ is a valid position in lines_ only while a line is
    // up.
    const bool on = state_ == State::Complete && lines_[index_].selection.empty();
    if (cue->activeSelf() != on) cue->setActive(on);
}

void DialoguePresenter::setVisible(bool on) {
    if (SceneObject* w = window.get(); w && w->activeSelf() != on) w->setActive(on);
    if (UIImage* image = portrait.get()) {
        // Before the first portrait there is no face to show, so the image stays hidden even with
        // the box open.
        const bool face = on && !portraitSpeaker_.empty();
        if (image->object().activeSelf() != face) image->object().setActive(face);
    }
    if (!on) menu_.setCount(0);
    // The cue goes off on showing as well as on hiding; showCue turns it on again once the new
    // line is complete.
    if (SceneObject* cue = advanceCue.get(); cue && cue->activeSelf()) cue->setActive(false);
}

void DialoguePresenter::describe(TypeBuilder<DialoguePresenter>& t) {
    t.field("window", &DialoguePresenter::window)
        .field("portrait", &DialoguePresenter::portrait)
        .field("speakerName", &DialoguePresenter::speakerName)
        .field("body", &DialoguePresenter::body)
        .field("menuItems", &DialoguePresenter::menuItems)
        .field("advanceCue", &DialoguePresenter::advanceCue)
        .field("portraitSpeakers", &DialoguePresenter::portraitSpeakers)
        .field("portraitFolder", &DialoguePresenter::portraitFolder)
        .field("charDelaySec", &DialoguePresenter::charDelaySec)
        .field("punctuationDelaySec", &DialoguePresenter::punctuationDelaySec)
        .field("typeSound", &DialoguePresenter::typeSound)
        .field("typeSoundVolume", &DialoguePresenter::typeSoundVolume)
        .field("charsPerSound", &DialoguePresenter::charsPerSound)
        .operation("advance", &DialoguePresenter::advance)
        .operation("choose", &DialoguePresenter::choose);
}

}  // namespace deeplight
