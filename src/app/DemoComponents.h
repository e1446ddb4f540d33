#pragma once
// The demo scene's own components (see DemoScene.h).
#include <string>

#include "platform/ComponentDecl.h"
#include "platform/Ref.h"

namespace deeplight {

class PhysicsBody;
class SpriteRenderer;
class MeshRenderer;
class UIImage;
class FullScreenOverlay;

/// The demo's heroine: walks by "Horizontal", jumps by "Jump", dashes by
/// "Dashh", faces left by a half turn about the vertical axis, and picks her
/// picture from the atlas by what she does.
class DemoHeroine : public Component {
public:
    float walkSpeed = 6.0f;       ///< metres per second
    float jumpSpeed = 11.0f;      ///< metres per second upward at take-off
    float dashSpeed = 16.0f;      ///< metres per second during a dash
    float dashSec = 0.18f;        ///< length of a dash
    float runFrameSec = 0.14f;    ///< time per running picture
    float feetProbe = 1.08f;      ///< ray length from her centre to below her feet, metres

    void start() override;
    void frame() override;
    void physicsStep() override;
    bool grounded() const { return grounded_; }
    static void describe(TypeBuilder<DemoHeroine>& t);

private:
    void pickPicture();
    Ref<PhysicsBody> body_;
    Ref<SpriteRenderer> sprite_;
    bool jumpAsked_ = false;
    bool dashAsked_ = false;
    bool grounded_ = false;
    float dashLeftSec_ = 0.0f;
    float facing_ = 1.0f;
    float runClockSec_ = 0.0f;
};

/// Bobs its object up and down around where it started.
class DemoBob : public Component {
public:
    float amplitude = 0.15f;   ///< metres
    float periodSec = 1.6f;    ///< one bob
    void start() override;
    void frame() override;
    static void describe(TypeBuilder<DemoBob>& t);

private:
    Vec3 home_{0, 0, 0};
};

/// A strip of water columns whose surface rolls with two waves, rebuilt
/// into the object's MeshRenderer every physics step.
class DemoWater : public Component {
public:
    int columns = 48;          ///< surface points - 1
    float width = 8.0f;        ///< metres
    float depth = 2.6f;        ///< metres below the still surface
    float waveHeight = 0.12f;  ///< metres
    void start() override;
    void physicsStep() override;
    static void describe(TypeBuilder<DemoWater>& t);

private:
    void rebuild();
    Ref<MeshRenderer> mesh_;
};

/// Fades its overlay from black to clear over `fadeSec`; fills its bar and
/// dial back and forth.
class DemoScreenEffects : public Component {
public:
    float fadeSec = 1.0f;          ///< the opening fade
    float fillPeriodSec = 4.0f;    ///< one fill of the bar
    ObjectRef overlay;             ///< object with a FullScreenOverlay
    ObjectRef bar;                 ///< object with a UIImage (horizontal fill)
    ObjectRef dial;                ///< object with a UIImage (radial fill)
    void frame() override;
    static void describe(TypeBuilder<DemoScreenEffects>& t);
};

/// The demo's buttons.
class DemoMenu : public Component {
public:
    /// The game setting that holds the community chat invite.
    static constexpr const char* kCommunityLinkSetting = "communityLink";
    void ToggleFullscreen();
    void OpenCommunity();
    static void describe(TypeBuilder<DemoMenu>& t);
};

}  // namespace deeplight
