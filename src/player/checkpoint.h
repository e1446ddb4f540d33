#pragma once
// A checkpoint of a level: her touch shakes the camera and plays its
// animation, counts "ilecheckpointow" the first time, and 1.5 s later lights
// it (its light is what the heroine's respawn slots watch).
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/ComponentDecl.h"
#include "platform/Ref.h"

namespace deeplight {

class Animator;

class checkpoint : public Component {
public:
    bool isCheckpointActivated = false;  ///< she has touched it
    bool funkcja = false;                ///< its statistic was already counted
    Ref<Animator> kamerka;               ///< the camera rig: bool "shake"
    Ref<Animator> checkpoint_animacja;   ///< its own animation: bool "animacja"
    ObjectRef checkpointSwiatlo;         ///< its light, hidden until activation completes
    ObjectRef krysztal;                  ///< its crystal (an object with a sprite)
    SpriteId krysztalAktywny;            ///< the crystal's lit picture
    int bakterie_licz = 0;               ///< "ilecheckpointow" as read back after counting

    /// The checkpoint that started last; none once gone.
    static Ref<checkpoint> instance;

    static constexpr float kLightDelaySec = 1.5f;  ///< touch to light

    /// Completes the activation: light on, crystal lit, shaking stopped.
    void DoSomething();

    void start() override;
    void onTriggerEnter(const Contact& contact) override;
    static void describe(TypeBuilder<checkpoint>& t);
};

}  // namespace deeplight
