#pragma once
// The audio service: the master volume, one-shot sounds at a point and the
// device under the audio sources. Without a device (tests, headless runs
// without the recording back end) everything is silent but still tracked.
#include "platform/Assets.h"
#include "platform/Math.h"

namespace deeplight {

class AudioDevice;

/// A volume brought into 0..1; one that is not a finite number is silence.
float unitVolume(float volume);

class Audio {
public:
    explicit Audio(AudioDevice* device = nullptr) { setDevice(device); }
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// The device to play on, or nullptr for silence. It must outlive its use
    /// here; the master volume is handed to it at once.
    void setDevice(AudioDevice* device);
    AudioDevice* device() const { return device_; }

    /// 0..1, over every sound; it holds across scenes.
    float masterVolume() const { return masterVolume_; }
    /// Clamped to 0..1.
    void setMasterVolume(float volume);

    /// A one-shot sound made at a world position, volume 0..1.
    void playClipAtPoint(const SoundId& clip, Vec3 position, float volume = 1.0f);
    /// Pauses every sound and the music (the game's own pause does not call this).
    void pauseAll();
    void resumeAll();
    bool allPaused() const { return allPaused_; }

private:
    AudioDevice* device_ = nullptr;
    float masterVolume_ = 1.0f;
    bool allPaused_ = false;
};

}  // namespace deeplight
