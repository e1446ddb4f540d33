#pragma once
// The main menu's page for remapping the nine actions of play, opened from
// the options panel: each row shows an action's key (by its name) and pad
// button (with the marks of the connected pad's family); clicking one waits
// for the next key or pad button, which becomes the binding (Escape or a
// pointer press cancels). A key or button two actions share is marked on
// both; "Reset to defaults" brings every default back. Every change is
// stored, flushed and applied to the input at once.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ComponentDecl.h"

namespace deeplight {

class UIText;

class RemapPage : public Component {
public:
    ObjectRef optionsPanel;  ///< the main menu's options panel: gets the page's button, hidden while it is open
    ObjectRef buttonLook;    ///< a button of the menu whose picture and tints the page's buttons take; none: plain

    void start() override;
    void openRemap();        ///< options panel → this page
    void closeRemap();       ///< back to the options panel
    void bindKey(int row);   ///< row `row` waits for a key
    void bindPad(int row);   ///< row `row` waits for a pad button
    void resetBindings();    ///< every action back to its default key and button
    /// The row waiting for a key or button; -1 when none waits (tests).
    int waitingRow() const { return waitingRow_; }

    static void describe(TypeBuilder<RemapPage>& t);

private:
    void lateFrame() override;
    void build();
    /// The nine rows; returns the first row's key button (the page opens on it).
    SceneObject& buildRows(SceneObject& root);
    void refresh();
    void startWaiting(int row, bool pad);
    void stopWaiting();
    void storeAndApply();
    void takeKey();
    void takePadButton();
    std::string text(std::string_view id) const;

    struct Row {
        Ref<UIText> label;
        Ref<UIText> key;
        Ref<UIText> pad;
    };
    std::vector<Row> rows_;
    ObjectRef root_;
    Ref<UIText> entry_;
    Ref<UIText> title_;
    Ref<UIText> header_;
    Ref<UIText> note_;
    Ref<UIText> reset_;
    Ref<UIText> back_;
    int waitingRow_ = -1;
    bool waitingPad_ = false;
    std::uint64_t clickFrame_ = 0;
    int language_ = -1;
};

}  // namespace deeplight
