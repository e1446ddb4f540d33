#pragma once
// The kill zone of the scenes built around the alternate heroine
// (`HeroController`): her touch stops her, shows the overlay, plays her
// death and the camera's, and 1.5 s later either revives her where she fell
// (once the current checkpoint has been touched) or reloads the scene.
#include "platform/ComponentDecl.h"

namespace deeplight {

class Animator;

class dead : public Component {
public:
    ObjectRef tlo;                  ///< the death overlay
    Ref<Animator> anim;             ///< her animator: triggers "die" and "idle"
    Ref<Animator> anim2;            ///< the camera's animator: trigger "smierc"
    ObjectRef bohaterkaSkrypt;      ///< her object (its HeroController and body)
    ObjectRef odliczanieSkrypt;     ///< the scene's countdown object, hidden while she is dead
    ObjectRef waterr;               ///< optional water whose box collider a solid touch switches off

    /// The kill zone that started last; none once gone.
    static Ref<dead> instance;

    static constexpr float kReviveDelaySec = 1.5f;     ///< touch to revive or reload
    static constexpr Vec2 kReviveVelocity{1.0f, 0.0f}; ///< her speed when she revives

    /// Revives her (touched checkpoint) or reloads the scene.
    void DoSomething();

    void start() override;
    void onTriggerEnter(const Contact& contact) override;
    void onCollisionEnter(const Contact& contact) override;
    static void describe(TypeBuilder<dead>& t);

private:
    void kill(bool solidTouch);
};

}  // namespace deeplight
