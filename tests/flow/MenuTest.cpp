// The main menu: its start-up on the stores a player can have, the option
// toggles and their labels in English and Chinese, the panels, the language
// buttons and variants, new game, the community link (from the game's
// settings) and quitting.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

#include "flow/FlowFixture.h"
#include "flow/language.h"
#include "flow/linkDiscord.h"
#include "flow/menu.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/audio/Audio.h"
#include "platform/system/RecordingBackend.h"
#include "platform/ui/UIText.h"

namespace deeplight::test {
namespace {

// Assembles a main menu from bare objects, calls the methods behind its buttons and checks the
// store, the labels, the panels and what the recording backend was asked to do. The first frame
// after buildMenu() runs the menu's start, so whatever start-up should read has to be stored
// before startMenu(). Toggles build on one another within a test, each starting from the state the
// last call left. The CommunityLink tests work differently: they write a settings file and build a
// new engine around it for each text.
constexpr const char* kFullscreenSceneText = "fullscreen?";

class MainMenu : public FlowFixture {
protected:
    MainMenu() : backend(RecordingBackend::install(engine())) {}

    /// Builds the menu's objects; its start runs at the next frame.
    menu& buildMenu() {
        // The references are filled in after the component is added but before a frame runs, so
        // the menu's start already finds them.
        auto& m = make("menu").addComponent<menu>();
        // Hidden from the outset, so the menu has to show it when there is progress. The main
        // panel, in contrast, starts visible.
        m.kontynuujKlawisz = &hidden("continue");
        m.opcje1 = &make("main panel");
        m.opcje2 = &hidden("options panel");
        m.opcje3 = &hidden("credits panel");
        m.opcje4 = &hidden("controls panel");
        m.opcjeMuzyka = &label("sound label", "sound?");
        // Neither "ON" nor "OFF", like the other two label texts, so a label that start-up failed
        // to write stands out.
        m.opcjefullscreen = &label("fullscreen label", kFullscreenSceneText);
        m.opcjeZiarno = &label("grain label", "grain?");
        return m;
    }
    menu& startMenu() {
        menu& m = buildMenu();
        step();
        return m;
    }
    UIText& label(const std::string& name, const std::string& text) {
        auto& t = make(name).addComponent<UIText>();
        t.text = text;
        return t;
    }
    // An empty reference gives "(none)", which makes a comparison fail with a readable text
    // instead of crashing.
    static std::string textOf(const Ref<UIText>& t) { return t.get() ? t.get()->text : "(none)"; }
    float masterVolume() { return engine().audio().masterVolume(); }
    // Reads the object's own flag, not its parents'. An empty reference counts as not shown.
    static bool shown(const ObjectRef& o) { return o.get() && o.get()->activeSelf(); }

    RecordingBackend& backend;
};

TEST_F(MainMenu, FreshStoreGetsTheFirstRunValuesAndStartsWithSoundAndGrainOn) {
    prefs().setInt("language", 1);  // the intro has run
    menu& m = startMenu();
    const std::map<std::string, int> firstRun{
        {"lewel", 0},         {"fx", 1},          {"screen", 0},        {"muzyka", 1},    {"ilebaterii", 0},
        {"ileartefaktow", 0}, {"ilesmierci", 0},  {"ilecheckpointow", 0}, {"ilekomputerow", 0},
        {"iledrzwi", 0},      {"ilekluczy", 0},   {"prolog", 0},        {"ktorylevel", 0},
    };
    for (const auto& [key, value] : firstRun) {
        // The key is checked apart from its value, because an absent key also reads 0 and most
        // first-run values are 0.
        EXPECT_TRUE(prefs().hasKey(key)) << key;
        EXPECT_EQ(prefs().getInt(key), value) << key;
    }
    // First-run set-up leaves these keys absent. They must not turn up in the store as zeros.
    for (const char* untouched : {"literki", "lit1", "lit21", "jump", "dash", "use"}) {
        EXPECT_FALSE(prefs().hasKey(untouched)) << untouched;
    }
    EXPECT_FALSE(prefs().hasUnflushedWrites());
    EXPECT_FALSE(shown(m.kontynuujKlawisz));
    EXPECT_EQ(masterVolume(), 1.0f);
    EXPECT_EQ(textOf(m.opcjeMuzyka), "ON");
    EXPECT_EQ(textOf(m.opcjeZiarno), "ON");
    EXPECT_EQ(textOf(m.opcjefullscreen), "OFF") << "the label says what the window is, not the scene's text";
    EXPECT_EQ(engine().clock().timeScale(), 1.0f);
}

TEST_F(MainMenu, StartUpLabelsFollowTheStoredLanguage) {
    struct Case {
        bool stored;
        int language;
        const char* on;
    };
    // Before the intro has run the language is absent and reads 0: English labels.
    const Case cases[] = {{false, 0, "ON"}, {true, 1, "ON"}, {true, 6, "ON"}, {true, 7, "开"}, {true, 9, "ON"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        if (c.stored) prefs().setInt("language", c.language);
        menu& m = startMenu();
        EXPECT_EQ(textOf(m.opcjeMuzyka), c.on);
        EXPECT_EQ(textOf(m.opcjeZiarno), c.on);
        // Only the menu object goes. The labels of earlier rounds stay in the scene, but each new
        // menu refers to its own, so textOf() reads the right ones.
        scene().remove(m.object());
        step();
    }
}

TEST_F(MainMenu, StoredSoundOffStartsSilentWithTheOffLabel) {
    for (const int language : {1, 7}) {
        // The stored level marks the store as used. On a fresh one, start-up would write "muzyka"
        // as 1 and the silent start could not be seen.
        prefs().setInt("lewel", 0);
        prefs().setInt("muzyka", 0);
        prefs().setInt("language", language);
        menu& m = startMenu();
        EXPECT_EQ(masterVolume(), 0.0f);
        EXPECT_EQ(textOf(m.opcjeMuzyka), language == 7 ? "关" : "OFF");
        scene().remove(m.object());
        step();
    }
}

TEST_F(MainMenu, StoreWithLevelButNoSoundKeyIsNotReinitialisedAndStartsSilent) {
    prefs().setInt("lewel", 5);
    prefs().setInt("ilebaterii", 12);
    // Nothing is pending when the menu starts, so the clean store found at the end shows that the
    // menu flushed the "fx" value it added.
    prefs().flush();
    menu& m = startMenu();
    EXPECT_EQ(prefs().getInt("ilebaterii"), 12);
    EXPECT_FALSE(prefs().hasKey("muzyka"));
    EXPECT_FALSE(prefs().hasKey("screen"));
    // The absent "muzyka" reads 0, which means sound off. Start-up acts on that without writing
    // the key.
    EXPECT_EQ(masterVolume(), 0.0f);
    EXPECT_EQ(textOf(m.opcjeMuzyka), "OFF");
    EXPECT_TRUE(shown(m.kontynuujKlawisz));
    // A missing grain key is created on and made durable.
    EXPECT_EQ(prefs().getInt("fx"), 1);
    EXPECT_FALSE(prefs().hasUnflushedWrites());
    EXPECT_EQ(textOf(m.opcjeZiarno), "ON");
}

TEST_F(MainMenu, SoundToggleDecidesOnTheMasterVolumeAndStoresIt) {
    menu& m = startMenu();
    ASSERT_EQ(masterVolume(), 1.0f);
    m.soundOnOff();
    EXPECT_EQ(masterVolume(), 0.0f);
    EXPECT_EQ(prefs().getInt("muzyka"), 0);
    EXPECT_EQ(textOf(m.opcjeMuzyka), "OFF");
    EXPECT_FALSE(prefs().hasUnflushedWrites());
    // The change reaches the backend as well as the engine's own audio state.
    EXPECT_EQ(backend.masterVolume(), 0.0f);

    // The stored key does not decide: with the volume off, the toggle turns it on.
    prefs().setInt("muzyka", 1);
    // Store and volume disagree at this point: the key says 1, the volume is 0. A toggle that went
    // by the key would switch the sound off; going by the volume, it ends at 1.
    m.soundOnOff();
    EXPECT_EQ(masterVolume(), 1.0f);
    EXPECT_EQ(prefs().getInt("muzyka"), 1);
    EXPECT_EQ(textOf(m.opcjeMuzyka), "ON");
}

TEST_F(MainMenu, ChineseIsPickedUpByTheNextToggleNotByTheLanguageButton) {
    menu& m = startMenu();
    m.jezykChn();
    EXPECT_EQ(prefs().getInt("language"), 7);
    EXPECT_FALSE(prefs().hasUnflushedWrites());
    // The language is stored and flushed, but the labels keep the words they were given at
    // start-up until something rewrites them.
    EXPECT_EQ(textOf(m.opcjeMuzyka), "ON");
    EXPECT_EQ(textOf(m.opcjeZiarno), "ON");
    // Sound is on after a first start, so the first toggle shows the Chinese word for off and the
    // second the one for on.
    m.soundOnOff();
    EXPECT_EQ(textOf(m.opcjeMuzyka), "关");
    m.soundOnOff();
    EXPECT_EQ(textOf(m.opcjeMuzyka), "开");
    m.Ziarno();
    EXPECT_EQ(textOf(m.opcjeZiarno), "关");
    m.FullScreen();  // always in English
    EXPECT_EQ(textOf(m.opcjefullscreen), "ON");
}

TEST_F(MainMenu, GrainToggleFlipsBetweenZeroAndOneAndIgnoresOtherValues) {
    menu& m = startMenu();
    ASSERT_EQ(prefs().getInt("fx"), 1);
    m.Ziarno();
    EXPECT_EQ(prefs().getInt("fx"), 0);
    EXPECT_EQ(textOf(m.opcjeZiarno), "OFF");
    EXPECT_FALSE(prefs().hasUnflushedWrites());
    m.Ziarno();
    EXPECT_EQ(prefs().getInt("fx"), 1);
    EXPECT_EQ(textOf(m.opcjeZiarno), "ON");

    prefs().setInt("fx", 2);  // not written by the game; nothing to toggle
    m.Ziarno();
    EXPECT_EQ(prefs().getInt("fx"), 2);
    // With 2 stored, neither branch of the toggle applies. Value and label stay as they were, and
    // the write still pending is the test's own.
    EXPECT_EQ(textOf(m.opcjeZiarno), "ON");
    EXPECT_TRUE(prefs().hasUnflushedWrites());  // the toggle did not flush
}

TEST_F(MainMenu, FullscreenToggleStoresWhatTheDisplayReports) {
    menu& m = startMenu();
    m.FullScreen();
    EXPECT_TRUE(backend.isFullscreen());
    EXPECT_EQ(prefs().getInt("screen"), 1);
    EXPECT_EQ(textOf(m.opcjefullscreen), "ON");
    m.FullScreen();
    EXPECT_EQ(prefs().getInt("screen"), 0);
    EXPECT_EQ(textOf(m.opcjefullscreen), "OFF");
    EXPECT_EQ(prefs().getInt("fx"), 1);  // the grain is a different option

    backend.setFullscreenSupported(false);
    m.FullScreen();
    // The request for full screen is made and recorded, but the display does not follow it. The
    // stored value and the label come from the state read back afterwards, so both still say
    // windowed.
    EXPECT_EQ(backend.fullscreenRequests().back(), true);
    EXPECT_EQ(prefs().getInt("screen"), 0);
    EXPECT_EQ(textOf(m.opcjefullscreen), "OFF");
    EXPECT_FALSE(prefs().hasUnflushedWrites());
}

TEST_F(MainMenu, PanelsAlwaysReturnToTheMainPanel) {
    menu& m = startMenu();
    // Gives one character per panel, so a single comparison covers all four: "-2--" means that the
    // options are visible and the other three are hidden.
    auto panels = [&] {
        return std::string(shown(m.opcje1) ? "1" : "-") + (shown(m.opcje2) ? "2" : "-") + (shown(m.opcje3) ? "3" : "-") +
               (shown(m.opcje4) ? "4" : "-");
    };
    m.opcje();
    EXPECT_EQ(panels(), "-2--");
    // Opening the credits straight from the options has to hide the options, not only the main
    // panel.
    m.credits();
    EXPECT_EQ(panels(), "--3-");
    m.backToMenu();  // from the credits: the main panel, not the options it came from
    EXPECT_EQ(panels(), "1---");
    m.opcje();
    m.sterowanie();
    EXPECT_EQ(panels(), "---4");
    m.backToMenu();
    EXPECT_EQ(panels(), "1---");
}

TEST_F(MainMenu, LanguageButtonsStoreTheirNumberAndVariantsSwitchFromTheNextFrame) {
    menu& m = startMenu();
    auto& variants = make("title").addComponent<language>();
    std::array<SceneObject*, 9> objects{};
    // The order matters: index i belongs to the stored number i + 1, so the Chinese variant at
    // index 6 answers to 7. The list of buttons below keeps the same order.
    const std::array<ObjectRef*, 9> fields{&variants.langen,  &variants.langpl, &variants.langRU,
                                           &variants.langPOR, &variants.langFR, &variants.langIT,
                                           &variants.langCHN, &variants.langJP, &variants.langKOR};
    for (int i = 0; i < 9; ++i) {
        // New objects are active, so all nine variants start out visible. The first round
        // therefore also proves that the other eight get hidden.
        objects[i] = &make("variant " + std::to_string(i + 1));
        *fields[i] = objects[i];
    }
    step();
    const std::array<void (menu::*)(), 9> buttons{&menu::jezykEn,  &menu::jezykPl, &menu::jezykRu,
                                                  &menu::jezykPor, &menu::jezykFr, &menu::jezykIt,
                                                  &menu::jezykChn, &menu::jezykJp, &menu::jezykKor};
    for (int i = 0; i < 9; ++i) {
        (m.*buttons[i])();
        EXPECT_EQ(prefs().getInt("language"), i + 1);
        EXPECT_FALSE(prefs().hasUnflushedWrites());
        // The button only stores the number. The variants look at the store on their own in the
        // next frame, without a call from the menu.
        step();
        // Checks all nine variants after each button, so one left visible from an earlier language
        // is caught.
        for (int j = 0; j < 9; ++j) EXPECT_EQ(objects[j]->activeSelf(), i == j) << i << " " << j;
    }
    // A value outside 1 … 9 leaves the variants as they are.
    prefs().setInt("language", 0);
    step();
    // The last button stored 9, so variant 9, at index 8, is the one that stays visible.
    EXPECT_TRUE(objects[8]->activeSelf());
    EXPECT_FALSE(objects[0]->activeSelf());
}

TEST_F(MainMenu, NewGameResetsProgressAndOpensTheForeword) {
    // The foreword needs a registered scene, or the change at the end of the test would have
    // nothing to open.
    addEmptyScenes({"wstepniak"});
    prefs().setInt("lewel", 40);
    prefs().setInt("lit3", 1);
    prefs().setInt("ilekomputerow", 9);
    menu& m = startMenu();
    // Starts the new game without a question, even with level 40 stored; asking is left to
    // askNewGame().
    m.nowaGra();
    EXPECT_EQ(prefs().getInt("lewel"), 0);
    EXPECT_EQ(prefs().getInt("lit3"), 0);
    // A new game clears the level and the lit3 entry but keeps this counter.
    EXPECT_EQ(prefs().getInt("ilekomputerow"), 9);
    EXPECT_FALSE(prefs().hasUnflushedWrites());
    // The store is already reset and flushed when nowaGra() returns. The scene itself changes in
    // the next frame.
    step();
    EXPECT_EQ(engine().scenes().activeName(), "wstepniak");
}

TEST_F(MainMenu, QuitAndCommunityLinkReachTheSystem) {
    menu& m = startMenu();
    auto& chat = make("chat").addComponent<linkDiscord>();
    chat.link = "https://example.com/invite";
    chat.linkuj();
    EXPECT_EQ(backend.linksOpened(), std::vector<std::string>{"https://example.com/invite"});
    chat.link = "file:///etc/passwd";  // refused at the border
    chat.linkuj();
    // Still the one link from before, so the second call opened nothing.
    EXPECT_EQ(backend.linksOpened().size(), 1u);
    m.exit();
    EXPECT_EQ(backend.quitCalls(), 1);
}

/// The community button in an engine whose content folder holds `settingsText` as settings.json.
class CommunityLink : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir_ = std::filesystem::temp_directory_path() / ("deeplight_link_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // The engine goes first, so that it is no longer there when its content folder is deleted.
        engine_.reset();
        std::filesystem::remove_all(dir_);
    }
    // Builds a fresh engine on each call, so the returned button is valid only until the next call
    // or TearDown(). backend_ is replaced along with it.
    linkDiscord& button(const char* settingsText) {
        // Written before the engine is built. The temporary stream closes at the end of this
        // statement, so the text is complete on disk by then; nullptr writes no file.
        if (settingsText) std::ofstream(dir_ / "settings.json") << settingsText;
        EngineConfig config;
        config.contentDir = dir_.string();
        config.echoLog = false;
        // Destroys the previous engine before the next is constructed, so two never exist at once.
        engine_.reset();
        engine_ = std::make_unique<Engine>(config);
        backend_ = &RecordingBackend::install(*engine_);
        // An empty scene that reports success. Without an open scene there would be no
        // activeScene() to put the button in.
        engine_->scenes().registerScene("menu", [](Scene&, std::string&) { return true; });
        engine_->scenes().openNow("menu");
        return engine_->activeScene()->createObject("chat").addComponent<linkDiscord>();
    }

    std::filesystem::path dir_;
    std::unique_ptr<Engine> engine_;
    RecordingBackend* backend_ = nullptr;
};

TEST_F(CommunityLink, ComesFromTheGameSettingsUnlessTheButtonSetsItsOwn) {
    linkDiscord& chat = button(R"({"communityLink": "https://chat.example.org/deeplight"})");
    chat.linkuj();
    // The button's own link takes precedence from now on. The first call had none and used the
    // setting.
    chat.link = "https://example.com/elsewhere";
    chat.linkuj();
    EXPECT_EQ(backend_->linksOpened(),
              (std::vector<std::string>{"https://chat.example.org/deeplight", "https://example.com/elsewhere"}));
}

TEST_F(CommunityLink, AMissingRefusedOrDamagedSettingOpensNothingAndSaysWhy) {
    struct Case {
        const char* settings;  // nullptr: no file
        const char* logged;
    };
    // A missing file and a file without the key log the same message. Plain http is refused, and
    // so is an https link with a command behind it, which shows that the right prefix alone is not
    // enough. A number in place of a string gets a message of its own.
    const Case cases[] = {
        {nullptr, "sets no \"communityLink\""},
        {R"({"other": "x"})", "sets no \"communityLink\""},
        {R"({"communityLink": "http://chat.example.org"})", "refused"},
        {R"({"communityLink": "https://x.example.org; rm -rf ~"})", "refused"},
        {R"({"communityLink": 42})", "\"communityLink\" must be a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings ? c.settings : "(no file)");
        // A row with text would overwrite the old file anyway. The removal is what makes "no file"
        // true for a row with nullptr, wherever it stands in the table.
        std::filesystem::remove(dir_ / "settings.json");
        button(c.settings).linkuj();
        // Each row has its own engine, backend and log, so no link or message can come from an
        // earlier row.
        EXPECT_TRUE(backend_->linksOpened().empty());
        EXPECT_TRUE(engine_->log().contains(c.logged));
    }
}

}  // namespace
}  // namespace deeplight::test

namespace deeplight::test {
namespace {

TEST_F(MainMenu, TheFullscreenLabelSaysWhatTheWindowIsFromTheStart) {
    // Set before the menu starts, so the label has to come from the window's state. The store is
    // empty here and would say windowed.
    backend.setFullscreen(true);  // started full screen from the stored "screen"
    menu& m = startMenu();
    EXPECT_EQ(textOf(m.opcjefullscreen), "ON");
    m.FullScreen();
    EXPECT_EQ(textOf(m.opcjefullscreen), "OFF");
}

TEST_F(MainMenu, NewGameAsksOnlyWhenThereIsProgressToLose) {
    addEmptyScenes({"wstepniak", "fresh menu"});
    struct Case {
        int level;  // -1: none stored
        bool asks;
    };
    for (const Case c : {Case{-1, false}, Case{0, false}, Case{3, true}}) {
        SCOPED_TRACE(c.level);
        // Reopening gives each row an empty scene, and it leaves the foreword that the row before
        // may have opened.
        openNow("fresh menu");
        if (c.level >= 0) prefs().setInt("lewel", c.level);
        menu& m = startMenu();
        // Assigned after the menu has started, which is early enough because it is needed only
        // once askNewGame() runs.
        m.newGameConfirm = &hidden("question");
        // Written again in each row, since the rows that do not ask reset it to 0.
        prefs().setInt("lit3", 1);
        m.askNewGame();
        EXPECT_EQ(shown(m.newGameConfirm), c.asks);
        EXPECT_EQ(prefs().getInt("lit3"), c.asks ? 1 : 0) << "asking writes nothing; not asking is the new game";
        step();  // the foreword opens when there was no question
        EXPECT_EQ(engine().scenes().activeName(), c.asks ? "fresh menu" : "wstepniak");
    }
}

TEST_F(MainMenu, TheCommunityButtonSaysSoWhenTheLinkCannotBeOpened) {
    struct Case {
        const char* link;
        bool browser;
        bool told;
    };
    // Two different failures lead to the same notice: a valid link with no browser to open it, and
    // a refused link although a browser is there.
    const Case cases[] = {
        {"https://example.com/invite", true, false},
        {"https://example.com/invite", false, true},
        {"http://example.com/invite", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.link) + (c.browser ? "" : ", no browser"));
        // Set in each row because the backend keeps the setting; the third row needs the browser
        // that the second took away.
        backend.setBrowserAvailable(c.browser);
        auto& chat = make("chat").addComponent<linkDiscord>();
        chat.link = c.link;
        chat.failedNotice = &hidden("failed");
        chat.linkuj();
        step();
        EXPECT_EQ(shown(chat.failedNotice), c.told);
        // Turns the notice's time into frames at 60 a second and adds two to be past the end: a
        // notice of 3 s, for example, would take 182 frames.
        step(static_cast<int>(linkDiscord::kFailedNoticeSec * 60) + 2);
        EXPECT_FALSE(shown(chat.failedNotice)) << "it goes after a while";
    }
}

}  // namespace
}  // namespace deeplight::test
