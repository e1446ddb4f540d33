// libFuzzer target of the content loaders. The first byte picks what the
// rest of the input stands for; the loaders must answer anything with a
// message or a scene, and a loaded scene must survive a few frames.
//
//   0  a scene file                         2  a map next to the test fixtures
//   1  a template made at run time          3  the fixtures' tileset (.tsj) under a good map
//   4  the fixtures' object template (.tj)  5  a map next to the shipped levels
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/EngineTypes.h"
#include "platform/Scene.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/SceneLoader.h"
#include "platform/content/TiledMapLoader.h"
#include "platform/physics/LayerTable.h"
#include "support/ContentProbe.h"

namespace deeplight {
namespace {

constexpr int kModes = 6;
constexpr int kFramesAfterLoad = 2;
constexpr float kFrameSec = 1.0f / 60.0f;
const std::string kSource = DEEPLIGHT_SOURCE_DIR;
const std::string kFixtures = kSource + "/tests/platform/fixtures/content";
const std::string kShipped = kSource + "/content";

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
        mode_ = mode;
        text_ = text;
        fixtures_->files().clearStandIns();
        fixtures_->templates().clear();
        if (mode == 1) fixtures_->files().setStandIn(fixtures_->paths().templateFile("Fuzz"), std::string(text));
        if (mode == 3)
            fixtures_->files().setStandIn(fixtures_->paths().levelsDir() / "fixture_tiles.tsj", std::string(text));
        if (mode == 4) fixtures_->files().setStandIn(fixtures_->paths().levelsDir() / "gate.tj", std::string(text));
        if (mode == 1) {
            engine_->scenes().openNow("empty");
            engine_->activeScene()->instantiate(TemplateId{"Fuzz"});
        } else if (!engine_->scenes().openNow("fuzz")) {
            return;
        }
        for (int i = 0; i < kFramesAfterLoad; ++i) engine_->advanceFrame(kFrameSec);
    }

private:
    bool build(Scene& scene, std::string& error) {
        switch (mode_) {
            case 0:
                return SceneLoader(*fixtures_).loadText(scene, text_, "fuzz.json", error);
            case 2:
                return TiledMapLoader(*fixtures_).loadText(scene, text_, fixtures_->paths().levelFile("fuzz"), error);
            case 5:
                return TiledMapLoader(*shipped_).loadText(scene, text_, shipped_->paths().levelFile("fuzz"), error);
            default:
                return fixtures_->loadLevel(scene, "good_level", error);
        }
    }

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
