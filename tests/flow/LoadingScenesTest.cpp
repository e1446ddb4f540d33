// The loading scenes and the small components of the level chain: which
// scene opens, after how long on the virtual clock, and that real-time waits
// run on while the game is paused.
#include <gtest/gtest.h>

#include "flow/LoadingBar.h"
#include "flow/loader_leveli.h"
#include "flow/menuglowne_kontynuuj.h"
#include "flow/preloaderLoader.h"
#include "flow/wyjscieZ30levelu.h"
#include "platform/Scene.h"
#include "platform/system/RecordingBackend.h"
#include "platform/ui/UIImage.h"
#include "flow/FlowFixture.h"

namespace deeplight::test {
namespace {

// Sets up the two loading scenes, each with nothing but its loader component, and empty scenes for
// the loaders to open. A test writes the stored level, opens a scene, takes a start time from
// startFrame() and compares it with the time at which runUntilOpened() saw the next scene. The
// store, the clock and the list of scenes are shared by all steps of a test, so what one step
// writes is what the following ones read.
class LoadingScenes : public FlowFixture {
protected:
    LoadingScenes() {
        addScene("preloader_uniwersal", [this](Scene& s) {
            addTo<loader_leveli>(s, "loader").nazwaSceny = "scene default";
        });
        addScene("preloader_do_menu", [this](Scene& s) { addTo<preloaderLoader>(s, "loader").nazwaSceny = "menu"; });
        // Of the levels stored in the tests below, 57 has no scene in this list, and the loader is
        // expected to open its nazwaSceny for it.
        addEmptyScenes({"level_prolog", "level1", "level12", "level31", "level100", "scene default", "menu"});
    }
};

TEST_F(LoadingScenes, UniversalLoaderOpensTheSceneOfTheStoredLevelAfterFourSeconds) {
    struct Case {
        bool stored;
        int lewel;
        const char* opens;
    };
    const Case cases[] = {
        {false, 0, "level_prolog"},  // an empty store reads level 0
        {true, 0, "level_prolog"},   {true, 1, "level1"},           {true, 12, "level12"},
        {true, 31, "level31"},       {true, 100, "level100"},       {true, 101, "scene default"},
        {true, -1, "scene default"}, {true, 5000, "scene default"},
        {true, 57, "scene default"},  // a level the game does not ship yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lewel);
        // No row deletes the key, so the row for an empty store has to come first: after the
        // second row "lewel" stays stored.
        if (c.stored) prefs().setInt("lewel", c.lewel);
        openNow("preloader_uniwersal");
        const double started = startFrame();
        EXPECT_OPENS_AFTER(runUntilOpened(c.opens, 10.0) - started, loader_leveli::kWaitSec);
        EXPECT_EQ(engine().scenes().activeName(), c.opens);
    }
}

TEST_F(LoadingScenes, UniversalLoaderAsksForTheNextLevelsPicturesAsItStarts) {
    RecordingBackend& backend = RecordingBackend::install(engine());
    prefs().setInt("lewel", 12);
    openNow("preloader_uniwersal");
    startFrame();
    // Comparing the whole list shows that a single request was made, on the first frame and not at
    // the end of the wait.
    EXPECT_EQ(backend.preparedScenes(), std::vector<std::string>{"level12"}) << "at once: the wait is the time to decode";
    prefs().setInt("lewel", 57);  // not shipped: the loader opens its default, and asks for nothing
    openNow("preloader_uniwersal");
    startFrame();
    // The backend keeps its list across both openings. One entry is still level12 from before, so
    // level 57 added none.
    EXPECT_EQ(backend.preparedScenes().size(), 1u);
}

TEST_F(LoadingScenes, UniversalLoaderWaitsInRealTimeWhileThePauseHolds) {
    prefs().setInt("lewel", 12);
    openNow("preloader_uniwersal");
    const double started = startFrame();
    // The time scale drops to 0 only after the start frame, so the whole wait passes under the
    // pause. A wait counted in scaled time would never end here.
    engine().clock().setTimeScale(0.0f);
    EXPECT_OPENS_AFTER(runUntilOpened("level12", 10.0) - started, loader_leveli::kWaitSec);
}

TEST_F(LoadingScenes, MenuLoaderRestoresTimeAndOpensTheMenuAfterFourSeconds) {
    engine().clock().setTimeScale(0.0f);  // left by a pause menu's exit to the menu
    openNow("preloader_do_menu");
    const double started = startFrame();
    // One frame is enough: time is restored as the loader starts, not when its wait is over.
    EXPECT_EQ(engine().clock().timeScale(), 1.0f);
    EXPECT_OPENS_AFTER(runUntilOpened("menu", 10.0) - started, preloaderLoader::kWaitSec);
}

TEST_F(LoadingScenes, LeavingLevelThirtyStoresLevelThirtyOneUnflushedAndLoadsAtOnce) {
    addScene("level30", [this](Scene& s) { addTo<wyjscieZ30levelu>(s, "exit 30"); });
    prefs().setInt("lewel", 30);
    // Flushing here leaves nothing pending, so the unflushed write found below can only be the
    // exit's own 31.
    prefs().flush();
    openNow("level30");
    step();
    EXPECT_EQ(prefs().getInt("lewel"), 31);
    EXPECT_TRUE(prefs().hasUnflushedWrites());
    const double loaderStarted = startFrame();
    EXPECT_EQ(engine().scenes().activeName(), "preloader_uniwersal");
    // The loading scene reads the unflushed value.
    EXPECT_OPENS_AFTER(runUntilOpened("level31", 10.0) - loaderStarted, loader_leveli::kWaitSec);
}

TEST_F(LoadingScenes, ContinueEntryHidesItselfOnlyOnLevelZero) {
    struct Case {
        bool stored;
        int lewel;
        bool shown;
    };
    const Case cases[] = {{false, 0, false}, {true, 0, false}, {true, 1, true}, {true, 31, true}};
    for (const Case& c : cases) {
        if (c.stored) prefs().setInt("lewel", c.lewel);
        SceneObject& entry = make("continue");
        entry.addComponent<menuglowne_kontynuuj>();
        step();
        EXPECT_EQ(entry.activeSelf(), c.shown) << c.lewel;
        // Each row needs a fresh entry, because the component may have hidden this one. The extra
        // step lets the removal finish before the next row makes another.
        scene().remove(entry);
        step();
    }
}

TEST_F(LoadingScenes, LoadingBarFillsOverTheWaitInRealTime) {
    SceneObject& o = make("bar");
    auto& image = o.addComponent<UIImage>();
    o.addComponent<LoadingBar>();
    step();
    engine().clock().setTimeScale(0.0f);
    EXPECT_NEAR(image.fillAmount(), 0.0f, 0.01f);
    runSeconds(2.0);
    // Half full after 2 s means a full bar at 4 s. The next 3 s bring the total to 5 s, past the
    // end, and the exact comparison with 1 shows that the fill stops there.
    EXPECT_NEAR(image.fillAmount(), 0.5f, 0.01f);
    runSeconds(3.0);
    EXPECT_EQ(image.fillAmount(), 1.0f);
}

}  // namespace
}  // namespace deeplight::test
