#pragma once
// The headless back end: system services and a sound device that do nothing
// but record every call, so that tests (and runs without a window) can read
// back what the game asked for.
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/system/SystemServices.h"

namespace deeplight {

class Engine;

class RecordingBackend : public SystemServices, public AudioDevice {
public:
    /// One call to the sound device.
    struct SoundCall {
        enum class Kind { Play, Stop, Pause, Resume, SetVolume, OneShot, AtPoint, MasterVolume, PauseAll, ResumeAll };
        Kind kind = Kind::Play;
        VoiceId voice = kNoVoice;       ///< the voice it concerns (Play, Stop, Pause, Resume, SetVolume)
        SoundId clip;                   ///< the clip (Play, OneShot, AtPoint)
        float volume = 0.0f;            ///< the volume given (Play, SetVolume, OneShot, AtPoint, MasterVolume)
        float pitch = 1.0f;             ///< Play only
        bool loop = false;              ///< Play only
        Vec3 position{0.0f, 0.0f, 0.0f};  ///< AtPoint only
    };
    /// A voice as the device holds it.
    struct Voice {
        SoundId clip;
        float volume = 0.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        bool finished = false;  ///< stopped, or played to its end (finishVoice)
    };

    /// Makes a recording back end the engine's system services and sound
    /// device; the engine owns it.
    static RecordingBackend& install(Engine& engine);

    // SystemServices
    void quit() override;
    void setFullscreen(bool on) override;
    bool isFullscreen() const override { return fullscreen_; }
    void setCursorVisible(bool visible) override;
    bool isCursorVisible() const override { return cursorVisible_; }
    void preparePictures(const std::string& sceneName) override { preparedScenes_.push_back(sceneName); }

    // AudioDevice
    VoiceId play(const SoundId& clip, float volume, float pitch, bool loop) override;
    void stop(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    bool isPlaying(VoiceId voice) const override;
    void playOneShot(const SoundId& clip, float volume) override;
    void playAtPoint(const SoundId& clip, Vec3 position, float volume) override;
    void setMasterVolume(float volume) override;
    void pauseAll() override;
    void resumeAll() override;

    // --- What tests read ---------------------------------------------------

    int quitCalls() const { return quitCalls_; }
    /// Every fullscreen request, in order.
    const std::vector<bool>& fullscreenRequests() const { return fullscreenRequests_; }
    /// Every cursor change, in order.
    const std::vector<bool>& cursorChanges() const { return cursorChanges_; }
    /// Links handed to the browser, in order (refused ones are not here).
    const std::vector<std::string>& linksOpened() const { return linksOpened_; }
    /// The scenes whose pictures the game asked to have decoded ahead, in order.
    const std::vector<std::string>& preparedScenes() const { return preparedScenes_; }
    const std::vector<SoundCall>& soundCalls() const { return soundCalls_; }
    /// The voice, or nullptr for one never started.
    const Voice* voice(VoiceId id) const;
    /// How many times a clip was started, one-shots included.
    int timesPlayed(std::string_view clip) const;
    /// Some voice of that clip is sounding (started, not finished, not paused).
    bool isClipPlaying(std::string_view clip) const;
    float masterVolume() const { return masterVolume_; }
    bool allPaused() const { return allPaused_; }

    // --- What tests set ----------------------------------------------------

    /// A display that cannot go fullscreen stays windowed whatever is asked.
    void setFullscreenSupported(bool supported) { fullscreenSupported_ = supported; }
    /// Without a browser every allowed link fails to open.
    void setBrowserAvailable(bool available) { browserAvailable_ = available; }
    /// The voice's clip played to its end.
    void finishVoice(VoiceId id);
    /// Forgets every recorded call (state such as voices and flags stays).
    void clearRecords();

protected:
    bool openCheckedLink(const std::string& url) override {
        if (!browserAvailable_) return false;
        linksOpened_.push_back(url);
        return true;
    }

private:
    Voice* findVoice(VoiceId id);
    void record(SoundCall call) { soundCalls_.push_back(std::move(call)); }

    int quitCalls_ = 0;
    bool fullscreen_ = false;
    bool fullscreenSupported_ = true;
    bool browserAvailable_ = true;
    bool cursorVisible_ = true;
    std::vector<bool> fullscreenRequests_;
    std::vector<bool> cursorChanges_;
    std::vector<std::string> linksOpened_;
    std::vector<std::string> preparedScenes_;
    std::vector<SoundCall> soundCalls_;
    std::map<VoiceId, Voice> voices_;
    VoiceId nextVoice_ = 1;
    float masterVolume_ = 1.0f;
    bool allPaused_ = false;
};

}  // namespace deeplight
