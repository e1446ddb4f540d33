/*
 * Adds an entry button to the pause menu and switches between that menu and the options. start()
 * runs build(), which also gives the options panel its title and Back button; the two buttons
 * reach openOptions() and closeOptions() by operation name. Those methods flip the active flags of
 * the referenced objects, and isOpen() reads the state back from the scene, so no separate open
 * flag has to be kept in step.
 */
#include "flow/PauseOptions.h"
#include "platform/ComponentRegistry.h"

#include "flow/CodeUi.h"
#include "flow/LevelRunTracker.h"
#include "platform/Engine.h"
#include "platform/PreferenceKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIPanel.h"

namespace deeplight {

namespace {

// Layout, reference pixels from the canvas centre: the entry under the pause
// menu's last button, the title and Back where the option pages have theirs.
constexpr Vec2 kEntryAt{0.0f, -130.0f};
constexpr Vec2 kButtonSize{520.0f, codeui::kRowHeightPx};
constexpr float kTitleY = 440.0f;
constexpr Vec2 kBackAt{0.0f, -430.0f};
constexpr int kEntryOrder = 3;  // after Resume, Restart and Main menu

}  // namespace

void PauseOptions::start() { build(); }

void PauseOptions::build() {
    SceneObject* menu = pauseMenu.get();
    SceneObject* page = panel.get();
    // built_ is set only once both references resolve, and then keeps a second call from adding
    // the buttons and title twice.
    if (built_ || !menu || !page) return;
    built_ = true;
    const int language = engine().prefs().getInt(prefkeys::kLanguage);
    const SceneObject* look = buttonLook.get();
    UIText* entry = nullptr;
    addButton(*menu, "Options", kEntryAt, kButtonSize, object(), "openOptions", {}, &entry, look).selectionOrder =
        kEntryOrder;
    entry->setText(localText(engine(), language, "flow/menu.options"));
    addText(*page, "Title", {0.5f, 0.5f}, {0.0f, kTitleY}, {1400.0f, 100.0f}, TextAlignment::MiddleCenter, 56.0f)
        .setText(localText(engine(), language, "flow/menu.options"));
    UIText* backLabel = nullptr;
    UIButton& back = addButton(*page, "Back", kBackAt, kButtonSize, object(), "closeOptions", {}, &backLabel, look);
    back.selectionOrder = 100;
    backLabel->setText(localText(engine(), language, "flow/back"));
    // Cancel on the panel points at the Back button, so leaving that way also goes through
    // closeOptions().
    if (UIPanel* p = page->getComponent<UIPanel>()) p->cancel = &back.object();
}

void PauseOptions::openOptions() {
    if (SceneObject* menu = pauseMenu.get()) menu->setActive(false);
    if (SceneObject* o = options.get()) o->setActive(true);
    // The panel is activated as well as its holder, because an option page hides the panel while
    // it is open.
    if (SceneObject* p = panel.get()) p->setActive(true);
}

void PauseOptions::closeOptions() {
    // An assist turned on mid-level marks the level's record like one on from the start.
    if (LevelRunTracker* tracker = LevelRunTracker::instance.get()) tracker->noteAssists();
    if (SceneObject* o = options.get()) o->setActive(false);
    if (SceneObject* menu = pauseMenu.get()) menu->setActive(true);
}

// False without an options object, and also while one of its parents is inactive.
bool PauseOptions::isOpen() const {
    const SceneObject* o = options.get();
    return o && o->activeInHierarchy();
}

void PauseOptions::describe(TypeBuilder<PauseOptions>& t) {
    // The operation names must match the strings build() gives its buttons.
    t.field("pauseMenu", &PauseOptions::pauseMenu)
        .field("options", &PauseOptions::options)
        .field("panel", &PauseOptions::panel)
        .field("buttonLook", &PauseOptions::buttonLook)
        .operation("openOptions", &PauseOptions::openOptions)
        .operation("closeOptions", &PauseOptions::closeOptions);
}

}  // namespace deeplight
