/*
 * Builds the shipped game for a test, takes over its parts and steps it by fixed frames.
 */
#include "support/ShippedContent.h"

#include "platform/physics/LayerTable.h"

namespace deeplight::test {

ShippedContentFixture::ShippedContentFixture(const std::function<void(ComponentRegistry&)>& registerGameTypes) {
    ShippedGame game(registerGameTypes);
    // Moving the unique_ptr leaves the engine at its address, so `backend`, installed on it, can
    // be copied as a plain pointer.
    engine = std::move(game.engine);
    backend = game.backend;
    content = std::move(game.content);
    EXPECT_EQ(engine->layers().sourcePath(), kShippedContent + "/layers.json") << "the engine reads its own layers";
}

ShippedContentFixture::~ShippedContentFixture() = default;

void ShippedContentFixture::step(int frames) {
    for (int i = 0; i < frames; ++i) engine->advanceFrame(kFrameSec);
}

}  // namespace deeplight::test
