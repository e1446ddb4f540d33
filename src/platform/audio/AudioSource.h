#pragma once
// A sound player on a scene object: one clip on one voice (looping music,
// a machine's hum, a tick), plus one-shots of other clips.
#include <string>

#include "platform/Assets.h"
#include "platform/ComponentDecl.h"
#include "platform/audio/AudioDevice.h"

namespace deeplight {

class AudioSource : public Component {
public:
    SoundId clip;              ///< the clip play() starts
    float volume = 1.0f;       ///< 0..1, before the master volume; changes reach a playing voice by the end of the frame
    float pitch = 1.0f;        ///< playback speed, 1 = the clip's own
    bool loop = false;         ///< start again at the end
    bool playOnAwake = true;   ///< play whenever the source becomes enabled and active

    /// Starts the clip from its beginning (again, if it was playing).
    void play();
    /// Holds the voice where it is; isPlaying() reads false until unPause().
    void pause();
    void unPause();
    void stop();
    /// Playing and not paused; a clip that played to its end (and does not loop) is not playing.
    bool isPlaying() const;
    bool isPaused() const { return state_ == State::Paused; }
    /// Plays another clip once over this source's own, at volume × volumeScale.
    void playOneShot(const SoundId& oneShot, float volumeScale = 1.0f);
    /// The "PlayOneShot" operation: a clip named by an animation event or a button, at the source's volume.
    void playOneShotByName(const std::string& clipName) { playOneShot(SoundId{clipName}); }
    /// Sets the volume and hands it to a playing voice at once.
    void setVolume(float v);
    /// The device voice (kNoVoice when none): for tests and tools.
    VoiceId voice() const { return voice_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void lateFrame() override;

    static void describe(TypeBuilder<AudioSource>& t);

private:
    enum class State { Stopped, Playing, Paused };
    AudioDevice* device() const;
    float deviceVolume() const;

    State state_ = State::Stopped;
    VoiceId voice_ = kNoVoice;
    float sentVolume_ = -1.0f;
};

}  // namespace deeplight
