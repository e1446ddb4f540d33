/*
 * Prepares the engine before a test makes its objects: the constructor registers the player and
 * enemy types, adds one shared controller that animate() later refers to by name, and answers
 * template requests with counted, empty objects.
 */
#include "enemies/EnemyFixture.h"

#include "enemies/EnemyTypes.h"
#include "platform/ComponentRegistry.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/Animator.h"
#include "player/PlayerTypes.h"

namespace deeplight::test {

namespace {
constexpr const char* kController = "test/enemy";

AnimatorController enemyController() {
    AnimatorController c;
    for (const char* b : {"Knockback", "playerOnLeft", "wybuch", "hit", "die", "blisko"}) {
        c.parameters.push_back({b, ParameterKind::Bool, 0.0});
    }
    for (const char* t : {"damage", "destroy", "smierc", "none"}) c.parameters.push_back({t, ParameterKind::Trigger, 0.0});
    // No transition leaves this state to use up a trigger, so one that is set stays set and a test
    // can read it with getBool later.
    c.states.push_back(AnimatorState{"idle"});
    return c;
}
}  // namespace

EnemyFixture::EnemyFixture() {
    registerPlayerTypes(ComponentRegistry::global());
    registerEnemyTypes(ComponentRegistry::global());
    std::string error;
    engine().animations().addController(kController, enemyController(), error);
    // The name is not checked against any content, so whatever template an enemy asks for yields a
    // bare object.
    engine().setTemplateSource([this](Scene& scene, const TemplateId& id, SceneObject* parent, std::string&) {
        ++made[id.name];
        lastMade = &scene.createObject(id.name, parent);
        return lastMade;
    });
}

Animator& EnemyFixture::animate(SceneObject& o) {
    Animator& a = o.addComponent<Animator>();
    a.controller = kController;
    return a;
}

SceneObject& EnemyFixture::at(std::string name, Vec3 p, SceneObject* parent) {
    SceneObject& o = make(std::move(name), parent);
    o.transform().setPosition(p);
    return o;
}

}  // namespace deeplight::test
