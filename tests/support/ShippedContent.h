#pragma once
// The game over the shipped content folder, headless, the way main() builds
// it: the fixture of the tests that check or play what players get.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/content/ContentLibrary.h"
#include "platform/system/RecordingBackend.h"

namespace deeplight::test {

inline const std::string kShippedContent = std::string(DEEPLIGHT_SOURCE_DIR) + "/content";

/// The platform's component classes, the layers of content/layers.json, an
/// engine over content/ with a recording back end, and every shipped scene
/// and level registered. `registerGameTypes` adds the classes of the parts of
/// the game the test program links.
class ShippedContentFixture : public ::testing::Test {
protected:
    static constexpr float kFrameSec = 1.0f / 60.0f;

    explicit ShippedContentFixture(const std::function<void(ComponentRegistry&)>& registerGameTypes);
    ~ShippedContentFixture() override;

    void step(int frames = 1);

    std::unique_ptr<Engine> engine;
    RecordingBackend* backend = nullptr;
    std::shared_ptr<ContentLibrary> content;
};

}  // namespace deeplight::test
