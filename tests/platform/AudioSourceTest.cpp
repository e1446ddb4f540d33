// Audio sources and the master volume, heard through the recording back end.
#include <gtest/gtest.h>

#include "platform/ComponentRegistry.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/PlatformModelTypes.h"
#include "platform/system/RecordingBackend.h"
#include "support/SceneFixture.h"

namespace deeplight {
namespace {

using Kind = RecordingBackend::SoundCall::Kind;

// Drives audio sources and the engine's audio service against a recording back end, then checks
// what that back end was told. A test sets plain fields or calls play, pause and stop on a source,
// steps frames where a change is sent per frame, and reads back the voice by its id or the list of
// sound calls. The constructor installs the back end, so its master volume call comes first in
// that list. Some tests detach or replace the device and check that a source keeps its own state.
class AudioSourceTest : public test::SceneFixture {
protected:
    AudioSourceTest() : backend(RecordingBackend::install(engine())) {}
    AudioSource& source(const char* clip, bool playOnAwake, SceneObject* on = nullptr) {
        SceneObject& o = on ? *on : make("speaker");
        auto& s = o.addComponent<AudioSource>();
        s.clip.name = clip;
        s.playOnAwake = playOnAwake;
        // Built in code, the source awoke before its clip was set; a scene file sets it first.
        if (playOnAwake) s.play();
        return s;
    }
    // A reference into what the engine holds: once a test replaces the system services, it must
    // not be used again.
    RecordingBackend& backend;
};

TEST_F(AudioSourceTest, PlayPauseResumeStopReachTheDevice) {
    AudioSource& s = source("hum", false);
    s.volume = 0.5f;
    s.loop = true;
    s.play();
    // The id is kept because the second play() gives the source another voice, and the old one is
    // still looked up to see that it finished.
    const VoiceId v = s.voice();
    ASSERT_NE(v, kNoVoice);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(backend.voice(v)->volume, 0.5f);
    EXPECT_TRUE(backend.voice(v)->loop);

    s.pause();
    EXPECT_FALSE(s.isPlaying()) << "a paused source is not playing";
    EXPECT_TRUE(backend.voice(v)->paused);
    s.unPause();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FALSE(backend.voice(v)->paused);

    s.play();  // again: from the start on a new voice
    EXPECT_TRUE(backend.voice(v)->finished);
    EXPECT_NE(s.voice(), v);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    // Two, not three: unPause() goes on with the same voice and does not count as a play.
    EXPECT_EQ(backend.timesPlayed("hum"), 2);
}

TEST_F(AudioSourceTest, VolumeChangesReachThePlayingVoiceByTheEndOfTheFrame) {
    AudioSource& s = source("music", false);
    step();
    s.play();
    // Set after play(), so the voice began with the earlier volume and needs the next step to
    // receive 0.25.
    s.volume = 0.25f;
    step();
    EXPECT_EQ(backend.voice(s.voice())->volume, 0.25f);
    s.volume = 7.0f;
    step();
    EXPECT_EQ(backend.voice(s.voice())->volume, 1.0f) << "volumes are clamped to [0, 1]";
    // Counted once the clamped volume has been sent; three more frames must leave the list at this
    // length.
    const auto calls = backend.soundCalls().size();
    step(3);
    EXPECT_EQ(backend.soundCalls().size(), calls) << "an unchanged volume is not sent again";
}

TEST_F(AudioSourceTest, PlayOnAwakeFollowsActivationAndAClipThatEndsStopsPlaying) {
    SceneObject& o = make("door");
    // Switched off before the component is added, so the source cannot start before its clip has a
    // name. playOnAwake is left at its default, which the activation below relies on.
    o.setActive(false);
    auto& s = o.addComponent<AudioSource>();
    s.clip.name = "creak";
    EXPECT_EQ(backend.timesPlayed("creak"), 0) << "an inactive source stays silent";
    o.setActive(true);
    EXPECT_TRUE(s.isPlaying());
    backend.finishVoice(s.voice());
    EXPECT_FALSE(s.isPlaying()) << "played to its end";
    o.setActive(false);
    EXPECT_FALSE(s.isPlaying());
    o.setActive(true);
    EXPECT_EQ(backend.timesPlayed("creak"), 2);
    scene().remove(o);
    step();
    // Asked by clip name through the back end, since the source itself is not to be touched after
    // its object was removed.
    EXPECT_FALSE(backend.isClipPlaying("creak")) << "a removed source stops its voice";
}

TEST_F(AudioSourceTest, OneShotsAndClipsAtAPoint) {
    AudioSource& s = source("", false);
    s.volume = 0.5f;
    s.playOneShot({"tick"}, 0.5f);
    engine().audio().playClipAtPoint({"splash"}, {1, 2, 0}, 0.8f);
    engine().audio().playClipAtPoint({}, {0, 0, 0});  // no clip: nothing
    ASSERT_EQ(backend.soundCalls().size(), 3u);  // master volume at install, then the two sounds
    EXPECT_EQ(backend.soundCalls()[1].kind, Kind::OneShot);
    // The source's volume times the shot's own: 0.5 * 0.5 = 0.25.
    EXPECT_EQ(backend.soundCalls()[1].volume, 0.25f);
    EXPECT_EQ(backend.soundCalls()[2].kind, Kind::AtPoint);
    EXPECT_EQ(backend.soundCalls()[2].position, Vec3(1, 2, 0));
}

TEST_F(AudioSourceTest, MasterVolumeIsClampedAndHandedToTheDevice) {
    engine().audio().setMasterVolume(-2.0f);
    EXPECT_EQ(engine().audio().masterVolume(), 0.0f);
    EXPECT_EQ(backend.masterVolume(), 0.0f);
    engine().audio().setMasterVolume(1.0f);
    EXPECT_EQ(backend.masterVolume(), 1.0f);
    engine().audio().pauseAll();
    EXPECT_TRUE(backend.allPaused());
    engine().audio().resumeAll();
    EXPECT_FALSE(backend.allPaused());
}

TEST_F(AudioSourceTest, WithoutADeviceSourcesAreSilentButKeepTheirState) {
    // Detached before the source exists, so no call below can reach the back end; the playing and
    // paused states must come from the source alone.
    engine().audio().setDevice(nullptr);
    AudioSource& s = source("hum", false);
    s.play();
    EXPECT_TRUE(s.isPlaying());
    s.pause();
    EXPECT_TRUE(s.isPaused());
    s.playOneShot({"tick"});
    engine().audio().playClipAtPoint({"tick"}, {0, 0, 0});
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(backend.timesPlayed("hum"), 0);
}

TEST_F(AudioSourceTest, ReplacingTheServicesThatPlaySoundSilencesAudio) {
    // The new back end is passed as system services only and not installed as the sound device, so
    // audio ends up with none.
    engine().setSystemServices(std::make_unique<RecordingBackend>());
    EXPECT_EQ(engine().audio().device(), nullptr) << "audio must not keep the dropped device";
    AudioSource& s = source("hum", true);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, FieldsAndOperationsAreRegistered) {
    registerPlatformModelTypes(ComponentRegistry::global());
    const ComponentType* type = ComponentRegistry::global().find("AudioSource");
    ASSERT_NE(type, nullptr);
    for (const char* f : {"clip", "volume", "pitch", "loop", "playOnAwake"}) EXPECT_NE(type->findField(f), nullptr) << f;
    AudioSource& s = source("hum", false);
    // Operations are asked of the object by name and reach the source among its components.
    s.object().ask("Play");
    EXPECT_TRUE(s.isPlaying());
    s.object().ask("Stop");
    EXPECT_FALSE(s.isPlaying());
    // An animation event names the clip: a footstep over whatever the source plays.
    s.volume = 0.5f;
    EXPECT_TRUE(s.object().ask("PlayOneShot", OpArg{std::string("step")}));
    ASSERT_FALSE(backend.soundCalls().empty());
    EXPECT_EQ(backend.soundCalls().back().kind, Kind::OneShot);
    EXPECT_EQ(backend.soundCalls().back().clip.name, "step");
    // With no volume in the argument, the shot plays at the source's own 0.5.
    EXPECT_EQ(backend.soundCalls().back().volume, 0.5f);
}

}  // namespace
}  // namespace deeplight
