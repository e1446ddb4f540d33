/*
 * Keeps a history of requests beside the state they lead to. Sound commands go into one ordered
 * list, while play() also opens an entry in a voice map that stop, pause, resume and setVolume
 * later change by id. Queries read one side or the other: timesPlayed() the history,
 * isClipPlaying() the voices. Nothing here ends a clip by itself, so finishVoice() does it on
 * request.
 */
#include "platform/system/RecordingBackend.h"

#include <memory>

#include "platform/Engine.h"
#include "platform/audio/Audio.h"

namespace deeplight {

namespace {
using SoundCall = RecordingBackend::SoundCall;
SoundCall callOf(SoundCall::Kind kind, VoiceId voice = kNoVoice, const SoundId& clip = {}, float volume = 0.0f) {
    SoundCall c;
    c.kind = kind;
    c.voice = voice;
    c.clip = clip;
    c.volume = volume;
    return c;
}
}  // namespace

RecordingBackend& RecordingBackend::install(Engine& engine) {
    auto owned = std::make_unique<RecordingBackend>();
    // Taken before the move, which leaves `owned` empty; the object itself stays in place on the
    // heap.
    RecordingBackend& backend = *owned;
    engine.setSystemServices(std::move(owned));
    engine.audio().setDevice(&backend);
    return backend;
}

void RecordingBackend::quit() {
    ++quitCalls_;
    // Sets the flag behind isQuitRequested(); without it only the count would change.
    SystemServices::quit();
}

void RecordingBackend::setFullscreen(bool on) {
    fullscreenRequests_.push_back(on);
    // With support off, a request for true is still logged but leaves this false.
    fullscreen_ = on && fullscreenSupported_;
}

void RecordingBackend::setCursorVisible(bool visible) {
    cursorChanges_.push_back(visible);
    cursorVisible_ = visible;
}

VoiceId RecordingBackend::play(const SoundId& clip, float volume, float pitch, bool loop) {
    // Ids count up from 1, and finished voices stay in the map, so voice() still finds them.
    const VoiceId id = nextVoice_++;
    voices_[id] = Voice{clip, volume, pitch, loop, false, false};
    SoundCall c = callOf(SoundCall::Kind::Play, id, clip, volume);
    c.pitch = pitch;
    c.loop = loop;
    record(c);
    return id;
}

RecordingBackend::Voice* RecordingBackend::findVoice(VoiceId id) {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

const RecordingBackend::Voice* RecordingBackend::voice(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

void RecordingBackend::stop(VoiceId id) {
    // Recorded before the lookup: a stop for an unknown id shows in the history but changes no
    // voice.
    record(callOf(SoundCall::Kind::Stop, id));
    if (Voice* v = findVoice(id)) v->finished = true;
}

void RecordingBackend::pause(VoiceId id) {
    record(callOf(SoundCall::Kind::Pause, id));
    if (Voice* v = findVoice(id)) v->paused = true;
}

void RecordingBackend::resume(VoiceId id) {
    record(callOf(SoundCall::Kind::Resume, id));
    if (Voice* v = findVoice(id)) v->paused = false;
}

void RecordingBackend::setVolume(VoiceId id, float volume) {
    record(callOf(SoundCall::Kind::SetVolume, id, {}, volume));
    if (Voice* v = findVoice(id)) v->volume = volume;
}

bool RecordingBackend::isPlaying(VoiceId id) const {
    const Voice* v = voice(id);
    return v && !v->finished;
}

void RecordingBackend::playOneShot(const SoundId& clip, float volume) {
    // No Voice is made, so timesPlayed() counts a one-shot but isClipPlaying() does not see it.
    record(callOf(SoundCall::Kind::OneShot, kNoVoice, clip, volume));
}

void RecordingBackend::playAtPoint(const SoundId& clip, Vec3 position, float volume) {
    SoundCall c = callOf(SoundCall::Kind::AtPoint, kNoVoice, clip, volume);
    c.position = position;
    record(c);
}

void RecordingBackend::setMasterVolume(float volume) {
    record(callOf(SoundCall::Kind::MasterVolume, kNoVoice, {}, volume));
    masterVolume_ = volume;
}

void RecordingBackend::pauseAll() {
    record(callOf(SoundCall::Kind::PauseAll));
    // Each voice keeps its own paused flag, so a voice paused singly stays paused after
    // resumeAll().
    allPaused_ = true;
}

void RecordingBackend::resumeAll() {
    record(callOf(SoundCall::Kind::ResumeAll));
    allPaused_ = false;
}

int RecordingBackend::timesPlayed(std::string_view clip) const {
    int n = 0;
    for (const SoundCall& c : soundCalls_) {
        const bool starts = c.kind == SoundCall::Kind::Play || c.kind == SoundCall::Kind::OneShot ||
                            c.kind == SoundCall::Kind::AtPoint;
        if (starts && c.clip.name == clip) ++n;
    }
    return n;
}

bool RecordingBackend::isClipPlaying(std::string_view clip) const {
    for (const auto& [id, v] : voices_) {
        if (v.clip.name == clip && !v.finished && !v.paused) return true;
    }
    return false;
}

void RecordingBackend::finishVoice(VoiceId id) {
    // A looping clip has no end to reach; only stop() finishes it.
    if (Voice* v = findVoice(id); v && !v->loop) v->finished = true;
}

void RecordingBackend::clearRecords() {
    fullscreenRequests_.clear();
    cursorChanges_.clear();
    linksOpened_.clear();
    soundCalls_.clear();
    quitCalls_ = 0;
}

}  // namespace deeplight
