#pragma once
// Shared pieces of the content loader tests: an engine over a content folder
// whose scenes use the probe component.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/content/ContentLibrary.h"
#include "support/ContentProbe.h"

namespace deeplight::test {

inline const std::string kContentFixtures = std::string(DEEPLIGHT_SOURCE_DIR) + "/tests/platform/fixtures/content";

/// An engine whose scenes come from a content folder, with "menu" as the
/// scene a failed load falls back to.
class ContentFixture : public ::testing::Test {
protected:
    explicit ContentFixture(const std::string& root = kContentFixtures) {
        registerContentProbe(ComponentRegistry::global());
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
    /// After opening a bad file: the fallback is open, and the one-line
    /// message holds every fragment.
    void expectFellBackWithMessage(const std::vector<const char*>& fragments) {
        EXPECT_EQ(engine().scenes().activeName(), "menu") << "a bad file goes back to the fallback";
        const std::string& message = engine().scenes().lastError();
        for (const char* fragment : fragments) EXPECT_NE(message.find(fragment), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message;
    }

    std::unique_ptr<Engine> engine_;
    std::shared_ptr<ContentLibrary> content_;
};

}  // namespace deeplight::test
