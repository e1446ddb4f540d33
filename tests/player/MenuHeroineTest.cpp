// The main menu's heroine: she stands whatever is pressed, and an obstacle
// puts her back at the highest slot reached or reloads the menu.
#include <gtest/gtest.h>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/PhysicsTestSupport.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/input/Input.h"
#include "player/PlayerControllerMenu.h"
#include "player/PlayerTypes.h"
#include "support/SceneFixture.h"

namespace deeplight::test {
namespace {

// The whole scene is built in the constructor: she stands at the origin, the spikes are at x = 5,
// and the three slots lie to her left at x = -2, -3 and -4, switched off.
class MenuHeroine : public SceneFixture {
protected:
    MenuHeroine() {
        registerPlayerTypes(ComponentRegistry::global());
        AnimatorController c;
        for (const char* name : {"isGrounded", "dead", "woda", "plywawgore", "plywawboki"}) {
            c.parameters.push_back({name, ParameterKind::Bool, 0.0});
        }
        c.states.push_back(AnimatorState{"stand"});
        std::string error;
        // EXPECT and not ASSERT, because a fatal assertion returns from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(engine().animations().addController("menu_heroine", c, error)) << error;

        her = &make("MenuHeroine");
        PhysicsBody& body = boxBody(*her, {0.0f, 0.0f}, {0.6f, 1.5f});
        // There is no floor, so without this she would fall away from the origin.
        body.setGravityScale(0.0f);
        anim = &her->addComponent<Animator>();
        anim->controller = "menu_heroine";
        menu = &her->addComponent<PlayerControllerMenu>();
        menu->deathAnimacjaGracza = anim;
        overlay = &make("Overlay");
        overlay->setActive(false);
        menu->deathCzerwoneTlo = overlay;
        for (int i = 0; i < 3; ++i) {
            // An active slot counts as reached, so tests switch on the ones they need.
            slots[i] = &make("Slot" + std::to_string(i + 1));
            slots[i]->setActive(false);
            place(*slots[i], {-2.0f - float(i), 0.0f});
        }
        menu->checkpoint1 = slots[0];
        menu->checkpoint2 = slots[1];
        menu->checkpoint3 = slots[2];
        SceneObject& spikes = make("Spikes");
        spikes.setTag("przeszkoda");
        staticBox(spikes, {5.0f, 0.0f}, {1.0f, 1.0f}, true);
        step(2);
    }
    // Puts her straight onto the spikes' centre; the two frames let the overlap be noticed and the
    // death handled.
    void touchTheSpikes() {
        place(*her, {5.0f, 0.0f});
        step(2);
    }
    Vec2 at() const { return {her->transform().position().x, her->transform().position().y}; }

    SceneObject* her = nullptr;
    Animator* anim = nullptr;
    PlayerControllerMenu* menu = nullptr;
    SceneObject* overlay = nullptr;
    SceneObject* slots[3] = {};
};

TEST_F(MenuHeroine, StandsGroundedWhateverIsPressed) {
    for (KeyCode k : {KeyCode::RightArrow, KeyCode::LeftArrow, KeyCode::Space, KeyCode::X}) {
        engine().input().setKey(k, true);
    }
    runSeconds(1.0);
    // An exact comparison works because neither gravity nor a key may move her at all.
    EXPECT_EQ(at(), Vec2(0.0f, 0.0f));
    EXPECT_TRUE(anim->getBool("isGrounded"));
}

TEST_F(MenuHeroine, RespawnsAtTheHighestActiveSlotOneSecondAfterTheObstacle) {
    slots[0]->setActive(true);
    // Slot 2 stays off, so the highest active slot wins without the ones below it being complete:
    // slot 3, at x = -4.
    slots[2]->setActive(true);
    anim->setBool("woda", true);
    touchTheSpikes();
    EXPECT_EQ(menu->jakicheckpoint, 3);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(anim->getBool("dead"));
    EXPECT_FALSE(anim->getBool("woda"));
    // The clock is read up to two frames after the death began, hence the tolerance of three
    // frames below. The 3-second limit ends the loop if she does not respawn.
    const double died = engine().clock().time();
    while (overlay->activeSelf() && engine().clock().time() - died < 3.0) step();
    EXPECT_NEAR(engine().clock().time() - died, PlayerControllerMenu::kRespawnDelaySec, 3 * kFrameSec);
    EXPECT_NEAR(at().x, -4.0f, 1e-4f);
    EXPECT_FALSE(anim->getBool("dead"));

    // With every slot switched off since, the last death's slot stands.
    step(3);
    slots[0]->setActive(false);
    slots[2]->setActive(false);
    touchTheSpikes();
    // With no active slot to choose, the number kept from the first death still applies, so she
    // respawns instead of reloading the menu.
    EXPECT_EQ(menu->jakicheckpoint, 3);
    runSeconds(1.1);
    EXPECT_NEAR(at().x, -4.0f, 1e-4f);
}

TEST_F(MenuHeroine, WithNoSlotReachedTheMenuReloadsAfterEightTenthsOfASecond) {
    // The reload destroys her and leaves `her` dangling. This reference turns false instead, so it
    // can be tested safely afterwards.
    const ObjectRef herRef = her;
    touchTheSpikes();
    EXPECT_TRUE(overlay->activeSelf());
    const double died = engine().clock().time();
    while (herRef && engine().clock().time() - died < 3.0) step();
    EXPECT_FALSE(herRef) << "the scene was reloaded";
    EXPECT_NEAR(engine().clock().time() - died, PlayerControllerMenu::kReloadDelaySec, 3 * kFrameSec);
}

}  // namespace
}  // namespace deeplight::test
