// Level 1 as shipped: its conversation opens with the level, its terminal is
// read with the use key on the way, counted once, and closes on the next press.
#include <gtest/gtest.h>

#include "dialogue/DialoguePresenter.h"
#include "dialogue/TestMessage_Selection_LEV.h"
#include "dialogue/pokazDialog.h"
#include "game/GameTypes.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/UIText.h"
#include "support/ShippedContent.h"

namespace deeplight {
namespace {

// Drives the shipped level 1 from its opening conversation to its terminal using key input alone.
// The scene must be open before first() is called, because the lookup goes through the active
// scene.
class LevelStory : public test::ShippedContentFixture {
protected:
    LevelStory() : ShippedContentFixture(registerGameTypes) {}
    // Holds the key for one step and releases it for another, so two taps in a row arrive as two
    // separate presses rather than one long hold.
    void tap(KeyCode key) {
        engine->input().setKey(key, true);
        step();
        engine->input().setKey(key, false);
        step();
    }
    // Returns the first match in the scene's component order. The dynamic_cast also accepts
    // classes derived from T, and null means there is no match.
    template <class T>
    T* first() {
        for (Component* c : engine->activeScene()->components()) {
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
        return nullptr;
    }
};

TEST_F(LevelStory, LevelOneOpensWithItsConversationAndItsTerminalIsReadOnce) {
    engine->prefs().setInt("language", 2);
    ASSERT_TRUE(engine->scenes().openNow("level1")) << engine->scenes().lastError();
    step(2);
    auto* box = first<DialoguePresenter>();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isShowing()) << "the level's conversation opens with the level";
    EXPECT_EQ(box->portraitSpeaker(), "Kira");
    EXPECT_EQ(box->expression(), "Sad");
    // Two taps for each of four lines makes 8. The loop stops once the box closes, so no spare Z
    // reaches the level, and a box that stays open fails below instead of hanging.
    for (int i = 0; i < 8 && box->isShowing(); ++i) tap(KeyCode::Z);  // four lines, each completed and closed
    EXPECT_FALSE(box->isShowing());

    auto* terminal = first<pokazDialog>();
    ASSERT_NE(terminal, nullptr);
    SceneObject* screen = terminal->dialog.get();
    ASSERT_NE(screen, nullptr);
    engine->input().setKey(KeyCode::RightArrow, true);
    for (int i = 0; i < 300 && !terminal->pytajnik.get()->activeSelf(); ++i) step();
    // No step follows the release, so it reaches the game in the same step as the Z press below.
    engine->input().setKey(KeyCode::RightArrow, false);
    ASSERT_TRUE(terminal->pytajnik.get()->activeSelf()) << "she reaches the terminal and sees the prompt";
    // Read just before the press, so the checks hold whatever count is already stored: from 0, it
    // must be 1 after opening and still 1 after closing.
    const int before = engine->prefs().getInt("ilekomputerow");
    tap(KeyCode::Z);
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_EQ(engine->prefs().getInt("ilekomputerow"), before + 1);
    for (int i = 0; i < 600; ++i) step();  // the text types out
    const UIText* text = screen->getComponentInChildren<UIText>();
    ASSERT_NE(text, nullptr);
    // rfind with position 0 can match only at the start: it gives 0 when the text begins with the
    // heading and npos otherwise, even if the heading appears later.
    EXPECT_EQ(text->text.rfind("DZIENNIK STACJI", 0), 0u) << text->text;
    tap(KeyCode::Z);
    EXPECT_FALSE(screen->activeSelf()) << "an advance closes the screen";
    EXPECT_EQ(engine->prefs().getInt("ilekomputerow"), before + 1);
}

}  // namespace
}  // namespace deeplight
