#pragma once
// The alternate heroine's wall cling. It hears the collisions of the object
// it is placed on: a contact with a "ground"-tagged object that begins
// while Left or Right is held makes her cling (gravity scale 0.6, pose
// "wall", the stronger wall jump); any other contact, and the end of a
// contact, lets go.
#include "platform/ComponentDecl.h"

namespace deeplight {

class Animator;
class PhysicsBody;

class wall : public Component {
public:
    ObjectRef bohaterka;              ///< her object
    Ref<PhysicsBody> rBody;           ///< her body, taken at start
    Ref<Animator> hero_animation;     ///< her animator, taken at start: bool "wall"

    static constexpr float kClingGravityScale = 0.6f;  ///< her gravity scale while clinging
    static constexpr float kClingJumpForce = 300.0f;   ///< her jump force while clinging, N
    static constexpr float kJumpForce = 232.0f;        ///< her jump force otherwise, N

    void start() override;
    void onCollisionEnter(const Contact& contact) override;
    void onCollisionExit(const Contact& contact) override;
    static void describe(TypeBuilder<wall>& t);

private:
    void setCling(bool on);
};

}  // namespace deeplight
