/*
 * Builds the binding page beside the options panel and runs the wait for a new key or pad button.
 * A click on a row's button enters startWaiting(), which records the row and the device; from the
 * next frame on, lateFrame() cancels the wait or hands over to takeKey() or takePadButton(). An
 * accepted input goes to the preference store, is flushed and applied to the input, and
 * stopWaiting() ends the wait. refresh() redraws the texts from the store and the waiting state,
 * so the rows hold no copy of the bindings.
 */
#include "flow/RemapPage.h"
#include "platform/ComponentRegistry.h"

#include <array>

#include "flow/CodeUi.h"
#include "platform/Engine.h"
#include "platform/PreferenceKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/input/ActionRemap.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/PadGlyphs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIPanel.h"
#include "player/ActionKeysText.h"

namespace deeplight {

namespace {

// Indexed by row, like the stored choices: the order here must be the order of the actions in
// RemapChoices, or a row would show one action's name beside another's binding.
constexpr std::array<std::string_view, kRemapActionCount> kLabels{
    "remap/left", "remap/right", "remap/up", "remap/down", "flow/controls.jump",
    "flow/controls.dash", "flow/controls.use", "flow/controls.attack", "flow/controls.pause"};
constexpr const char* kWaitingLabel = "…";
constexpr const char* kNoButton = "—";
constexpr const char* kConflictMark = "! ";
constexpr Color kConflictColor{1.0f, 0.55f, 0.45f, 1.0f};
// lateFrame() tests this key before takeKey() runs, so pressing it ends the wait instead of
// becoming a binding.
constexpr KeyCode kCancelKey = KeyCode::Escape;

// Layout, reference pixels from the canvas centre.
constexpr float kFirstRowY = 340.0f;
// Row i sits at 340 - 74 * i, so the ninth row (i = 8) is at -252, still above the note at -340.
// With a height of 66, neighbouring rows are 8 pixels apart.
constexpr float kRowStepY = 74.0f;
constexpr float kRowH = 66.0f;
constexpr float kFontPx = 34.0f;
constexpr float kLabelX = -420.0f;
constexpr float kKeyX = 80.0f;
constexpr float kPadX = 430.0f;
constexpr Vec2 kBindSize{320.0f, kRowH};
constexpr Vec2 kButtonSize{520.0f, codeui::kRowHeightPx};
constexpr float kEntryX = 750.0f;
constexpr float kEntryY = -70.0f;  // under the other pages' buttons

}  // namespace

void RemapPage::start() { build(); }

std::string RemapPage::text(std::string_view id) const { return localText(engine(), language_, id); }

// Needs the options panel and its parent. The page becomes the panel's sibling, so hiding the
// panel does not hide the page. A set root_ marks the page as built and stops a second call.
void RemapPage::build() {
    SceneObject* options = optionsPanel.get();
    SceneObject* canvas = options ? options->parent() : nullptr;
    if (!canvas || root_.get()) return;
    UIText* entry = nullptr;
    addButton(*options, "PageBindings", {kEntryX, kEntryY}, {400.0f, codeui::kRowHeightPx}, object(), "openRemap", {},
              &entry)
        .selectionOrder = 10;
    entry_ = entry;
    SceneObject& root = addFillObject(*canvas, "RemapPage");
    root.setActive(false);  // before its panel exists: an opening panel takes the selection
    root_ = &root;
    title_ = &addText(root, "Title", {0.5f, 0.5f}, {0.0f, 450.0f}, {1400.0f, 90.0f}, TextAlignment::MiddleCenter, 52.0f);
    // Centred over the two button columns: 80 + 175 = 255, halfway between the key column at 80
    // and the pad column at 430.
    header_ = &addText(root, "Header", {0.5f, 0.5f}, {kKeyX + 175.0f, kFirstRowY + 62.0f}, {700.0f, 50.0f},
                       TextAlignment::MiddleCenter, 28.0f);
    header_->color = codeui::kNoteColor;
    SceneObject& first = buildRows(root);
    note_ = &addText(root, "Note", {0.5f, 0.5f}, {0.0f, -340.0f}, {1500.0f, 60.0f}, TextAlignment::MiddleCenter, 30.0f);
    note_->color = codeui::kNoteColor;
    UIText* reset = nullptr;
    UIText* back = nullptr;
    addButton(root, "Reset", {-280.0f, -430.0f}, kButtonSize, object(), "resetBindings", {}, &reset).selectionOrder = 50;
    auto& backButton = addButton(root, "Back", {280.0f, -430.0f}, kButtonSize, object(), "closeRemap", {}, &back);
    backButton.selectionOrder = 51;
    reset_ = reset;
    back_ = back;
    auto& panel = root.addComponent<UIPanel>();
    panel.cancel = &backButton.object();
    panel.firstSelected.push_back(&first);
    if (const SceneObject* look = buttonLook.get()) {
        // Runs after the buttons exist, since it restyles what is already under the root. The
        // entry button lies on the options panel, outside that root, and is therefore found by
        // name and styled separately.
        copyButtonLookUnder(*look, root);
        if (SceneObject* entryButton = options->findChild("PageBindings")) copyButtonLook(*look, *entryButton);
    }
    refresh();
}

// Each button carries its row number i as the argument for bindKey() or bindPad(), and rows_ is
// filled in the same order, so i addresses the same action everywhere.
SceneObject& RemapPage::buildRows(SceneObject& root) {
    SceneObject* first = nullptr;
    for (int i = 0; i < kRemapActionCount; ++i) {
        const float y = kFirstRowY - kRowStepY * static_cast<float>(i);
        Row row;
        row.label = &addText(root, "Label" + std::to_string(i), {0.5f, 0.5f}, {kLabelX, y}, {560.0f, kRowH},
                             TextAlignment::MiddleLeft, kFontPx);
        UIText* key = nullptr;
        UIText* pad = nullptr;
        auto& keyButton = addButton(root, "Key" + std::to_string(i), {kKeyX, y}, kBindSize, object(), "bindKey", i, &key);
        auto& padButton = addButton(root, "Pad" + std::to_string(i), {kPadX, y}, kBindSize, object(), "bindPad", i, &pad);
        key->fontSize = kFontPx;
        pad->fontSize = kFontPx;
        // Key and pad alternate in the selection order: row 3 gets 6 and 7, the last row 16 and
        // 17, which stays below Reset at 50 and Back at 51.
        keyButton.selectionOrder = 2 * i;
        padButton.selectionOrder = 2 * i + 1;
        if (!first) first = &keyButton.object();
        row.key = key;
        row.pad = pad;
        rows_.push_back(row);
    }
    // Valid only because there is at least one action; with a count of zero, first would still be
    // null.
    return *first;
}

void RemapPage::refresh() {
    const PreferenceStore& prefs = engine().prefs();
    // Must come before the first text() call, which looks words up in language_. Storing it here
    // also ends the language check in lateFrame() until the next change.
    language_ = prefs.getInt(prefkeys::kLanguage);
    if (UIText* t = entry_.get()) t->setText(text("remap/title"));
    if (UIText* t = title_.get()) t->setText(text("remap/title"));
    if (UIText* t = header_.get()) t->setText(text("remap/keyboard") + "                    " + text("remap/pad"));
    if (UIText* t = reset_.get()) t->setText(text("remap/reset"));
    if (UIText* t = back_.get()) t->setText(text("flow/back"));
    const RemapChoices choices = storedRemaps(prefs);
    const PadFamily family = engine().input().padFamily();
    bool anyConflict = false;
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        const Row& row = rows_[static_cast<std::size_t>(i)];
        const RemapChoice& c = choices[static_cast<std::size_t>(i)];
        // Each row is checked against the whole set of choices, so a shared binding marks both
        // rows that use it.
        const bool keyClash = keyConflicts(choices, i);
        const bool padClash = padConflicts(choices, i);
        anyConflict = anyConflict || keyClash || padClash;
        if (UIText* t = row.label.get()) t->setText(text(kLabels[static_cast<std::size_t>(i)]));
        if (UIText* t = row.key.get()) {
            const bool waits = waitingRow_ == i && !waitingPad_;
            // A waiting button shows the ellipsis in place of its binding, without the conflict
            // mark, but keeps the conflict colour.
            t->setText(waits ? kWaitingLabel : (keyClash ? kConflictMark : "") + ActionKeysText::displayKey(c.key));
            t->color = keyClash ? kConflictColor : codeui::kTextColor;
        }
        if (UIText* t = row.pad.get()) {
            const bool waits = waitingRow_ == i && waitingPad_;
            // An action may have no pad button; the dash stands in for it.
            const std::string shown = c.pad ? ActionKeysText::displayPad(*c.pad, family) : kNoButton;
            t->setText(waits ? kWaitingLabel : (padClash ? kConflictMark : "") + shown);
            t->color = padClash ? kConflictColor : codeui::kTextColor;
        }
    }
    // A waiting prompt takes precedence over the conflict note, which takes precedence over the
    // ordinary one. The colour below follows the same order.
    std::string_view noteId = anyConflict ? "remap/conflict" : "remap/note";
    if (waitingRow_ >= 0) noteId = waitingPad_ ? "remap/press_button" : "remap/press_key";
    if (UIText* t = note_.get()) {
        t->setText(text(noteId));
        t->color = anyConflict && waitingRow_ < 0 ? kConflictColor : codeui::kNoteColor;
    }
}

void RemapPage::openRemap() {
    if (SceneObject* options = optionsPanel.get()) options->setActive(false);
    if (SceneObject* root = root_.get()) root->setActive(true);
    // Redrawn on each opening, because the stored bindings or the pad family may have changed
    // while the page was closed, and lateFrame() watches only the language.
    refresh();
}

void RemapPage::closeRemap() {
    // Ends a wait before the page is hidden; otherwise the canvas would keep its navigation held
    // after the page is gone.
    stopWaiting();
    if (SceneObject* root = root_.get()) root->setActive(false);
    if (SceneObject* options = optionsPanel.get()) options->setActive(true);
}

void RemapPage::bindKey(int row) { startWaiting(row, false); }
void RemapPage::bindPad(int row) { startWaiting(row, true); }

void RemapPage::startWaiting(int row, bool pad) {
    // The row later indexes the stored choices, so a number outside the actions is ignored here
    // and no wait begins.
    if (row < 0 || row >= kRemapActionCount) return;
    waitingRow_ = row;
    waitingPad_ = pad;
    // The press that clicked the button (Return, pad A) must not become the binding.
    clickFrame_ = engine().clock().frameCount();
    if (SceneObject* root = root_.get()) {
        if (Canvas* canvas = Canvas::rootOf(*root)) canvas->holdNavigation(true);
    }
    refresh();
}

void RemapPage::stopWaiting() {
    // Does nothing when no row waits, so callers need not check first.
    if (waitingRow_ < 0) return;
    waitingRow_ = -1;
    if (SceneObject* root = root_.get()) {
        if (Canvas* canvas = Canvas::rootOf(*root)) canvas->holdNavigation(false);
    }
    refresh();
}

// Both apply calls read the preferences, so the new choice must already be written there before
// this runs.
void RemapPage::storeAndApply() {
    PreferenceStore& prefs = engine().prefs();
    prefs.flush();
    applyRemaps(engine().input(), prefs);
    applySavedKeyBindings(engine().input(), prefs);
}

void RemapPage::resetBindings() {
    stopWaiting();
    resetRemaps(engine().prefs());
    storeAndApply();
    // Needed even after stopWaiting(), whose own redraw, if it happened, still showed the bindings
    // from before the reset.
    refresh();
}

void RemapPage::lateFrame() {
    if (waitingRow_ < 0) {
        if (engine().prefs().getInt(prefkeys::kLanguage) != language_ && root_.get()) refresh();
        return;
    }
    if (engine().clock().frameCount() == clickFrame_) return;
    const Input& input = engine().input();
    // Checked ahead of both devices, so Escape or a pointer press also cancels a wait for a pad
    // button.
    if (input.pointerPressed() || input.getKeyDown(kCancelKey)) {
        stopWaiting();
        return;
    }
    if (waitingPad_) {
        takePadButton();
    } else {
        takeKey();
    }
}

void RemapPage::takeKey() {
    const std::optional<KeyEvent> event = engine().input().lastKeyEvent();
    // No event, or the release of a key, leaves the row waiting for a later frame.
    if (!event || !event->down) return;
    // A key the game keeps for itself (F3, F11...) is refused: the row keeps waiting.
    if (!storeRemapKey(engine().prefs(), waitingRow_, event->key)) return;
    storeAndApply();
    stopWaiting();
}

// Accepts a button from whichever pad reports one. Slots and buttons are scanned in ascending
// order, so if buttons 2 and 5 of one pad are down in the same frame, 2 is bound.
void RemapPage::takePadButton() {
    const Input& input = engine().input();
    for (int slot = 0; slot < kMaxGamepads; ++slot) {
        const GamepadState& pad = input.gamepad(slot);
        for (int b = 0; b < kGamepadButtonCount; ++b) {
            if (!pad.down.test(static_cast<std::size_t>(b))) continue;
            storeRemapPad(engine().prefs(), waitingRow_, static_cast<GamepadButton>(b));
            storeAndApply();
            stopWaiting();
            // Must leave both loops: stopWaiting() has set waitingRow_ to -1, and another pass
            // could store a button for that row.
            return;
        }
    }
}

void RemapPage::describe(TypeBuilder<RemapPage>& t) {
    // The operation names are the strings build() and buildRows() pass to their buttons; rename
    // both sides together.
    t.field("optionsPanel", &RemapPage::optionsPanel)
        .field("buttonLook", &RemapPage::buttonLook)
        .operation("openRemap", &RemapPage::openRemap)
        .operation("closeRemap", &RemapPage::closeRemap)
        .operation("bindKey", &RemapPage::bindKey)
        .operation("bindPad", &RemapPage::bindPad)
        .operation("resetBindings", &RemapPage::resetBindings);
}

}  // namespace deeplight
