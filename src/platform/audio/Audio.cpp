/*
 * Passes sounds, volume and pausing to the current device, if any, while keeping the master volume
 * and pause flag itself.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"

namespace deeplight {

// The finite test comes first because a NaN would pass through the clamp; infinity gives 0, not 1.
float unitVolume(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }

void Audio::setDevice(AudioDevice* device) {
    device_ = device;
    if (device_) device_->setMasterVolume(masterVolume_);
}

void Audio::setMasterVolume(float volume) {
    masterVolume_ = unitVolume(volume);
    if (device_) device_->setMasterVolume(masterVolume_);
}

void Audio::playClipAtPoint(const SoundId& clip, Vec3 position, float volume) {
    if (device_ && !clip.empty()) device_->playAtPoint(clip, position, unitVolume(volume));
}

void Audio::pauseAll() {
    allPaused_ = true;
    if (device_) device_->pauseAll();
}

void Audio::resumeAll() {
    allPaused_ = false;
    if (device_) device_->resumeAll();
}

}  // namespace deeplight
