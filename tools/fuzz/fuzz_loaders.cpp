// libFuzzer target of the game's readers of outside files. The first byte
// picks what the rest of the input stands for; a reader must answer anything
// with a message or a value, and a loaded scene must survive a few frames.
//
//   0  a scene file                         2  a map next to the test fixtures
//   1  a template made at run time          3  the fixtures' tileset (.tsj) under a good map
//   4  the fixtures' object template (.tj)  5  a map next to the shipped levels
//   6  the preference file                  7  the input map (input.json)
//   8  the game's settings (settings.json)  9  an animation clip
//  10  a replay
//  11  an XML map (.tmx) next to the fixtures 12  the fixtures' XML tileset (.tsx) under the XML map
//  13  the fixtures' XML template (.tx) under the XML map
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "app/ReplayFile.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/EngineTypes.h"
#include "platform/GameSettings.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/SceneLoader.h"
#include "platform/content/TiledMapLoader.h"
#include "platform/input/InputMap.h"
#include "platform/physics/LayerTable.h"
#include "support/ContentProbe.h"

namespace deeplight {
namespace {

constexpr int kModes = 14;
constexpr int kFirstFileMode = 6;  ///< modes 6 to 10 read a file of the game, not content
constexpr int kLastFileMode = 10;
constexpr int kFramesAfterLoad = 2;
constexpr float kFrameSec = 1.0f / 60.0f;
const std::string kSource = DEEPLIGHT_SOURCE_DIR;
const std::string kFixtures = kSource + "/tests/platform/fixtures/content";
const std::string kShipped = kSource + "/content";

std::filesystem::path makeScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "deeplight-fuzz-XXXXXX").string();
    return ::mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern) : std::filesystem::temp_directory_path();
}

class Harness {
public:
    Harness() {
        ComponentRegistry& registry = ComponentRegistry::global();
        test::registerContentProbe(registry);
        registerEngineTypes(registry);
        EngineConfig config;
        config.echoLog = false;
        engine_ = std::make_unique<Engine>(config);
        // The fixtures name the shipped layers ("ground", "wall") without a table of their own.
        std::string error;
        engine_->layers().loadFromFile(kShipped + "/layers.json", error);
        fixtures_ = ContentLibrary::install(*engine_, registry, kFixtures);
        shipped_ = std::make_shared<ContentLibrary>(*engine_, kShipped, registry);
        engine_->scenes().registerScene("fuzz",
                                        [this](Scene& scene, std::string& message) { return build(scene, message); });
        engine_->scenes().registerScene("empty", [](Scene&, std::string&) { return true; });
    }

    void run(int mode, std::string_view text) {
        if (mode >= kFirstFileMode && mode <= kLastFileMode) {
            readFile(mode, text);
            return;
        }
        mode_ = mode;
        text_ = text;
        fixtures_->files().clearStandIns();
        fixtures_->templates().clear();
        if (mode == 1) fixtures_->files().setStandIn(fixtures_->paths().templateFile("Fuzz"), std::string(text));
        if (mode == 3)
            fixtures_->files().setStandIn(fixtures_->paths().levelsDir() / "fixture_tiles.tsj", std::string(text));
        if (mode == 4) fixtures_->files().setStandIn(fixtures_->paths().levelsDir() / "gate.tj", std::string(text));
        if (mode == 12)
            fixtures_->files().setStandIn(fixtures_->paths().levelsDir() / "fixture_tiles.tsx", std::string(text));
        if (mode == 13) fixtures_->files().setStandIn(fixtures_->paths().levelsDir() / "gate.tx", std::string(text));
        if (mode == 1) {
            engine_->scenes().openNow("empty");
            engine_->activeScene()->instantiate(TemplateId{"Fuzz"});
        } else if (!engine_->scenes().openNow("fuzz")) {
            return;
        }
        for (int i = 0; i < kFramesAfterLoad; ++i) engine_->advanceFrame(kFrameSec);
    }

private:
    /// The readers that take a file: the text is written where each one looks,
    /// and the folder is emptied after, so damaged copies do not pile up.
    void readFile(int mode, std::string_view text) {
        namespace fs = std::filesystem;
        const fs::path file = scratch_ / (mode == 9 ? "fuzz.clip.json" : "fuzz.json");
        std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
        std::string error;
        switch (mode) {
            case 6: {
                PreferenceStore store(file, [](const std::string&) {});
                store.setInt("lewel", store.getInt("lewel") + 1);
                store.flush();
                break;
            }
            case 7: {
                InputMap map;
                InputMap::load(file.string(), map, error);
                break;
            }
            case 8:
                GameSettings().load(file, error);
                break;
            case 9:
                AnimationLibrary(scratch_.string()).clip("fuzz", error);
                break;
            default: {
                Replay replay;
                Replay::load(file.string(), replay, error);
                break;
            }
        }
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(scratch_, ec)) fs::remove(entry.path(), ec);
    }

    bool build(Scene& scene, std::string& error) {
        switch (mode_) {
            case 0:
                return SceneLoader(*fixtures_).loadText(scene, text_, "fuzz.json", error);
            case 2:
                return TiledMapLoader(*fixtures_).loadText(scene, text_, fixtures_->paths().levelFile("fuzz"), error);
            case 5:
                return TiledMapLoader(*shipped_).loadText(scene, text_, shipped_->paths().levelFile("fuzz"), error);
            case 11:
                return TiledMapLoader(*fixtures_).loadText(scene, text_, fixtures_->paths().levelsDir() / "fuzz.tmx",
                                                           error);
            case 12:
            case 13:
                return fixtures_->loadLevel(scene, "good_level_xml", error);
            default:
                return fixtures_->loadLevel(scene, "good_level", error);
        }
    }

    std::filesystem::path scratch_ = makeScratchFolder();
    std::unique_ptr<Engine> engine_;
    std::shared_ptr<ContentLibrary> fixtures_;
    std::shared_ptr<ContentLibrary> shipped_;
    int mode_ = 0;
    std::string_view text_;
};

}  // namespace
}  // namespace deeplight

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built once and kept: one engine serves every input, as one game serves every scene.
    static deeplight::Harness* harness = new deeplight::Harness();
    if (size == 0) return 0;
    const int mode = data[0] % deeplight::kModes;
    harness->run(mode, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    return 0;
}
