#pragma once
// Shared pieces of the content loader tests: a probe component with a field
// of every common kind, and an engine over a content folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/content/ContentLibrary.h"

namespace deeplight::test {

/// Fields of each kind a scene sets, and what awake() saw.
struct ContentProbe : Component {
    static void describe(TypeBuilder<ContentProbe>& t) {
        t.field("speed", &ContentProbe::speed)
            .field("count", &ContentProbe::count)
            .field("label", &ContentProbe::label)
            .field("target", &ContentProbe::target)
            .field("partner", &ContentProbe::partner)
            .field("points", &ContentProbe::points);
    }
    void awake() override { targetAtAwake = target.get(); }

    float speed = 2.5f;
    int count = 3;
    std::string label = "unset";
    ObjectRef target;
    Ref<ContentProbe> partner;
    std::vector<Vec2> points;
    SceneObject* targetAtAwake = nullptr;
};

inline const std::string kContentFixtures = std::string(DEEPLIGHT_SOURCE_DIR) + "/tests/platform/fixtures/content";

/// An engine whose scenes come from a content folder, with "menu" as the
/// scene a failed load falls back to.
class ContentFixture : public ::testing::Test {
protected:
    explicit ContentFixture(const std::string& root = kContentFixtures) {
        ComponentRegistry::global().add<ContentProbe>("ContentProbe");
        EngineConfig config;
        config.echoLog = false;
        config.contentDir = root;
        engine_ = std::make_unique<Engine>(config);
        content_ = ContentLibrary::install(*engine_, ComponentRegistry::global());
        content_->setLayerLookup([](std::string_view name) {
            if (name == "probes") return 5;
            if (name == "ground") return 8;
            if (name == "wall") return 9;
            return -1;
        });
        engine_->scenes().setFallbackScene("menu");
    }

    Engine& engine() { return *engine_; }
    ContentLibrary& content() { return *content_; }
    Scene& scene() { return *engine_->activeScene(); }
    bool open(const std::string& name) { return engine_->scenes().openNow(name); }
    /// An object by its path from the scene's roots ("Level/Exit").
    SceneObject* at(const std::string& path) {
        const std::size_t slash = path.find('/');
        SceneObject* root = scene().find(path.substr(0, slash));
        return root && slash != std::string::npos ? root->findPath(path.substr(slash + 1)) : root;
    }
    ContentProbe* probe(const std::string& path) {
        SceneObject* o = at(path);
        return o ? o->getComponent<ContentProbe>() : nullptr;
    }

    std::unique_ptr<Engine> engine_;
    std::shared_ptr<ContentLibrary> content_;
};

}  // namespace deeplight::test
