// The guardian's encounter as shipped in its test scene: she walks into the
// trigger, the game is paused, and the conversation still opens 3.5 s of
// real time later with the camera on the meeting point.
#include <gtest/gtest.h>

#include "enemies/lev30_protektor.h"
#include "game/GameTypes.h"
#include "platform/Scene.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/system/RecordingBackend.h"
#include "player/kamera.h"
#include "support/ShippedContent.h"

namespace deeplight::test {
namespace {

class GuardianScene : public ShippedContentFixture {
protected:
    GuardianScene() : ShippedContentFixture(registerGameTypes) {}
    Scene& scene() { return *engine->activeScene(); }
    bool shown(const char* name) { return scene().find(name)->activeSelf(); }
    /// Holds right until she is in the trigger.
    void walkIn() {
        ASSERT_TRUE(engine->scenes().openNow("guardian_test")) << engine->scenes().lastError();
        step();
        engine->input().setKey(KeyCode::RightArrow, true);
        for (int frames = 0; frames < 300 && engine->sequences().size() == 0; ++frames) step();
        ASSERT_GT(engine->sequences().size(), 0u) << "she never reached the encounter";
        engine->input().setKey(KeyCode::RightArrow, false);
    }
    const SceneObject* followed() { return scene().find("CameraRig")->getComponent<kamera>()->objectToFollow.get(); }
};

TEST_F(GuardianScene, WalkingInOpensTheConversationOnTimeEvenWhilePaused) {
    walkIn();
    engine->clock().setTimeScale(0.0f);
    step(33);  // 0.55 s
    EXPECT_TRUE(shown("Light1"));
    EXPECT_TRUE(shown("LightsSound"));
    EXPECT_FALSE(shown("Light2"));
    EXPECT_EQ(followed(), scene().find("Guardian"));
    step(165);  // 3.3 s
    EXPECT_TRUE(shown("Light5"));
    EXPECT_TRUE(shown("Guardian"));
    EXPECT_TRUE(shown("Flash"));
    EXPECT_FALSE(shown("Dialogue"));
    step(15);  // 3.55 s
    EXPECT_FALSE(shown("Flash"));
    EXPECT_TRUE(shown("Dialogue"));
    EXPECT_TRUE(shown("Kira"));
    EXPECT_EQ(followed(), scene().find("Meeting"));
    EXPECT_TRUE(engine->log().recent().empty()) << engine->log().recent().front();
}

TEST_F(GuardianScene, HisThemeStartsWhenHeAppears) {
    const auto themePlays = [&] {
        for (const auto& call : backend->soundCalls())
            if (call.kind == RecordingBackend::SoundCall::Kind::Play && call.clip.name == "music/guardian" && call.loop)
                return true;
        return false;
    };
    walkIn();
    step(150);  // 2.5 s: the lights are on, he is not there yet
    EXPECT_FALSE(shown("Guardian"));
    EXPECT_FALSE(themePlays());
    step(45);  // 3.25 s
    EXPECT_TRUE(shown("Guardian"));
    EXPECT_TRUE(themePlays());
}

TEST_F(GuardianScene, TheCameraRigJoltsAsItTurnsAndComesToRestAtTheConversation) {
    walkIn();
    Animator& rig = *scene().find("CameraRig")->getComponent<Animator>();
    EXPECT_TRUE(rig.isInState("kamera_idle"));
    step(33);  // 0.55 s
    EXPECT_TRUE(rig.isInState("smierc"));
    step(180);  // 3.55 s
    EXPECT_TRUE(rig.isInState("none"));
    step(12);
    EXPECT_TRUE(rig.isInState("kamera_idle"));
}

}  // namespace
}  // namespace deeplight::test
