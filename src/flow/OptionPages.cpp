/*
 * Builds the option pages in code beside the existing options panel and runs them. Tables describe
 * the rows, and build() turns them into labels and buttons that call this component's operations
 * with a row or page index. A press goes through step() to the preference store or the display,
 * after which the shown values are read afresh. openPage() and closePage() swap visibility between
 * the options panel and the pages. The statistics page is filled from stored counters and level
 * records.
 */
#include "flow/OptionPages.h"
#include "platform/ComponentRegistry.h"

#include <algorithm>
#include <array>
#include <string>

#include "flow/CodeUi.h"
#include "flow/LevelRecord.h"
#include "flow/Localization.h"
#include "flow/SavedProgress.h"
#include "platform/Engine.h"
#include "platform/OptionSettings.h"
#include "platform/PreferenceKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/input/TouchLayout.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/system/SystemServices.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIPanel.h"

namespace deeplight {

namespace {

// These numbers index pages_, kPageTitles and kPageNotes and are the argument of openPage(), so
// the tables must keep this order.
enum PageIndex : int { kSoundPage = 0, kAssistPage = 1, kTouchPage = 2, kStatisticsPage = 3, kPageCount = 4 };

/// The display page's full-screen row: the "screen" setting, switched the way
/// the options panel's switch does it (the display reports what it did).
constexpr OptionRange kFullscreenRow{prefkeys::kFullscreen, 0, 1, 1, 0, true};

// One row of a page. The range pointer also serves as the row's identity: valueText() and step()
// compare addresses to find rows that need special treatment, so a copy of a range would not be
// recognised.
struct RowTable {
    std::string_view labelId;
    const OptionRange* range;
    int page;
};
// A row's place in this table is the index its buttons pass to stepDown() and stepUp(). Rows of
// one page appear from top to bottom in table order.
constexpr std::array<RowTable, 15> kRows{{
    {"options/music_volume", &options::kMusicVolume, kSoundPage},
    {"options/effects_volume", &options::kEffectsVolume, kSoundPage},
    {"flow/options.fullscreen", &kFullscreenRow, kSoundPage},
    {"options/window_size", &options::kWindowSize, kSoundPage},
    {"options/vsync", &options::kVsync, kSoundPage},
    {"options/game_speed", &options::kGameSpeed, kAssistPage},
    {"options/no_shake", &options::kNoShake, kAssistPage},
    {"options/reduced_flashing", &options::kReducedFlashing, kAssistPage},
    {"options/long_jump_buffer", &options::kLongJumpBuffer, kAssistPage},
    {"options/speedrun_timer", &options::kSpeedrunTimer, kAssistPage},
    {"options/touch_size", &options::kTouchSize, kTouchPage},
    {"options/touch_opacity", &options::kTouchOpacity, kTouchPage},
    {"options/touch_raise", &options::kTouchRaise, kTouchPage},
    {"options/touch_inset", &options::kTouchInset, kTouchPage},
    {"options/touch_left_handed", &options::kTouchLeftHanded, kTouchPage},
}};

constexpr std::array<std::string_view, kPageCount> kPageTitles{
    "options/page.sound_display", "options/page.assists", "options/page.touch", "options/page.statistics"};
constexpr std::array<std::string_view, kPageCount> kPageNotes{"options/sound_note", "options/assists_note",
                                                              "options/touch_note", ""};
constexpr std::string_view kBackId = "flow/back";

// Layout, reference pixels from the canvas centre.
constexpr float kTitleY = 440.0f;
// Rows go down from here by kRowStepY: five rows stand at 300, 200, 100, 0 and -100, above the
// notes at -205 and -300.
constexpr float kFirstRowY = 300.0f;
constexpr float kRowStepY = 100.0f;
constexpr Vec2 kLabelAt{-340.0f, 0.0f};
constexpr Vec2 kLabelSize{720.0f, codeui::kRowHeightPx};
constexpr float kDownX = 130.0f;
constexpr float kValueX = 330.0f;
constexpr float kUpX = 530.0f;
constexpr Vec2 kStepSize{100.0f, codeui::kRowHeightPx};
constexpr Vec2 kValueSize{260.0f, codeui::kRowHeightPx};
constexpr Vec2 kBackAt{0.0f, -430.0f};
constexpr Vec2 kBackSize{520.0f, codeui::kRowHeightPx};
constexpr float kNoteY = -300.0f;
constexpr float kTouchNoteY = -205.0f;
constexpr float kTouchLabelShift = 140.0f;
constexpr Vec2 kNoteSize{1500.0f, 110.0f};
constexpr float kNoteFontPx = 28.0f;
constexpr float kEntryX = 750.0f;
constexpr float kEntryFirstY = 330.0f;
constexpr Vec2 kEntrySize{400.0f, codeui::kRowHeightPx};
constexpr const char* kDownLabel = "<";
constexpr const char* kUpLabel = ">";
constexpr const char* kAssistMark = " *";

// A range of exactly 0 to 1 is shown as an on/off label instead of a number.
bool isSwitch(const OptionRange& range) { return range.minValue == 0 && range.maxValue == 1; }

std::string percentText(int value) { return std::to_string(value) + " %"; }

}  // namespace

void OptionPages::start() { build(); }

// Needs an options panel with a parent, since the pages become its siblings and must stay visible
// when the panel is switched off. Without one nothing is built and built_ stays false, which also
// keeps frame() idle. A repeated call changes nothing, as it would otherwise create each page
// twice.
void OptionPages::build() {
    SceneObject* options = optionsPanel.get();
    SceneObject* canvas = options ? options->parent() : nullptr;
    if (!canvas || built_) return;
    built_ = true;
    // The rows have to exist before the pages, because buildRows() walks through this list and
    // fills in the label and value of each.
    for (const RowTable& r : kRows) rows_.push_back({r.labelId, r.range, r.page, {}, {}});
    // Sized in full before the loop: buildPage() holds a reference to its entry, and growing the
    // vector later could move the entries.
    pages_.resize(kPageCount);
    for (int i = 0; i < kPageCount; ++i) {
        UIText* entry = nullptr;
        // The entry buttons stand in a column at 330, 230, 130 and 30, and each passes its own
        // page index to openPage().
        auto& button = addButton(*options, "Page" + std::to_string(i),
                                 {kEntryX, kEntryFirstY - kRowStepY * static_cast<float>(i)}, kEntrySize, object(),
                                 "openPage", i, &entry);
        button.selectionOrder = i;
        pages_[static_cast<std::size_t>(i)].entry = entry;
        buildPage(i, *canvas);
    }
    // The look is copied only after the loop above, when the entry buttons and the buttons under
    // each page root exist to receive it. Without a model object the buttons keep the look they
    // were built with.
    if (const SceneObject* look = buttonLook.get()) {
        for (int i = 0; i < kPageCount; ++i) {
            if (SceneObject* entry = options->findChild("Page" + std::to_string(i))) copyButtonLook(*look, *entry);
            if (SceneObject* root = pages_[static_cast<std::size_t>(i)].root.get()) copyButtonLookUnder(*look, *root);
        }
    }
    // Titles, row labels and values were created without words; this call fills them in the
    // current language.
    refreshTexts();
}

// Builds one page under its own root, switched off until openPage() shows it. The title and note
// ids are kept in the page so that refreshTexts() can write them again in another language.
void OptionPages::buildPage(int index, SceneObject& canvas) {
    Page& page = pages_[static_cast<std::size_t>(index)];
    SceneObject& root = addFillObject(canvas, "OptionPage" + std::to_string(index));
    // Off before its panel exists: an opening panel would take the menu's selection.
    root.setActive(false);
    page.root = &root;
    page.titleId = kPageTitles[static_cast<std::size_t>(index)];
    page.noteId = kPageNotes[static_cast<std::size_t>(index)];
    page.title = &addText(root, "Title", {0.5f, 0.5f}, {0.0f, kTitleY}, {1400.0f, 100.0f}, TextAlignment::MiddleCenter,
                          56.0f);
    // The statistics page has an empty note id and gets no note here; buildStatistics() makes its
    // own, which changes with the records.
    if (!page.noteId.empty()) {
        // The touch page keeps the bottom corners free for its preview of the controls.
        const float noteY = index == kTouchPage ? kTouchNoteY : kNoteY;
        UIText& note = addText(root, "Note", {0.5f, 0.5f}, {0.0f, noteY}, kNoteSize, TextAlignment::MiddleCenter,
                               kNoteFontPx);
        note.color = codeui::kNoteColor;
        page.note = &note;
    }
    auto& panel = root.addComponent<UIPanel>();
    if (index == kStatisticsPage) {
        buildStatistics(root);
    } else {
        buildRows(index, root);
    }
    if (index == kTouchPage) buildTouchPreview(root);
    UIText* backLabel = nullptr;
    auto& back = addButton(root, "Back", kBackAt, kBackSize, object(), "closePage", {}, &backLabel);
    // Higher than any row button: five rows of three buttons use 0 to 14. On the statistics page
    // it falls between Previous at 99 and Next at 101.
    back.selectionOrder = 100;
    page.back = backLabel;
    // Cancelling the panel leads to the same button as choosing Back, so both ways out run
    // closePage().
    panel.cancel = &back.object();
    // Option pages open on their first value; the statistics, which has none, on Back.
    if (SceneObject* first = firstValue_.get(); first && index != kStatisticsPage) {
        panel.firstSelected.push_back(first);
    } else {
        panel.firstSelected.push_back(&back.object());
    }
    // Cleared so that the next page cannot take over a button of this one.
    firstValue_ = ObjectRef();
}

// Creates the lines of one page. The loop runs over the rows of all pages to keep the index
// global: game speed is the first row of the assist page, yet its buttons pass 5, its place in
// rows_.
void OptionPages::buildRows(int page, SceneObject& root) {
    float y = kFirstRowY;
    int order = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        if (row.page != page) continue;
        const int index = static_cast<int>(i);
        SceneObject& line = addFillObject(root, "Row" + std::to_string(index));
        // The touch page's labels start further in, clear of the preview's upper controls.
        const float labelX = kLabelAt.x + (page == kTouchPage ? kTouchLabelShift : 0.0f);
        row.label = &addText(line, "Label", {0.5f, 0.5f}, {labelX, y}, kLabelSize, TextAlignment::MiddleLeft);
        UIText* downLabel = nullptr;
        UIText* value = nullptr;
        UIText* upLabel = nullptr;
        auto& down = addButton(line, "Down", {kDownX, y}, kStepSize, object(), "stepDown", index, &downLabel);
        // The value is a button too and does the same as ">", so a switch or number can be changed
        // without moving to the arrows.
        auto& middle = addButton(line, "Value", {kValueX, y}, kValueSize, object(), "stepUp", index, &value);
        auto& up = addButton(line, "Up", {kUpX, y}, kStepSize, object(), "stepUp", index, &upLabel);
        downLabel->setText(kDownLabel);
        upLabel->setText(kUpLabel);
        down.selectionOrder = order++;
        middle.selectionOrder = order++;
        up.selectionOrder = order++;
        row.value = value;
        // The order count reaches 3 just after the page's first row, whose middle button becomes
        // the first selection.
        if (order == 3) firstValue_ = &middle.object();
        // Reached only for rows of this page; those skipped above leave no gap.
        y -= kRowStepY;
    }
}

// Creates the empty texts of the statistics page, which refreshStatistics() fills. Each record
// column is one text with a line per level, so the columns line up only while they have the same
// font size, top edge and number of lines.
void OptionPages::buildStatistics(SceneObject& root) {
    counters_ = &addText(root, "Counters", {0.5f, 0.5f}, {-570.0f, 60.0f}, {560.0f, 560.0f}, TextAlignment::UpperLeft);
    // Left edges and widths of the level, best time, deaths and darkness columns.
    constexpr std::array<float, 4> kColumnX{-190.0f, 130.0f, 460.0f, 660.0f};
    constexpr std::array<float, 4> kColumnW{300.0f, 310.0f, 180.0f, 280.0f};
    for (std::size_t c = 0; c < kColumnX.size(); ++c) {
        recordColumns_.push_back(&addText(root, "Records" + std::to_string(c), {0.5f, 0.5f},
                                          {kColumnX[c] + kColumnW[c] * 0.5f, 60.0f}, {kColumnW[c], 560.0f},
                                          TextAlignment::UpperLeft, 34.0f));
    }
    recordsNote_ = &addText(root, "RecordsNote", {0.5f, 0.5f}, {0.0f, kNoteY}, kNoteSize, TextAlignment::MiddleCenter,
                            kNoteFontPx);
    UIText* previousLabel = nullptr;
    UIText* nextLabel = nullptr;
    auto& previous =
        addButton(root, "Previous", {-420.0f, kBackAt.y}, kStepSize, object(), "recordsPrevious", {}, &previousLabel);
    auto& next = addButton(root, "Next", {420.0f, kBackAt.y}, kStepSize, object(), "recordsNext", {}, &nextLabel);
    // Selection goes Previous, Back, Next, the same order as their places at -420, 0 and 420.
    previous.selectionOrder = 99;
    next.selectionOrder = 101;
    previousLabel->setText(kDownLabel);
    nextLabel->setText(kUpLabel);
}

// Makes one image for each default touch button, with its sprite but no place yet. The order
// matters: refreshTouchPreview() matches images to arranged buttons by index.
void OptionPages::buildTouchPreview(SceneObject& root) {
    for (const TouchButton& b : defaultTouchButtons()) {
        SceneObject& o = root.scene().createObject("Touch" + std::string(b.sprite), &root);
        o.addComponent<UIRect>();
        o.addComponent<UIImage>().sprite = SpriteId{std::string(b.sprite)};
        touchPreview_.push_back(&o);
    }
}

void OptionPages::refreshTouchPreview() {
    // As the front end draws them at rest: the picture's pixels, y down, into the canvas's, y up.
    constexpr float kPictureH = 1080.0f;
    constexpr float kIdleOpacity = 0.55f;
    // Taken from the store each time, so the preview follows a step as soon as it has been
    // written.
    const TouchArrangement arrangement = storedTouchArrangement(engine().prefs());
    const TouchButtons buttons = arrangeTouchButtons(arrangement);
    for (std::size_t i = 0; i < touchPreview_.size() && i < buttons.size(); ++i) {
        SceneObject* o = touchPreview_[i].get();
        if (!o) continue;
        // The y axis is turned over: a button 900 down from the top lies 1080 - 900 = 180 above
        // the bottom. Width and height are twice the radius.
        const TouchButton& b = buttons[i];
        o->getComponent<UIRect>()->place({0.0f, 0.0f}, {b.center.x, kPictureH - b.center.y},
                                         {2.0f * b.radiusPx, 2.0f * b.radiusPx});
        // The player's opacity setting scales the idle opacity: a factor of 0.5 gives 0.275.
        o->getComponent<UIImage>()->color = {1.0f, 1.0f, 1.0f, kIdleOpacity * arrangement.opacity};
    }
}

std::string OptionPages::text(std::string_view id) const { return localText(engine(), language_, id); }

// Rewrites all texts for the stored language. language_ has to be set first because text() and
// valueText() read it; frame() and openPage() compare it with the store to notice a change. Values
// and statistics follow, as they contain words too.
void OptionPages::refreshTexts() {
    language_ = engine().prefs().getInt(prefkeys::kLanguage);
    for (Page& page : pages_) {
        if (UIText* t = page.title.get()) t->setText(text(page.titleId));
        if (UIText* t = page.entry.get()) t->setText(text(page.titleId));
        if (UIText* t = page.note.get()) t->setText(text(page.noteId));
        if (UIText* t = page.back.get()) t->setText(text(kBackId));
    }
    for (Row& row : rows_) {
        if (UIText* t = row.label.get()) t->setText(text(row.labelId));
    }
    refreshValues();
    refreshStatistics();
}

// Turns a row's setting into its label. The special rows are tested by address before the general
// forms.
std::string OptionPages::valueText(const Row& row) const {
    const OptionRange& range = *row.range;
    // Asks the display for its real state. This must precede the switch test, which the row would
    // also pass and which would show the stored number instead.
    if (&range == &kFullscreenRow) return std::string(optionLabel(engine().system().isFullscreen(), language_));
    const int value = optionValue(engine().prefs(), range);
    if (&range == &options::kWindowSize) {
        // The window size setting is an index into the size table, not a width or height.
        const auto& size = options::kWindowSizes[static_cast<std::size_t>(value)];
        return std::to_string(size.width) + " × " + std::to_string(size.height);
    }
    if (isSwitch(range)) return std::string(optionLabel(value != 0, language_));
    // These two are offsets, so 20 reads "+20"; what remains is a percentage, "20 %".
    if (&range == &options::kTouchRaise || &range == &options::kTouchInset) return "+" + std::to_string(value);
    return percentText(value);
}

// Rewrites every value and not just the one stepped, and redraws the touch preview, which depends
// on several rows at once.
void OptionPages::refreshValues() {
    for (Row& row : rows_) {
        if (UIText* t = row.value.get()) t->setText(valueText(row));
    }
    refreshTouchPreview();
}

namespace {

// Pairs the text id of a counter's label with the preference key of its number.
struct Counter {
    std::string_view id;
    std::string_view key;
};
constexpr std::array<Counter, 5> kCounters{{{"stats/deaths", prefkeys::kDeaths},
                                            {"stats/checkpoints", prefkeys::kCheckpoints},
                                            {"stats/batteries", prefkeys::kBatteries},
                                            {"stats/artefacts", prefkeys::kArtefacts},
                                            {"stats/terminals", prefkeys::kTerminals}}};

/// Every level finished at least once, in level order, the prologue first.
std::vector<std::pair<int, LevelRecord>> finishedLevels(const PreferenceStore& prefs) {
    std::vector<std::pair<int, LevelRecord>> found;
    for (int level = kPrologueLevel; level <= kLastLevel; ++level) {
        const auto scene = levelSceneName(level);
        // A number without a scene name is skipped, so gaps in the numbering do no harm.
        if (!scene) continue;
        LevelRecord record = readRecord(prefs, *scene);
        if (!record.empty()) found.emplace_back(level, record);
    }
    return found;
}

std::string recordCell(const std::optional<int>& value, bool assisted, bool isTime) {
    std::string cell = !value ? "-" : isTime ? formatRunTime(*value) : std::to_string(*value);
    return cell + (assisted ? kAssistMark : "") + "\n";
}

}  // namespace

// Reads counters and records again and writes the current page of them. It can run at any time:
// each text is looked up first, and a text that is gone is passed over.
void OptionPages::refreshStatistics() {
    const PreferenceStore& prefs = engine().prefs();
    if (UIText* t = counters_.get()) {
        std::string lines;
        for (const Counter& c : kCounters) lines += text(c.id) + ": " + std::to_string(prefs.getInt(c.key)) + "\n\n";
        t->setText(lines);
    }
    // The columns are missing until buildStatistics() has run, and the last loop indexes all four
    // of them.
    if (recordColumns_.size() != 4) return;
    std::array<std::string, 4> columns{text("stats/level") + "\n", text("stats/best_time") + "\n",
                                       text("stats/fewest_deaths") + "\n", text("stats/darkness") + "\n"};
    const auto found = finishedLevels(prefs);
    // Division rounded up: one level more than fills a page opens another. With no records there
    // is still one page, which keeps the upper limit of the clamp at 0 or more.
    const int pages = std::max(1, (static_cast<int>(found.size()) + kRecordsPerPage - 1) / kRecordsPerPage);
    // Holds the page number in range for recordsPrevious() and recordsNext(), which step without a
    // check, and also when fewer records are left than before.
    recordsPage_ = std::clamp(recordsPage_, 0, pages - 1);
    const std::size_t first = static_cast<std::size_t>(recordsPage_ * kRecordsPerPage);
    for (std::size_t i = first; i < found.size() && i < first + kRecordsPerPage; ++i) {
        const auto& [level, record] = found[i];
        const bool prologue = level == kPrologueLevel;
        columns[0] += (prologue ? text("stats/prologue") : text("stats/level") + " " + std::to_string(level)) + "\n";
        // The masked bit is passed as a bool, so any value other than 0, such as 4 for darkness,
        // counts as marked.
        columns[1] += recordCell(record.timeMs, record.assisted & kRecordTime, true);
        columns[2] += recordCell(record.deaths, record.assisted & kRecordDeaths, false);
        columns[3] += recordCell(record.darkMs, record.assisted & kRecordDark, true);
    }
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (UIText* t = recordColumns_[c].get()) t->setText(columns[c]);
    }
    if (UIText* t = recordsNote_.get()) {
        const std::string pageOf = std::to_string(recordsPage_ + 1) + " / " + std::to_string(pages);
        // The page number is counted from 1 for display: index 0 of 3 pages reads "1 / 3". Without
        // records only the text saying so appears.
        t->setText(found.empty() ? text("stats/no_records") : text("stats/assisted_note") + "   " + pageOf);
    }
}

void OptionPages::frame() {
    // The language buttons sit on the options panel beside the page buttons: their labels follow at once.
    if (built_ && engine().prefs().getInt(prefkeys::kLanguage) != language_) refreshTexts();
}

// Brings the texts up to date while the page is still hidden, then swaps it for the options panel.
// An index outside the pages, including any index before build(), is ignored, so the options panel
// cannot vanish with nothing in its place.
void OptionPages::openPage(int page) {
    if (page < 0 || page >= static_cast<int>(pages_.size())) return;
    // Catches a language change that frame() has not handled yet.
    if (engine().prefs().getInt(prefkeys::kLanguage) != language_) refreshTexts();
    refreshValues();
    if (page == kStatisticsPage) refreshStatistics();
    if (SceneObject* options = optionsPanel.get()) options->setActive(false);
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        // The same pass shows the wanted page and hides the others, so two pages are never left
        // open together.
        if (SceneObject* root = pages_[i].root.get()) root->setActive(static_cast<int>(i) == page);
    }
    open_ = page;
}

// Hides all pages, whichever was open, and only then brings back the options panel. The value -1
// stands for no open page.
void OptionPages::closePage() {
    for (Page& page : pages_) {
        if (SceneObject* root = page.root.get()) root->setActive(false);
    }
    if (SceneObject* options = optionsPanel.get()) options->setActive(true);
    open_ = -1;
}

// Changes one setting by one step; the index is the row's place in kRows. The direction has no
// effect on the full-screen row, which is simply switched over by either arrow.
void OptionPages::step(int row, int direction) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    PreferenceStore& prefs = engine().prefs();
    const OptionRange* range = rows_[static_cast<std::size_t>(row)].range;
    // If there is no menu object, or it does not carry out the operation, the display is switched
    // directly and this method writes no setting itself.
    if (range == &kFullscreenRow) {
        // The menu's own switch stores "screen" and keeps the options panel's label right.
        if (SceneObject* m = menuObject.get(); !m || !m->ask("FullScreen")) engine().system().setFullscreen(!engine().system().isFullscreen());
    } else {
        stepOption(prefs, *range, direction);
        // Flushed after each press, so a change does not depend on the page being closed properly.
        prefs.flush();
    }
    // Reads back what was actually stored or done, so a step that had no effect leaves the label
    // unchanged.
    refreshValues();
}

void OptionPages::stepDown(int row) { step(row, -1); }
void OptionPages::stepUp(int row) { step(row, +1); }

// May take the number to -1 for a moment; the refresh brings it back to 0 before it is used.
void OptionPages::recordsPrevious() {
    --recordsPage_;
    refreshStatistics();
}

void OptionPages::recordsNext() {
    ++recordsPage_;
    refreshStatistics();
}

// The buttons built above name these operations as strings, so a renamed operation must be renamed
// in its addButton() calls too. The compiler does not notice a mismatch.
void OptionPages::describe(TypeBuilder<OptionPages>& t) {
    t.field("optionsPanel", &OptionPages::optionsPanel)
        .field("menuObject", &OptionPages::menuObject)
        .field("buttonLook", &OptionPages::buttonLook)
        .operation("openPage", &OptionPages::openPage)
        .operation("closePage", &OptionPages::closePage)
        .operation("stepDown", &OptionPages::stepDown)
        .operation("stepUp", &OptionPages::stepUp)
        .operation("recordsPrevious", &OptionPages::recordsPrevious)
        .operation("recordsNext", &OptionPages::recordsNext);
}

}  // namespace deeplight
