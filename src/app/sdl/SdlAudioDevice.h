#pragma once
// The sound device on SDL2_mixer. Clips are content/audio/<name>.ogg, .wav,
// .flac or .mp3, loaded on first use and kept. Each voice is one mixer
// channel; a voice id stays unique, so a finished voice whose channel was
// reused is not touched by a late stop(). Without a sound device the game
// runs silent and says so once in the log.
// Clips under music/ stream instead (SDL_mixer's one music stream, read from
// the file as it plays): a theme of a minute costs no memory to speak of and
// no load time; starting another theme ends the one playing.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioDevice.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace deeplight {

class SdlAudioDevice : public AudioDevice {
public:
    using LogSink = std::function<void(const std::string&)>;
    static constexpr int kChannels = 32;       ///< voices that can sound at once
    static constexpr int kSampleRate = 44100;  ///< Hz
    static constexpr int kChunkSamples = 1024; ///< mixer buffer: about 23 ms at 44.1 kHz

    SdlAudioDevice(std::string audioDir, LogSink log);
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
    ~SdlAudioDevice() override;

    /// Opens the sound device; false (silent from then on, one log line) when
    /// there is none.
    bool open();
    bool isOpen() const { return open_; }
    /// The SDL audio driver in use ("pulseaudio", "alsa", "dummy"), "" when closed.
    std::string driverName() const;

    VoiceId play(const SoundId& clip, float volume, float pitch, bool loop) override;
    void stop(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    bool isPlaying(VoiceId voice) const override;
    void playOneShot(const SoundId& clip, float volume) override;
    void playAtPoint(const SoundId& clip, Vec3 position, float volume) override;
    void setMasterVolume(float volume) override;
    /// The player's music and effects volumes (0..1), under the master volume:
    /// the music stream and the sound channels each take their own share.
    void setShares(float music, float effects);
    void pauseAll() override;
    void resumeAll() override;

private:
    /// SDL's audio and the mixer opened with the libraries' own stderr lines
    /// silenced: "" on success, else the reason.
    std::string openDevice();
    Mix_Chunk* chunk(const SoundId& clip);
    /// A clip that streams (music/...), opened on first use; nullptr when missing.
    Mix_Music* music(const SoundId& clip);
    static bool streams(const SoundId& clip);
    VoiceId playMusic(const SoundId& clip, float volume, bool loop);
    bool isMusicVoice(VoiceId voice) const { return voice != kNoVoice && voice == musicVoice_; }
    /// The clip file: the first of the known extensions that exists, "" when none.
    std::string clipFile(const SoundId& clip) const;
    /// The channel of a live voice, or -1.
    int channelOf(VoiceId voice) const;
    int start(const SoundId& clip, float volume, bool loop);
    void logOnce(const std::string& key, const std::string& line);

    std::string audioDir_;
    LogSink log_;
    bool open_ = false;
    bool triedOpen_ = false;
    float master_ = 1.0f;
    VoiceId nextVoice_ = 1;
    std::vector<VoiceId> channelVoice_;     // voice per channel, kNoVoice when free
    std::vector<float> channelVolume_;      // the voice's own volume, before the master
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // nullptr: known to be missing
    std::unordered_map<std::string, Mix_Music*> musics_;  // nullptr: known to be missing
    VoiceId musicVoice_ = kNoVoice;                       // the voice the music stream plays, if any
    float musicVolume_ = 1.0f;                            // its own volume, before the master
    float musicShare_ = 1.0f;                             // the player's music volume, 0..1
    float effectsShare_ = 1.0f;                           // the player's effects volume, 0..1
    std::vector<std::string> warned_;
};

}  // namespace deeplight
