// The sound device on SDL_mixer: voices play, pause, resume and stop by id;
// a finished voice is not playing; missing clips and a missing device are
// said once in the log and leave the game silent, not broken; the player's
// music and effects volumes are shares under the master volume.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "app/sdl/SdlAudioDevice.h"

namespace deeplight {
namespace {

namespace fs = std::filesystem;

/// A mono 16-bit PCM WAV of a quiet tone.
void writeTone(const fs::path& file, double seconds) {
    constexpr int kRate = 22050;
    const auto samples = static_cast<std::uint32_t>(kRate * seconds);
    std::ofstream out(file, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(kRate), u32(kRate * 2), u16(2), u16(16);
    out << "data";
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i / 25) % 2 ? 2000 : -2000));
}

class SdlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The dummy driver mixes like a real card but plays nowhere: the tests do not need speakers.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir_ = fs::temp_directory_path() / ("deeplight_audio_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        writeTone(dir_ / "tone.wav", 5.0);
        writeTone(dir_ / "blip.wav", 0.05);
        SDL_Init(0);
    }
    void TearDown() override {
        SDL_Quit();
        unsetenv("SDL_AUDIODRIVER");
        fs::remove_all(dir_);
    }
    int linesWith(const std::string& fragment) const {
        int n = 0;
        for (const auto& l : log_) n += l.find(fragment) != std::string::npos;
        return n;
    }
    fs::path dir_;
    std::vector<std::string> log_;
    SdlAudioDevice::LogSink sink_ = [this](const std::string& l) { log_.push_back(l); };
};

TEST_F(SdlAudioDeviceTest, VoicesPlayPauseResumeAndStopById) {
    SdlAudioDevice device(dir_.string(), sink_);
    ASSERT_TRUE(device.open());
    EXPECT_EQ(linesWith("runs silent"), 1) << "the dummy driver is no sound device";
    const VoiceId a = device.play(SoundId{"tone"}, 0.5f, 1.0f, false);
    const VoiceId b = device.play(SoundId{"tone"}, 0.5f, 1.0f, true);
    ASSERT_NE(a, kNoVoice);
    ASSERT_NE(b, kNoVoice);
    EXPECT_NE(a, b);
    EXPECT_TRUE(device.isPlaying(a));
    device.pause(a);
    EXPECT_TRUE(device.isPlaying(a)) << "a paused voice still counts until stopped";
    device.resume(a);
    device.stop(a);
    EXPECT_FALSE(device.isPlaying(a));
    EXPECT_TRUE(device.isPlaying(b));
    device.stop(a);  // twice: ignored
    device.setVolume(a, 1.0f);
    device.pauseAll();
    device.resumeAll();
    device.setMasterVolume(0.0f);
    EXPECT_TRUE(device.isPlaying(b));
}

TEST_F(SdlAudioDeviceTest, MusicStreamsOnItsOwnVoiceAndANewThemeEndsTheOldOne) {
    fs::create_directories(dir_ / "music");
    writeTone(dir_ / "music" / "one.wav", 5.0);
    writeTone(dir_ / "music" / "two.wav", 5.0);
    SdlAudioDevice device(dir_.string(), sink_);
    ASSERT_TRUE(device.open());
    const VoiceId effect = device.play(SoundId{"tone"}, 1.0f, 1.0f, true);
    const VoiceId one = device.play(SoundId{"music/one"}, 0.5f, 1.0f, true);
    ASSERT_NE(one, kNoVoice);
    EXPECT_NE(one, effect);
    EXPECT_TRUE(device.isPlaying(one));
    device.pause(one);
    EXPECT_TRUE(device.isPlaying(one)) << "paused music still counts until stopped";
    device.resume(one);
    device.setVolume(one, 0.2f);
    const VoiceId two = device.play(SoundId{"music/two"}, 0.5f, 1.0f, true);
    ASSERT_NE(two, kNoVoice);
    EXPECT_FALSE(device.isPlaying(one)) << "one music stream: the new theme replaces the old";
    EXPECT_TRUE(device.isPlaying(two));
    device.stop(one);  // a late stop of the old theme leaves the new one playing
    EXPECT_TRUE(device.isPlaying(two));
    EXPECT_TRUE(device.isPlaying(effect)) << "music does not take a sound channel";
    device.stop(two);
    EXPECT_FALSE(device.isPlaying(two));
    EXPECT_EQ(device.play(SoundId{"music/none"}, 1.0f, 1.0f, true), kNoVoice);
    EXPECT_EQ(linesWith("no music 'music/none'"), 1);
}

TEST_F(SdlAudioDeviceTest, AFinishedVoiceIsNotPlayingAndItsChannelCanBeReused) {
    SdlAudioDevice device(dir_.string(), sink_);
    ASSERT_TRUE(device.open());
    const VoiceId blip = device.play(SoundId{"blip"}, 1.0f, 1.0f, false);
    ASSERT_NE(blip, kNoVoice);
    for (int i = 0; i < 400 && device.isPlaying(blip); ++i) SDL_Delay(5);  // waits for the mixer, not a fixed time
    EXPECT_FALSE(device.isPlaying(blip));
    const VoiceId next = device.play(SoundId{"tone"}, 1.0f, 1.0f, false);
    ASSERT_NE(next, kNoVoice);
    device.stop(blip);  // a late stop of the old voice must not end the new one on its channel
    EXPECT_TRUE(device.isPlaying(next));
}

TEST_F(SdlAudioDeviceTest, MissingClipsAndAMissingDeviceAreSaidOnce) {
    {
        SdlAudioDevice device(dir_.string(), sink_);
        ASSERT_TRUE(device.open());
        EXPECT_EQ(device.play(SoundId{"nothing"}, 1.0f, 1.0f, false), kNoVoice);
        device.playOneShot(SoundId{"nothing"}, 1.0f);
        EXPECT_EQ(linesWith("no sound 'nothing'"), 1);
    }
    SDL_Quit();
    log_.clear();
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    SdlAudioDevice silent(dir_.string(), sink_);
    EXPECT_FALSE(silent.open());
    EXPECT_FALSE(silent.open());
    EXPECT_EQ(linesWith("runs silent"), 1);
    EXPECT_EQ(silent.play(SoundId{"tone"}, 1.0f, 1.0f, true), kNoVoice);
    silent.pauseAll();
    silent.setMasterVolume(0.5f);
    EXPECT_FALSE(silent.isPlaying(1));
}

// The player's music and effects volumes are shares under the master: the
// music stream takes master × music, the sound channels master × effects,
// and the master switch at 0 silences both whatever the shares.
TEST_F(SdlAudioDeviceTest, MusicAndEffectsVolumesAreSharesUnderTheMaster) {
    fs::create_directories(dir_ / "music");
    writeTone(dir_ / "music" / "theme.wav", 5.0);
    SdlAudioDevice device(dir_.string(), sink_);
    ASSERT_TRUE(device.open());
    ASSERT_NE(device.play(SoundId{"music/theme"}, 1.0f, 1.0f, true), kNoVoice);
    struct Case {
        float master, music, effects;
        int musicMix, masterMix;  // SDL_mixer's 0..128
    };
    for (const Case& c : {Case{1.0f, 1.0f, 1.0f, 128, 128}, Case{1.0f, 0.5f, 0.25f, 64, 32},
                          Case{0.0f, 0.5f, 1.0f, 0, 0}, Case{1.0f, 0.0f, 1.0f, 0, 128}}) {
        device.setMasterVolume(c.master);
        device.setShares(c.music, c.effects);
        EXPECT_NEAR(Mix_VolumeMusic(-1), c.musicMix, 1) << c.master << " " << c.music << " " << c.effects;
        EXPECT_NEAR(Mix_MasterVolume(-1), c.masterMix, 1) << c.master << " " << c.music << " " << c.effects;
    }
}

}  // namespace
}  // namespace deeplight
