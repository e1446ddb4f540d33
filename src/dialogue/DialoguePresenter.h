#pragma once
// The dialogue box: one per scene with conversations. It shows a list of
// lines one at a time: the speaker's portrait and name, the text typed out
// with a soft sound, and for a line with choices a selection menu.
//
// Advance inputs (a click, or with touch controls a touch on the box, Z,
// "Fire1", the saved "use" key, a pad's A) complete a skippable line that is typing, then close the line. A line
// with choices is never closed by advancing: only picking a choice (pointer,
// or keys and pad on the highlighted item) closes it, and the choice's key is
// stored as the result before the line's callback runs. Closing hides the
// box, runs the callback, and starts the next line; after the last line the
// box stays hidden.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "dialogue/ChoiceMenu.h"
#include "dialogue/DialogueLine.h"
#include "platform/ComponentDecl.h"
#include "platform/input/KeyCode.h"

namespace deeplight {

class UIImage;
class UIText;

class DialoguePresenter : public Component {
public:
    ObjectRef window;                        ///< the box; hidden between conversations
    Ref<UIImage> portrait;                   ///< the speaker's face
    Ref<UIText> speakerName;                 ///< the speaker's name above the text
    Ref<UIText> body;                        ///< the typed text
    std::vector<ObjectRef> menuItems;        ///< slots of the selection menu, top first; each holds a UIText label
    ObjectRef advanceCue;                    ///< shown while a typed line waits for the player to move on
    std::vector<std::string> portraitSpeakers{"Kira", "Protektor", "Mother"};  ///< speakers that have portraits
    std::string portraitFolder = "portraits"; ///< pictures "<folder>/<speaker>_<expression>", lower case
    float charDelaySec = 0.03f;              ///< typing: game seconds per character
    float punctuationDelaySec = 0.18f;       ///< extra pause after a sentence's or clause's end
    SoundId typeSound;                       ///< the soft tick of typing; none: silent
    float typeSoundVolume = 0.25f;           ///< 0..1
    int charsPerSound = 3;                   ///< one tick every this many typed characters

    /// Starts showing `lines` and returns at once; replaces what was showing.
    /// An empty list shows nothing.
    void show(std::vector<DialogueLine> lines);
    /// The key of the choice picked last ("" before any).
    const std::string& result() const { return result_; }

    /// Whether a line is on screen.
    bool isShowing() const { return state_ != State::Idle; }
    /// Whether the current line is still typing.
    bool isTyping() const { return state_ == State::Typing; }
    /// Index of the current line in the list handed to show(), or -1.
    int lineIndex() const { return state_ == State::Idle ? -1 : index_; }
    /// What of the current line has been typed so far (without its commands).
    std::string_view typedText() const { return std::string_view(text_).substr(0, typedBytes_); }
    /// The speaker whose portrait is shown ("" before the first).
    const std::string& portraitSpeaker() const { return portraitSpeaker_; }
    /// The expression on the portrait ("Normal", "Sad" …).
    const std::string& expression() const { return expression_; }
    /// The selection menu of the current line.
    const ChoiceMenu& menu() const { return menu_; }

    /// What an advance input does (tests and buttons): completes or closes the line.
    void advance();
    /// Picks choice `index` of the current line's selection (ignored when out of range).
    void choose(int index);

    void start() override;
    void frame() override;
    static void describe(TypeBuilder<DialoguePresenter>& t);

private:
    enum class State : std::uint8_t { Idle, Typing, Complete };

    void startLine(int index);
    void closeLine();
    void showPortrait(const std::string& speaker, const std::string& expression);
    bool hasPicture(const std::string& sprite);
    void typeCharacters(float dt);
    /// An advance input went down in this frame (a touch only on the box).
    bool advanceRequested();
    void setVisible(bool on);
    void showCue();
    std::string displayName(const std::string& speaker) const;

    std::vector<DialogueLine> lines_;
    int index_ = -1;
    std::uint64_t generation_ = 0;  // a callback that calls show() starts a new conversation
    State state_ = State::Idle;
    std::string text_;              // the current line without its commands
    std::size_t typedBytes_ = 0;
    std::size_t typedChars_ = 0;
    float untilNextSec_ = 0.0f;
    std::string result_;
    std::string portraitSpeaker_;
    std::string expression_ = "Normal";
    double shownAtRealSec_ = -1.0;  // input of the frame that started a line belongs to what opened it
    KeyCode useKey_ = KeyCode::Z;
    ChoiceMenu menu_;
    std::map<std::string, bool, std::less<>> pictures_;  // which portrait pictures exist
};

}  // namespace deeplight
