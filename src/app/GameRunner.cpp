#include "app/GameRunner.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <system_error>

#include "app/DemoScene.h"
#include "app/ErrorScreen.h"
#include "app/FrontEnd.h"
#include "app/StopSignals.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameSettings.h"
#include "platform/PreferenceKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/EngineTypes.h"
#include "platform/content/ContentLibrary.h"
#include "platform/input/Input.h"
#include "platform/input/ActionRemap.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/TouchLayout.h"
#include "platform/input/VirtualInput.h"
#include "platform/system/SystemServices.h"

namespace deeplight {
namespace {

namespace fs = std::filesystem;

/// Scenes the game starts in, the first one the content has.
constexpr const char* kFirstSceneCandidates[] = {"intro", "preloader_do_menu"};

/// "a, b, c and 40 more": the names a wrong --scene could have meant.
std::string sceneList(const std::vector<std::string>& names) {
    constexpr std::size_t kShown = 12;
    std::string out;
    for (std::size_t i = 0; i < names.size() && i < kShown; ++i) out += (i ? ", " : "") + names[i];
    if (names.size() > kShown) out += " and " + std::to_string(names.size() - kShown) + " more";
    return out;
}

/// Why `dir` cannot be the game's content folder, or "" when it can: it must be
/// a folder the game can enter that holds scenes or levels.
std::string contentDirProblem(const std::string& dir) {
    std::error_code ec;
    const fs::file_status status = fs::status(dir, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) return "content folder " + dir + ": " + ec.message();
    if (!fs::exists(status)) return "content folder " + dir + " does not exist";
    if (!fs::is_directory(status)) return "content folder " + dir + " is not a folder";
    fs::directory_iterator entries(dir, ec);
    if (ec) return "content folder " + dir + " cannot be opened: " + ec.message();
    for (const char* sub : {"scenes", "levels"})
        if (fs::is_directory(fs::path(dir) / sub, ec)) return {};
    return "content folder " + dir + " holds none of the game's content (no scenes/ or levels/ folder)";
}

/// The engine's classes and the front end's own (the demo, the error screen).
void registerFrontEndTypes(ComponentRegistry& registry) {
    registerEngineTypes(registry);
    registerDemoTypes(registry);
    registerErrorScreenTypes(registry);
}

}  // namespace

GameRunner::GameRunner(AppOptions options, FrontEnd& frontEnd, TypeRegistration registerGameTypes)
    : options_(std::move(options)),
      frontEnd_(frontEnd),
      registerGameTypes_(std::move(registerGameTypes)),
      screenshots_(options_.screenshots) {}

GameRunner::~GameRunner() {
    if (engine_) frontEnd_.stop(*engine_);
}

std::string GameRunner::chooseContentDir() const {
    if (!options_.contentDir.empty()) return options_.contentDir;
    if (const char* env = std::getenv("DEEPLIGHT_CONTENT_DIR"); env && *env) return env;
    std::error_code ec;
    if (fs::is_directory("content", ec)) return fs::absolute("content", ec).string();
    return DEEPLIGHT_SOURCE_DIR "/content";
}

std::string GameRunner::chooseFirstScene() const {
    if (!options_.scene.empty()) return options_.scene;
    if (replay_ && !replay_->scene.empty()) return replay_->scene;
    if (options_.autoplay) return kDemoScene;
    for (const char* name : kFirstSceneCandidates)
        if (engine_->scenes().hasScene(name)) return name;
    return kDemoScene;
}

bool GameRunner::openRecording(const std::string& scene, std::string& error) {
    if (options_.recordFile.empty()) return true;
    return recorder_.open(options_.recordFile, scene, error);
}

bool GameRunner::setUp(std::string& error, int& exitCode) {
    exitCode = kExitFailed;
    contentDir_ = chooseContentDir();
    if (const std::string problem = contentDirProblem(contentDir_); !problem.empty()) {
        error = problem;
        return false;
    }
    if (!options_.replayFile.empty()) {
        replay_.emplace();
        if (!Replay::load(options_.replayFile, *replay_, error)) return false;
    }
    EngineConfig config;
    config.contentDir = contentDir_;
    // A headless run leaves the player's settings alone unless told otherwise.
    config.prefsPath = !options_.prefsPath.empty() ? options_.prefsPath
                       : options_.headless        ? std::string()
                                                  : PreferenceStore::defaultPath().string();
    engine_ = std::make_unique<Engine>(config);
    // The shipped settings are the game's own files: a damaged one is a broken install.
    if (!engine_->settings().loadError().empty()) {
        error = engine_->settings().loadError();
        return false;
    }
    ComponentRegistry& registry = ComponentRegistry::global();
    registerFrontEndTypes(registry);
    if (registerGameTypes_) registerGameTypes_(registry);
    // A class dropped for a taken name would build the wrong component from content.
    if (!registry.conflicts().empty()) {
        error = registry.conflicts().front();
        return false;
    }
    content_ = ContentLibrary::install(*engine_, registry, contentDir_);
    registerDemoScene(*engine_);
    registerErrorScreen(*engine_);
    // What the recorded run started with (a level's run: the level it entered); the command line wins.
    if (replay_) {
        for (const auto& [key, value] : replay_->prefs) engine_->prefs().setInt(key, value);
    }
    if (options_.language) {
        // Stored for good, as the menu's language buttons store it.
        engine_->prefs().setInt(prefkeys::kLanguage, *options_.language);
        engine_->prefs().flush();
    }
    // The saved "jump", "dash" and "use" keys hold from the first frame: the
    // menu and the dialogue read them too, not only the heroine's levels.
    applyRemaps(engine_->input(), engine_->prefs());
    if (const std::string problems = applySavedKeyBindings(engine_->input(), engine_->prefs()); !problems.empty())
        engine_->log().write(problems);
    if (!frontEnd_.start(*engine_, options_, error)) return false;
    frontEnd_.setNotice(&notice_);
    // A scene that fails to load, the first one included, leaves the player in
    // the menu with the reason on screen rather than on a dead picture.
    if (engine_->scenes().hasScene(kMenuScene)) engine_->scenes().setFallbackScene(kMenuScene);

    const std::string first = chooseFirstScene();
    if (!engine_->scenes().hasScene(first)) {
        error = "no scene '" + first + "'; there are: " + sceneList(engine_->scenes().sceneNames());
        exitCode = kExitUsage;
        return false;
    }
    if (!engine_->scenes().openNow(first)) {
        error = "scene '" + first + "' failed to load: " + engine_->scenes().lastError();
        return false;
    }
    noticeSceneFailures();
    if (options_.autoplay) autoplay_.emplace(demoAutoplayScript());
    if (!openRecording(first, error)) return false;
    exitCode = kExitOk;
    return true;
}

void GameRunner::feedFrameInput(float& frameSec) {
    Engine& e = *engine_;
    const bool replaying = replay_.has_value();
    frontEnd_.pollEvents(e, !replaying);
    // The touch options page changes the arrangement; the controls follow at once.
    touch_.arrange(storedTouchArrangement(e.prefs()));
    if (replaying) {
        const ReplayFrame& f = replay_->frames[replayFrame_++];
        frameSec = f.frameSec;
        e.input().apply(f.input);
        touch_.update(f.touches, e.virtualInput(), nullptr);
        return;
    }
    frameSec = frontEnd_.frameDeltaSec();
    if (autoplay_) autoplay_->feed(e.clock().realTime(), e.input());
    if (frontEnd_.usedKeysOrPad()) touch_.hide(e.virtualInput());
    const auto& touches = frontEnd_.touches();
    touch_.update(touches, e.virtualInput(), &e.input());
    if (recorder_.isOpen()) recorder_.write({frameSec, e.input().capture(), touches});
}

bool GameRunner::limitReached() const {
    const Clock& clock = engine_->clock();
    if (options_.frames) return clock.frameCount() >= static_cast<std::uint64_t>(*options_.frames);
    if (options_.seconds) return clock.realTime() >= *options_.seconds - 1e-9;
    if (replay_) return replayFrame_ >= replay_->frames.size() && screenshots_.allTaken();
    if (!options_.headless) return false;
    if (autoplay_) return autoplay_->finished(clock.realTime()) && screenshots_.allTaken();
    if (!screenshots_.empty()) return screenshots_.allTaken();
    return clock.realTime() >= kDefaultHeadlessSec;
}

void GameRunner::noticeSceneFailures() {
    const SceneManager& scenes = engine_->scenes();
    if (scenes.failedLoadCount() == seenSceneFailures_) return;
    seenSceneFailures_ = scenes.failedLoadCount();
    notice_.show(scenes.lastError(), engine_->clock().realTime());  // the scene manager has logged it
}

void GameRunner::takeScreenshots() {
    for (const ScreenshotRequest& r : screenshots_.takeDue(engine_->clock().realTime())) {
        std::string error;
        if (frontEnd_.saveScreenshot(r.file, error)) {
            engine_->log().write("screenshot " + r.file);
        } else {
            std::fprintf(stderr, "deeplight: %s\n", error.c_str());
            failed_ = true;
        }
    }
}

bool GameRunner::runFrame() {
    if (done_) return false;
    Engine& e = *engine_;
    if (replay_ && replayFrame_ >= replay_->frames.size()) {
        // The replay is over but a screenshot is still to come: the game runs on without input.
        replay_.reset();
    }
    float frameSec = 0.0f;
    feedFrameInput(frameSec);
    if (frontEnd_.closeRequested() || e.system().isQuitRequested() || StopSignals::requested())
        return !(done_ = true);
    if (frontEnd_.takeReloadRequest() && content_ && !content_->reloadActiveSceneFromDisk())
        e.log().write("F5: no scene file to reload");
    e.advanceFrame(frameSec);
    noticeSceneFailures();
    const bool shotDue = screenshots_.anyDue(e.clock().realTime());
    if (frontEnd_.drawsEveryFrame() || shotDue) frontEnd_.draw(e, touch_);
    if (shotDue) takeScreenshots();
    frontEnd_.present();
    done_ = limitReached() || e.system().isQuitRequested();
    return !done_;
}

int GameRunner::finish() {
    if (engine_) end_ = EndState::of(*engine_);
    if (recorder_.isOpen() && !recorder_.close()) {
        std::fprintf(stderr, "deeplight: %s: the replay could not be written completely\n", options_.recordFile.c_str());
        failed_ = true;
    }
    if (StopSignals::requested()) {
        if (engine_) engine_->prefs().flush();  // logs a failure itself
        return kExitSignalBase + StopSignals::signalNumber();
    }
    if (!screenshots_.allTaken()) {
        std::fprintf(stderr, "deeplight: the run ended before every screenshot was due\n");
        failed_ = true;
    }
    if (engine_) engine_->prefs().flush();
    return failed_ ? kExitFailed : kExitOk;
}

int GameRunner::run() {
    StopSignals::install();
    std::string error;
    int exitCode = kExitOk;
    bool started = false;
    try {
        started = setUp(error, exitCode);
    } catch (const std::exception& e) {
        // Nothing at start may end the game with an abort: a failed start is exit 1 and one message.
        error = std::string("cannot start: ") + e.what();
        exitCode = kExitFailed;
    }
    if (!started) {
        std::fprintf(stderr, "deeplight: %s\n", error.c_str());
        return exitCode;
    }
    while (runFrame()) {
    }
    const int code = finish();
    if (options_.headless || !options_.replayFile.empty() || !options_.recordFile.empty())
        std::printf("%s\n", end_.toString().c_str());
    return code;
}

}  // namespace deeplight
