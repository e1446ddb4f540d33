#pragma once
// The game over the shipped content folder, headless, the way main() builds
// it: the engine of the tests that check or play what players get, and of the
// level solver (tools/levels/solver), which shares it without GoogleTest.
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
/// the game the program links.
struct ShippedGame {
    explicit ShippedGame(const std::function<void(ComponentRegistry&)>& registerGameTypes);

    std::unique_ptr<Engine> engine;
    RecordingBackend* backend = nullptr;
    std::shared_ptr<ContentLibrary> content;
};

}  // namespace deeplight::test
