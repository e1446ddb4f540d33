// The shipped scene chain: every scene of it loads and runs, its texts agree
// with the text tables in all nine languages, and a headless player goes from
// the intro through a new game, the foreword and the prologue into level 1
// (the Tiled map) with nothing but key presses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "flow/ShippedFlowContent.h"
#include "flow/language.h"
#include "flow/linkDiscord.h"
#include "flow/odlicz60sekund.h"
#include "flow/zarzadca.h"
#include "platform/Engine.h"
#include "platform/GameSettings.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "player/PlayerController.h"

namespace deeplight::test {
namespace {

const std::vector<std::string> kChain{"intro",       "preloader_do_menu", "menu",      "wstepniak", "preloader_uniwersal",
                                      "level_prolog", "level1",           "koncowka1", "koncowka2"};

/// The game as main() builds it, headless, with the menu to fall back to.
class ShippedGame : public ShippedFlowFixture {
protected:
    ShippedGame() {
        engine->scenes().setFallbackScene("menu");
        engine->scenes().addSceneOpenedListener([this](Scene& s) { opened.push_back(s.name()); });
    }

    void runSeconds(double seconds) { step(static_cast<int>(seconds / kFrameSec + 0.5)); }
    /// Runs until the scene opens (true) or `limitSec` passes (false).
    bool runUntil(const std::string& scene, double limitSec) {
        for (int i = 0; i < static_cast<int>(limitSec / kFrameSec); ++i) {
            step();
            if (engine->scenes().activeName() == scene) return true;
        }
        return false;
    }
    void tap(KeyCode key) {
        engine->input().setKey(key, true);
        step();
        engine->input().setKey(key, false);
        step();
    }

    std::vector<std::string> opened;
};

TEST_F(ShippedGame, EverySceneOfTheChainLoadsAndRuns) {
    for (const std::string& name : kChain) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(engine->scenes().hasScene(name));
        engine->log().clear();
        ASSERT_TRUE(engine->scenes().openNow(name)) << engine->scenes().lastError();
        EXPECT_EQ(engine->scenes().activeName(), name) << "a scene that fails to load leaves for the menu";
        step(30);
        for (const std::string& line : engine->log().recent()) ADD_FAILURE() << line;
    }
}

TEST_F(ShippedGame, TheMenusCommunityButtonOpensTheLinkOfTheGameSettings) {
    const std::string link = engine->settings().getString(linkDiscord::kLinkSetting);
    ASSERT_EQ(link.rfind("https://", 0), 0u) << "content/settings.json: \"communityLink\" = \"" << link << "\"";
    ASSERT_TRUE(engine->scenes().openNow("menu")) << engine->scenes().lastError();
    const std::vector<linkDiscord*> buttons = componentsOf<linkDiscord>(*engine->activeScene());
    ASSERT_FALSE(buttons.empty());
    linkDiscord* button = buttons.back();
    EXPECT_EQ(button->link, "") << "the menu scene keeps a copy of the link";
    button->linkuj();
    EXPECT_EQ(backend->linksOpened(), std::vector<std::string>{link});
}

TEST_F(ShippedGame, EveryLanguageVariantMatchesTheTextTable) {
    const auto flowRows = textTableRows({"texts/flow.json"});
    // A level's interface texts are in level.json; its exit's are those of flow.json.
    const auto levelRows = textTableRows({"texts/level.json", "texts/flow.json"});
    int groups = 0;
    for (const std::string& name : kChain) {
        SCOPED_TRACE(name);
        // The prologue's pause menu shows the level interface's texts too.
        const bool isMap = std::filesystem::exists(kShippedContent + "/levels/" + name + ".tmj");
        const auto& rows = isMap || name == "level_prolog" ? levelRows : flowRows;
        ASSERT_TRUE(engine->scenes().openNow(name)) << engine->scenes().lastError();
        for (language* variants : componentsOf<language>(*engine->activeScene())) {
            ++groups;
            const TextRow texts = variantTexts(*variants);
            EXPECT_NE(std::find(rows.begin(), rows.end(), texts), rows.end())
                << "'" << variants->object().name() << "' shows \"" << texts[0]
                << "\" and its translations, which no text table holds";
        }
    }
    EXPECT_GT(groups, 30);
}

TEST_F(ShippedGame, KeysAloneLeadFromTheIntroThroughANewGameToLevelOne) {
    ASSERT_TRUE(engine->scenes().openNow("intro")) << engine->scenes().lastError();
    PreferenceStore& prefs = engine->prefs();
    runSeconds(1.0);
    tap(KeyCode::Space);  // skips the intro
    ASSERT_TRUE(runUntil("preloader_do_menu", 1.0));
    ASSERT_TRUE(runUntil("menu", 5.0));
    step(2);
    EXPECT_EQ(prefs.getInt("lewel"), 0) << "the first start of the menu initialised the store";
    tap(KeyCode::Return);  // "New game" is selected when the menu opens
    ASSERT_TRUE(runUntil("wstepniak", 1.0));
    runSeconds(3.0);
    tap(KeyCode::Space);  // ends the foreword; its fade-out leads on
    ASSERT_TRUE(runUntil("preloader_uniwersal", 3.0));
    ASSERT_TRUE(runUntil("level_prolog", 5.0));

    engine->input().setKey(KeyCode::RightArrow, true);  // she walks to the prologue's exit
    ASSERT_TRUE(runUntil("preloader_uniwersal", 15.0)) << engine->activeScene()->find("Player")->transform().position().x;
    engine->input().setKey(KeyCode::RightArrow, false);
    ASSERT_TRUE(runUntil("level1", 5.0));
    step(2);

    EXPECT_EQ(opened, (std::vector<std::string>{"intro", "preloader_do_menu", "menu", "wstepniak",
                                                "preloader_uniwersal", "level_prolog", "preloader_uniwersal",
                                                "level1"}));
    EXPECT_EQ(prefs.getInt("language"), 1);
    EXPECT_EQ(prefs.getInt("lewel"), 1);
    EXPECT_TRUE(prefs.hasUnflushedWrites()) << "the prologue's exit does not flush";
    for (const char* key : {"ktorylevel", "ilebaterii", "ileartefaktow", "ilesmierci", "ilecheckpointow", "literki",
                            "lit1", "lit21", "screen", "prolog"}) {
        EXPECT_TRUE(prefs.hasKey(key)) << key;
        EXPECT_EQ(prefs.getInt(key), 0) << key;
    }
    EXPECT_EQ(prefs.getInt("muzyka"), 1);
    EXPECT_EQ(prefs.getInt("fx"), 1);
    EXPECT_EQ(engine->audio().masterVolume(), 1.0f);
    SceneObject* her = engine->activeScene()->find("Player");
    ASSERT_NE(her, nullptr);
    EXPECT_EQ(PlayerController::instance.get(), her->getComponent<PlayerController>()) << "level 1's heroine is in play";
    ASSERT_NE(zarzadca::instance.get(), nullptr) << "the level's manager runs";
    ASSERT_NE(zarzadca::instance->menuu.get(), nullptr);
    EXPECT_FALSE(zarzadca::instance->menuu->activeSelf()) << "the level starts unpaused";
    ASSERT_NE(odlicz60sekund::instance.get(), nullptr);
    EXPECT_GT(odlicz60sekund::instance->timeLeft, 59.0f) << "the minute to darkness has just begun";
}

}  // namespace
}  // namespace deeplight::test
