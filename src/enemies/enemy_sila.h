#pragma once
// A creature with a strength value: each touch of something tagged
// "drabina" takes 10 and flashes "hit" for 0.1 s of real time; at 0 it
// dies ("die", its dead picture, its particles) and its whole object is
// removed 5 s later.
#include "platform/ComponentDecl.h"
#include "platform/Sequence.h"

namespace deeplight {

class Animator;

class enemy_sila : public Component {
public:
    float sila = 0.0f;      ///< strength; set per creature
    ObjectRef enemy;        ///< the creature's whole object, removed after death
    Ref<Animator> animka;   ///< enemy's animator: bools "hit" and "die"
    SpriteId dead;          ///< picture shown after death
    ObjectRef partikle;     ///< particles shown at death

    static constexpr float kHitStrength = 10.0f;  ///< strength one hit takes
    static constexpr double kHitFlashSec = 0.1;   ///< "hit" stays set, real time
    static constexpr float kRemoveAfterSec = 5.0f;  ///< death to removal, game time

    void start() override;
    void frame() override;
    void onTriggerEnter(const Contact& contact) override;
    static void describe(TypeBuilder<enemy_sila>& t);

private:
    Sequence flashHit();
    void showDeath();
    bool removalScheduled_ = false;
};

}  // namespace deeplight
