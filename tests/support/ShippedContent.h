#pragma once
// The game over the shipped content folder, headless, the way main() builds
// it: the fixture of the tests that check or play what players get.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "support/ShippedGame.h"

namespace deeplight::test {

/// A test over a ShippedGame (support/ShippedGame.h): its engine, back end
/// and content, and the layers it must read.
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
