/*
 * Plays one clip on one device voice and keeps its own playing, paused or stopped state beside it.
 * Every voice call goes through the engine's current device, so without one only the state
 * changes. Enabling may start the clip; disabling and destroying both stop it. Volume edits wait
 * for lateFrame(), which compares them with the last value sent.
 */
#include "platform/audio/AudioSource.h"
#include "platform/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/audio/Audio.h"

namespace deeplight {

AudioDevice* AudioSource::device() const { return engine().audio().device(); }

float AudioSource::deviceVolume() const { return unitVolume(volume); }

void AudioSource::play() {
    AudioDevice* d = device();
    // The old voice ends before its id is overwritten, or nothing here could stop it any more.
    if (d && voice_ != kNoVoice) d->stop(voice_);
    voice_ = kNoVoice;
    sentVolume_ = deviceVolume();
    if (d && !clip.empty()) voice_ = d->play(clip, sentVolume_, pitch, loop);
    state_ = State::Playing;
}

void AudioSource::pause() {
    if (state_ != State::Playing) return;
    if (AudioDevice* d = device(); d && voice_ != kNoVoice) d->pause(voice_);
    state_ = State::Paused;
}

void AudioSource::unPause() {
    if (state_ != State::Paused) return;
    if (AudioDevice* d = device(); d && voice_ != kNoVoice) d->resume(voice_);
    state_ = State::Playing;
}

void AudioSource::stop() {
    if (AudioDevice* d = device(); d && voice_ != kNoVoice) d->stop(voice_);
    voice_ = kNoVoice;
    state_ = State::Stopped;
}

bool AudioSource::isPlaying() const {
    if (state_ != State::Playing) return false;
    const AudioDevice* d = device();
    // Without a device nothing ends by itself: the source plays silently until stopped.
    if (!d) return true;
    // With a device present, an empty clip or a refused play leaves no voice, so this reads false
    // although state_ is Playing.
    return voice_ != kNoVoice && d->isPlaying(voice_);
}

void AudioSource::playOneShot(const SoundId& oneShot, float volumeScale) {
    AudioDevice* d = device();
    if (!d || oneShot.empty()) return;
    // A scale above 1 is allowed, as only the product is clamped: volume 0.5 at scale 1.5 sends
    // 0.75, at scale 3 it sends 1.
    const float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    d->playOneShot(oneShot, unitVolume(deviceVolume() * scale));
}

void AudioSource::setVolume(float v) {
    volume = v;
    lateFrame();
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

void AudioSource::lateFrame() {
    // Compares clamped values, so a change from 1 to 2 sends nothing.
    if (voice_ == kNoVoice || deviceVolume() == sentVolume_) return;
    sentVolume_ = deviceVolume();
    if (AudioDevice* d = device()) d->setVolume(voice_, sentVolume_);
}

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .operation("Play", &AudioSource::play)
        .operation("Pause", &AudioSource::pause)
        .operation("UnPause", &AudioSource::unPause)
        .operation("Stop", &AudioSource::stop)
        .operation("PlayOneShot", &AudioSource::playOneShotByName);
}

}  // namespace deeplight
