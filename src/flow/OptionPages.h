#pragma once
// The main menu's further option pages, opened from buttons it adds to the
// options panel: sound and display (music and effects volume, window size,
// vertical sync), assists (game speed, no screen shake, reduced flashing, a
// longer jump buffer) with the speedrun timer, the touch controls' layout,
// and the statistics (the stored counters and every level's records). Each
// row steps its option with "<" and ">" (or a click on its value), stores
// and flushes at once; the front end and the levels read the stored values,
// so a change shows at once and comes back after a restart.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ComponentDecl.h"

namespace deeplight {

struct OptionRange;
class UIText;

class OptionPages : public Component {
public:
    /// Records shown on one statistics page.
    static constexpr int kRecordsPerPage = 8;

    ObjectRef optionsPanel;  ///< the main menu's options panel: gets the page buttons, hidden while a page is open
    ObjectRef buttonLook;    ///< a button of the menu whose picture and tints the pages' buttons take; none: plain
    ObjectRef menuObject;    ///< the menu's object, asked for "FullScreen" by the display page; none: the display is switched here

    void start() override;
    /// Opens page `page` (0 sound and display, 1 assists, 2 touch, 3 statistics).
    void openPage(int page);
    /// Back to the options panel.
    void closePage();
    void stepDown(int row);  ///< one step down of option row `row`
    void stepUp(int row);    ///< one step up of option row `row`
    void recordsPrevious();  ///< the statistics' previous page of records
    void recordsNext();      ///< the statistics' next page of records
    /// The open page, -1 with none (tests, screenshots).
    int openPageIndex() const { return open_; }

    static void describe(TypeBuilder<OptionPages>& t);

private:
    void frame() override;

    struct Row {
        std::string_view labelId;
        const OptionRange* range;
        int page;
        Ref<UIText> label;
        Ref<UIText> value;
    };
    struct Page {
        ObjectRef root;
        std::string_view titleId;
        Ref<UIText> title;
        Ref<UIText> entry;  // its button's label on the options panel
        Ref<UIText> note;
        std::string_view noteId;
        Ref<UIText> back;
    };

    void build();
    void buildPage(int index, SceneObject& canvas);
    void buildRows(int page, SceneObject& root);
    void buildStatistics(SceneObject& root);
    void refreshTexts();
    void refreshValues();
    void refreshStatistics();
    void buildTouchPreview(SceneObject& root);
    void refreshTouchPreview();
    std::string valueText(const Row& row) const;
    std::string text(std::string_view id) const;
    void step(int row, int direction);

    std::vector<Row> rows_;
    ObjectRef firstValue_;  // while a page is built: its first row's value button
    std::vector<Page> pages_;
    std::vector<ObjectRef> touchPreview_;  // one picture per touch control, where it will be
    Ref<UIText> counters_;
    std::vector<Ref<UIText>> recordColumns_;
    Ref<UIText> recordsNote_;
    int recordsPage_ = 0;
    int open_ = -1;
    int language_ = -1;
    bool built_ = false;
};

}  // namespace deeplight
