/*
 * Plays effects on a fixed set of mixer channels and clips named under "music/" on SDL_mixer's
 * single music stream. Callers hold voice ids, which are looked up against the channel table or
 * the music voice on each call, so a channel can be reused without an old id controlling the new
 * sound. Clips are loaded on first use and kept until destruction. Until the device opens, playing
 * returns no voice, while volume settings are remembered and applied later.
 */
#include "app/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace deeplight {
namespace {

// Tried in this order, so an .ogg wins over a .wav of the same name.
constexpr const char* kClipExtensions[] = {".ogg", ".wav", ".flac", ".mp3"};
constexpr int kOutputChannels = 2;  // stereo

int mixVolume(float unit) {
    // Non-finite values become silence before rounding, whose result would otherwise be
    // unspecified. A volume of 0.3 gives 38 of SDL_mixer's 128.
    const float v = std::isfinite(unit) ? std::clamp(unit, 0.0f, 1.0f) : 0.0f;
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudioDevice::SdlAudioDevice(std::string audioDir, LogSink log) : audioDir_(std::move(audioDir)), log_(std::move(log)) {}

SdlAudioDevice::~SdlAudioDevice() {
    if (!open_) return;
    // Playback stops before the clips are freed, and the clips are freed before the mixer closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    // Null entries are remembered load failures and have nothing to free.
    for (auto& [name, m] : musics_)
        if (m) Mix_FreeMusic(m);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {
// While the sound device is looked for, the sound libraries below SDL (ALSA,
// JACK) write their own lines to stderr for every device they fail to open;
// the game says it once, in its own words, instead.
class QuietStderr {
public:
    QuietStderr() {
        // Flushes text already buffered, so it still reaches the real stderr. The redirection
        // affects the whole process, including other threads, while this object lives.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Redirects only when the old descriptor was saved, since it could not be restored
        // otherwise.
        if (saved_ >= 0 && devNull >= 0) dup2(devNull, STDERR_FILENO);
        if (devNull >= 0) close(devNull);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        // Sends what was buffered meanwhile to the null device before the real stderr returns.
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};
}  // namespace

bool SdlAudioDevice::open() {
    // The device is tried once; later calls repeat the first result, even after a failure.
    if (triedOpen_) return open_;
    triedOpen_ = true;
    // Logged once the libraries' own lines are quiet again.
    if (const std::string error = openDevice(); !error.empty()) {
        log_("no sound device (" + error + "): the game runs silent");
        return false;
    }
    // Must be set before driverName() is used below, as that returns an empty name while closed.
    open_ = true;
    Mix_AllocateChannels(kChannels);
    channelVoice_.assign(kChannels, kNoVoice);
    channelVolume_.assign(kChannels, 1.0f);
    // Applies a master volume or share set before opening. Music gets its volume when it starts.
    Mix_MasterVolume(mixVolume(master_ * effectsShare_));
    if (driverName() == "dummy" || driverName() == "disk")
        log_("no sound device (SDL audio driver '" + driverName() + "'): the game runs silent");
    return true;
}

std::string SdlAudioDevice::openDevice() {
    const QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSamples) != 0) {
        // The message is copied before the subsystem shuts down, which could change it. Quitting
        // balances the successful init above.
        std::string error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return error.empty() ? "no device" : error;
    }
    return {};
}

std::string SdlAudioDevice::driverName() const {
    const char* name = open_ ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}

void SdlAudioDevice::logOnce(const std::string& key, const std::string& line) {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    log_(line);
}

// Returns an empty string when no extension matches; file-system errors count as no match.
std::string SdlAudioDevice::clipFile(const SoundId& clip) const {
    std::error_code ec;
    for (const char* ext : kClipExtensions) {
        const auto file = std::filesystem::path(audioDir_) / (clip.name + ext);
        if (std::filesystem::is_regular_file(file, ec)) return file.string();
    }
    return {};
}

Mix_Chunk* SdlAudioDevice::chunk(const SoundId& clip) {
    if (auto it = chunks_.find(clip.name); it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    const std::string file = clipFile(clip);
    if (!file.empty()) {
        c = Mix_LoadWAV(file.c_str());
        if (!c) logOnce(clip.name, "cannot read sound " + file + ": " + Mix_GetError());
    }
    else logOnce(clip.name, "no sound '" + clip.name + "' under " + audioDir_);
    // A failure is stored as null too, so a missing clip is not searched for on disk at each play.
    chunks_[clip.name] = c;
    return c;
}

// Matches only at the start of the name: "music/cave" streams, "cave/music/" does not.
bool SdlAudioDevice::streams(const SoundId& clip) { return clip.name.rfind("music/", 0) == 0; }

Mix_Music* SdlAudioDevice::music(const SoundId& clip) {
    if (auto it = musics_.find(clip.name); it != musics_.end()) return it->second;
    Mix_Music* m = nullptr;
    const std::string file = clipFile(clip);
    if (!file.empty()) {
        m = Mix_LoadMUS(file.c_str());
        if (!m) logOnce(clip.name, "cannot read music " + file + ": " + Mix_GetError());
    }
    else logOnce(clip.name, "no music '" + clip.name + "' under " + audioDir_);
    musics_[clip.name] = m;
    return m;
}

VoiceId SdlAudioDevice::playMusic(const SoundId& clip, float volume, bool loop) {
    if (!open_) return kNoVoice;
    Mix_Music* m = music(clip);
    // Music takes a play count, where 1 is once; the channel call in start() takes extra repeats,
    // where 0 is once. In both, -1 loops forever.
    if (!m || Mix_PlayMusic(m, loop ? -1 : 1) != 0) return kNoVoice;
    musicVolume_ = volume;
    Mix_VolumeMusic(mixVolume(musicVolume_ * master_ * musicShare_));
    musicVoice_ = nextVoice_++;
    return musicVoice_;
}

// Rejects kNoVoice first, because channels playing one-shots carry that value and would match.
int SdlAudioDevice::channelOf(VoiceId voice) const {
    if (!open_ || voice == kNoVoice) return -1;
    for (int ch = 0; ch < kChannels; ++ch)
        if (channelVoice_[ch] == voice) return ch;
    return -1;
}

// Shared by tracked voices and one-shots. It returns the channel, or -1 when nothing started.
int SdlAudioDevice::start(const SoundId& clip, float volume, bool loop) {
    if (!open_ || clip.empty()) return -1;
    Mix_Chunk* c = chunk(clip);
    if (!c) return -1;
    // The first -1 lets SDL_mixer choose a free channel.
    const int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) {
        logOnce("#channels", "all " + std::to_string(kChannels) + " sound channels busy: a sound was dropped");
        return -1;
    }
    Mix_Volume(ch, mixVolume(volume));
    channelVolume_[ch] = volume;
    // Drops the id of the sound that used this channel before. play() assigns a new one; one-shots
    // stay without.
    channelVoice_[ch] = kNoVoice;
    return ch;
}

VoiceId SdlAudioDevice::play(const SoundId& clip, float volume, float pitch, bool loop) {
    if (pitch != 1.0f) logOnce("#pitch", "sound pitch other than 1 is played at 1 (SDL_mixer has no pitch)");
    if (streams(clip)) return playMusic(clip, volume, loop);
    const int ch = start(clip, volume, loop);
    if (ch < 0) return kNoVoice;
    channelVoice_[ch] = nextVoice_++;
    return channelVoice_[ch];
}

void SdlAudioDevice::stop(VoiceId voice) {
    if (isMusicVoice(voice)) {
        Mix_HaltMusic();
        musicVoice_ = kNoVoice;
        return;
    }
    if (const int ch = channelOf(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        channelVoice_[ch] = kNoVoice;
    }
}

void SdlAudioDevice::pause(VoiceId voice) {
    if (isMusicVoice(voice)) Mix_PauseMusic();
    if (const int ch = channelOf(voice); ch >= 0) Mix_Pause(ch);
}

void SdlAudioDevice::resume(VoiceId voice) {
    if (isMusicVoice(voice)) Mix_ResumeMusic();
    if (const int ch = channelOf(voice); ch >= 0) Mix_Resume(ch);
}

void SdlAudioDevice::setVolume(VoiceId voice, float volume) {
    if (isMusicVoice(voice)) {
        musicVolume_ = volume;
        Mix_VolumeMusic(mixVolume(musicVolume_ * master_ * musicShare_));
        return;
    }
    if (const int ch = channelOf(voice); ch >= 0) {
        channelVolume_[ch] = volume;
        // Leaves out master and effects share, which Mix_MasterVolume applies to the channels.
        Mix_Volume(ch, mixVolume(volume));
    }
}

bool SdlAudioDevice::isPlaying(VoiceId voice) const {
    // Paused counts as playing, so a paused voice is not mistaken for a finished one.
    if (isMusicVoice(voice)) return open_ && (Mix_PlayingMusic() != 0 || Mix_PausedMusic() != 0);
    const int ch = channelOf(voice);
    // A finished sound keeps its id in the table until the channel is reused, so the mixer has to
    // be asked.
    return ch >= 0 && (Mix_Playing(ch) != 0 || Mix_Paused(ch) != 0);
}

void SdlAudioDevice::playOneShot(const SoundId& clip, float volume) { start(clip, volume, false); }

void SdlAudioDevice::playAtPoint(const SoundId& clip, Vec3, float volume) {
    // A side view keeps every sound near the listener: no panning or falloff.
    start(clip, volume, false);
}

void SdlAudioDevice::setMasterVolume(float volume) {
    master_ = volume;
    if (open_) {
        Mix_MasterVolume(mixVolume(volume * effectsShare_));
        // The mixer's master volume does not reach music, so the factors are multiplied here:
        // music at 0.5, master 0.5 and share 1 give 0.25, or 32 of 128.
        Mix_VolumeMusic(mixVolume(musicVolume_ * volume * musicShare_));
    }
}

void SdlAudioDevice::setShares(float music, float effects) {
    if (music == musicShare_ && effects == effectsShare_) return;
    musicShare_ = music;
    effectsShare_ = effects;
    // Passing the unchanged master recomputes both mixer volumes with the new shares.
    setMasterVolume(master_);
}

void SdlAudioDevice::pauseAll() {
    if (!open_) return;
    // Channel -1 addresses all channels at once.
    Mix_Pause(-1);
    Mix_PauseMusic();  // pausing the channels leaves the music playing
}

void SdlAudioDevice::resumeAll() {
    if (!open_) return;
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

}  // namespace deeplight
