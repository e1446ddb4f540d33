#pragma once
// A swimming zone: a trigger area of water. In it the heroine floats
// (gravity scale 0.04), swims up and down with the vertical input and
// sideways by her own controller's swimming mode, and uses up her air: the
// bar on the HUD drains, a warning shows below 5 s, and when the air runs
// out she drowns and the level restarts 1.5 s later. Leaving the water
// refills the air at once.
#include "platform/ComponentDecl.h"

namespace deeplight {

class Animator;
class AudioSource;
class PhysicsBody;

class woda : public Component {
public:
    ObjectRef bohaterka;                  ///< her object (its body is changed)
    Ref<Animator> anim;                   ///< her animator: bools "woda", "plywawgore", "plywawboki"
    ObjectRef anim3;                      ///< animated warning object, shown below kLowAirSec
    ObjectRef topienie;                   ///< the drowning warning, shown below kLowAirSec
    ObjectRef tlo;                        ///< the background shown on drowning
    ObjectRef odliczanieSkrypt;           ///< the level's countdown object, switched off on drowning
    float speed = 1.0f;                   ///< vertical swimming speed is speed x kSwimFactor, units/s
    ObjectRef babelki;                    ///< the bubble trail, shown while she is in the zone
    ObjectRef woda_pasek;                 ///< the air bar, shown while she is in the zone
    float timeLeft = kFullAirSec;         ///< air left, s
    bool liczymy = false;                 ///< the air is being used up
    float movementInputDirection = 0.0f;  ///< last raw "Horizontal"
    float movementInputDirection2 = 0.0f; ///< last raw "Vertical"
    Ref<AudioSource> skokdowody;          ///< splash, played on entering
    Ref<AudioSource> m_MyAudioSource;     ///< played on leaving
    float landGravityScale = 1.0f;        ///< her gravity scale given back on leaving; taken from her at start
    float landMovementSpeed = 2.0f;       ///< her walking speed given back on leaving; taken from her at start

    static constexpr float kFullAirSec = 50.0f;       ///< air after a refill, s
    static constexpr float kLowAirSec = 5.0f;         ///< below this the warning shows
    static constexpr float kBarDrainPerStep = 0.0004f;///< fill taken from the bar each step (empty in 50 s at 50 steps/s)
    static constexpr float kFloatGravityScale = 0.04f;///< her gravity scale in the water
    static constexpr float kPlungeFactor = 0.04f;     ///< what is left of her speed on entering
    static constexpr float kSwimFactor = 0.5f;        ///< vertical swimming speed per unit of `speed`
    static constexpr float kReloadDelaySec = 1.5f;    ///< drowning to the level's restart

    /// Restarts the level after drowning.
    void DoSomething();

    void start() override;
    void physicsStep() override;
    void onTriggerEnter(const Contact& contact) override;
    void onTriggerStay(const Contact& contact) override;
    void onTriggerExit(const Contact& contact) override;
    static void describe(TypeBuilder<woda>& t);

private:
    void rememberLandValues();
    void swim(PhysicsBody* body);
    void drown();
    PhysicsBody* herBody() const;
    void setPose(const char* pose, bool on);
};

}  // namespace deeplight
