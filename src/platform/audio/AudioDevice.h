#pragma once
// The sound device, implemented by the front end (SDL2_mixer) and by the
// recording back end. Volumes are 0..1 before the master volume, which the
// device applies itself.
#include <cstdint>

#include "platform/Assets.h"
#include "platform/Math.h"

namespace deeplight {

/// A playing sound on the device; 0 is "no voice".
using VoiceId = std::uint32_t;
inline constexpr VoiceId kNoVoice = 0;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    /// Starts a clip on a new voice; kNoVoice when it cannot play (unknown
    /// clip, no free channel). `pitch` 1 is the clip's own speed.
    virtual VoiceId play(const SoundId& clip, float volume, float pitch, bool loop) = 0;
    /// Ends a voice; unknown or finished voices are ignored.
    virtual void stop(VoiceId voice) = 0;
    virtual void pause(VoiceId voice) = 0;
    virtual void resume(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    /// Still sounding or paused: a clip that played to its end is no longer playing.
    virtual bool isPlaying(VoiceId voice) const = 0;
    /// A fire-and-forget sound at this volume.
    virtual void playOneShot(const SoundId& clip, float volume) = 0;
    /// A fire-and-forget sound made at a world position.
    virtual void playAtPoint(const SoundId& clip, Vec3 position, float volume) = 0;
    /// Scales every voice and the music, 0..1.
    virtual void setMasterVolume(float volume) = 0;
    /// Pauses every voice and the music (pausing channels alone leaves the music playing).
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
};

}  // namespace deeplight
