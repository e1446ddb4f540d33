#include "platform/Engine.h"

#include "platform/SequenceFramePool.h"

#include "platform/GameSettings.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioDevice.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/LayerTable.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/system/RecordingBackend.h"

namespace deeplight {

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      input_(std::make_unique<Input>(log_.sink())),
      virtualInput_(std::make_unique<VirtualInput>(*input_)),
      audio_(std::make_unique<Audio>()),
      system_(std::make_unique<RecordingBackend>()),
      settings_(std::make_unique<GameSettings>()),
      layers_(std::make_unique<LayerTable>()) {
    // The first sequences of each size started in play find frames waiting.
    SequenceFramePool::reserve(kSequenceFramesReserved);
    log_.setEcho(config_.echoLog);
    log_.setTimeSource([this] { return clock_.time(); });
    system_->setMessageSink(log_.sink());
    if (!config_.contentDir.empty()) {
        input_->loadMap(config_.contentDir + "/input.json");
        const std::filesystem::path settingsFile = std::filesystem::path(config_.contentDir) / GameSettings::kFileName;
        if (std::string error; !settings_->load(settingsFile, error)) log_.write(error);
        loadLayers();
    }
    prefs_ = config_.prefsPath.empty() ? std::make_unique<PreferenceStore>(log_.sink())
                                       : std::make_unique<PreferenceStore>(config_.prefsPath, log_.sink());
    animations_ = std::make_unique<AnimationLibrary>(config_.contentDir.empty() ? std::string()
                                                                                : config_.contentDir + "/animations");
    scenes_ = std::make_unique<SceneManager>(*this);
}

void Engine::loadLayers() {
    const std::filesystem::path file = std::filesystem::path(config_.contentDir) / "layers.json";
    std::error_code ec;  // a name too long or a folder that cannot be entered is "no file" here
    if (!std::filesystem::exists(file, ec)) return;
    if (std::string error; !layers_->loadFromFile(file.string(), error))
        log_.write("Layers: " + error + "; every layer collides with every other");
}

Engine::~Engine() {
    // Scenes first: their components may still use the services.
    scenes_.reset();
    sequences_.clear();
    scheduler_.clear();
    prefs_->flush();  // orderly exit makes every write durable
}

void Engine::setSystemServices(std::unique_ptr<SystemServices> services) {
    if (!services) return;
    // Never leave audio pointing into the services being dropped.
    if (audio_->device() && audio_->device() == dynamic_cast<AudioDevice*>(system_.get())) audio_->setDevice(nullptr);
    system_ = std::move(services);
    system_->setMessageSink(log_.sink());
}

void Engine::runPhysicsSteps(Scene& scene, int steps) {
    for (int i = 0; i < steps; ++i) {
        clock_.beginPhysicsStep();
        scenes_->persistent().runPhysicsStepHandlers();
        scene.runPhysicsStepHandlers();
        scene.physics().step(Clock::kPhysicsStepSec);
        clock_.endPhysicsStep();
    }
}

void Engine::advanceFrame(float realDeltaSec) {
    clock_.beginFrame(realDeltaSec);
    input_->beginFrame(clock_.unscaledDeltaTime());
    virtualInput_->beginFrame();
    // 1. A scene change asked for during the last frame.
    scenes_->applyPending();
    Scene& persistent = scenes_->persistent();
    Scene* scene = scenes_->active();
    // 2. Starts of what became active.
    persistent.runStarts();
    if (scene) scene->runStarts();
    // 3. Physics steps for the scaled time built up (none while paused).
    const int steps = clock_.takePhysicsSteps();
    if (scene) runPhysicsSteps(*scene, steps);
    // 4. Every-frame handlers in scene order.
    persistent.runFrameHandlers();
    if (scene) scene->runFrameHandlers();
    // 5. Delayed work that is due.
    scheduler_.runDue(clock_.time());
    sequences_.runDue();
    // 6. Removals (drawing follows in the front end), the active scene's
    // first: what its onDestroy hooks move to the persistent scene, removal
    // and all, still goes in this frame.
    if (scene) scene->flushRemovals();
    persistent.flushRemovals();
}

}  // namespace deeplight
