#include "support/ShippedContent.h"

#include "platform/EngineTypes.h"
#include "platform/physics/LayerTable.h"

namespace deeplight::test {

ShippedContentFixture::ShippedContentFixture(const std::function<void(ComponentRegistry&)>& registerGameTypes) {
    ComponentRegistry& registry = ComponentRegistry::global();
    registerEngineTypes(registry);
    registerGameTypes(registry);
    EngineConfig config;
    config.echoLog = false;
    config.contentDir = kShippedContent;
    engine = std::make_unique<Engine>(config);
    backend = &RecordingBackend::install(*engine);
    content = ContentLibrary::install(*engine, registry);
    EXPECT_EQ(engine->layers().sourcePath(), kShippedContent + "/layers.json") << "the engine reads its own layers";
}

ShippedContentFixture::~ShippedContentFixture() = default;

void ShippedContentFixture::step(int frames) {
    for (int i = 0; i < frames; ++i) engine->advanceFrame(kFrameSec);
}

}  // namespace deeplight::test
