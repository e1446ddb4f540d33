#pragma once
// The engine: clock, scenes, delayed work, input, audio, system services and
// the preference store, and the frame that drives them.
#include <functional>
#include <memory>
#include <string>

#include "platform/Assets.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Scheduler.h"
#include "platform/SequenceRunner.h"

namespace deeplight {

class Input;
class VirtualInput;
class Audio;
class AnimationLibrary;
class SystemServices;
class PreferenceStore;
class GameSettings;
class LayerTable;
class Scene;
class SceneObject;

/// Settings of an engine instance.
struct EngineConfig {
    std::string contentDir;     ///< content/ folder; "" for code-built scenes
    std::string prefsPath;      ///< preference file; "" keeps the store in memory only
    bool echoLog = true;        ///< debug log lines also go to stderr
};

/// Makes an object tree from a named template; nullptr with a message.
using TemplateSource = std::function<SceneObject*(Scene&, const TemplateId&, SceneObject* parent, std::string& error)>;

class Engine {
public:
    /// Coroutine frames of each size class put in the pool when an engine is made.
    static constexpr std::size_t kSequenceFramesReserved = 16;
    explicit Engine(EngineConfig config = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    const EngineConfig& config() const { return config_; }
    Clock& clock() { return clock_; }
    Log& log() { return log_; }
    Scheduler& scheduler() { return scheduler_; }
    SequenceRunner& sequences() { return sequences_; }
    SceneManager& scenes() { return *scenes_; }
    Input& input() { return *input_; }
    /// The named actions as touch controls or, without them, Input answer them.
    VirtualInput& virtualInput() { return *virtualInput_; }
    Audio& audio() { return *audio_; }
    SystemServices& system() { return *system_; }
    PreferenceStore& prefs() { return *prefs_; }
    /// The game's shipped settings (<contentDir>/settings.json), read once when
    /// the engine is made; a damaged file is logged and leaves none.
    const GameSettings& settings() const { return *settings_; }
    /// Physics layer names and the pairs that do not collide, from
    /// <contentDir>/layers.json, read when the engine is made (every layer
    /// collides with every other without one). Each engine has its own.
    LayerTable& layers() { return *layers_; }
    /// Animator controllers and clips (content/animations/), loaded on first use.
    AnimationLibrary& animations() { return *animations_; }
    Scene* activeScene() { return scenes_->active(); }

    /// Replaces the system services (the default records every call). If the
    /// old services were also the sound device, audio falls silent.
    void setSystemServices(std::unique_ptr<SystemServices> services);
    void setTemplateSource(TemplateSource source) { templates_ = std::move(source); }
    const TemplateSource& templateSource() const { return templates_; }

    /// Runs one whole frame of `realDeltaSec` (measured, or fixed when headless):
    /// scene change, starts, physics steps, frame handlers, delayed work, removals.
    void advanceFrame(float realDeltaSec);

private:
    void runPhysicsSteps(Scene& scene, int steps);
    void loadLayers();

    EngineConfig config_;
    Clock clock_;
    Log log_;
    Scheduler scheduler_;
    SequenceRunner sequences_{clock_};
    std::unique_ptr<Input> input_;
    std::unique_ptr<VirtualInput> virtualInput_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<SystemServices> system_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<GameSettings> settings_;
    std::unique_ptr<LayerTable> layers_;
    std::unique_ptr<AnimationLibrary> animations_;
    std::unique_ptr<SceneManager> scenes_;
    TemplateSource templates_;
};

}  // namespace deeplight
