/*
 * Registers the component types, then builds the engine and installs the recording back end and
 * the content library on it.
 */
#include "support/ShippedGame.h"

#include "platform/EngineTypes.h"

namespace deeplight::test {

ShippedGame::ShippedGame(const std::function<void(ComponentRegistry&)>& registerGameTypes) {
    // The registry is shared by the whole process, so a second ShippedGame registers into the same
    // one.
    ComponentRegistry& registry = ComponentRegistry::global();
    registerEngineTypes(registry);
    registerGameTypes(registry);
    EngineConfig config;
    config.echoLog = false;
    config.contentDir = kShippedContent;
    engine = std::make_unique<Engine>(config);
    backend = &RecordingBackend::install(*engine);
    content = ContentLibrary::install(*engine, registry);
}

}  // namespace deeplight::test
