/*
 * Gives the demo its motion: a heroine driven by input, objects bobbing on a sine, a water mesh
 * rolled by two waves, a fade with two fill levels, and the operations behind the buttons. The
 * heroine and the water look up their neighbour components in start() and test those references
 * before use. Key presses are collected in frame() and spent in physicsStep(). The periodic
 * motions are worked out from the engine clock's time, not added up frame by frame, so they do not
 * drift.
 */
#include "app/DemoComponents.h"
#include "platform/ComponentRegistry.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameSettings.h"
#include "platform/Scene.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/LayerTable.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/FullScreenOverlay.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/system/SystemServices.h"
#include "platform/ui/UIImage.h"

namespace deeplight {
namespace {

constexpr float kFacingRightYaw = 0.0f;
constexpr float kFacingLeftYaw = 180.0f;  // a half turn about the vertical axis mirrors her
constexpr float kStillSpeed = 0.2f;       // slower than this (m/s) she stands

}  // namespace

// --- DemoHeroine ---------------------------------------------------------

void DemoHeroine::start() {
    body_ = Ref<PhysicsBody>(object().getComponent<PhysicsBody>());
    sprite_ = Ref<SpriteRenderer>(object().getComponent<SpriteRenderer>());
}

void DemoHeroine::frame() {
    const VirtualInput& in = engine().virtualInput();
    // A press is held until the next physicsStep() clears it; otherwise one that falls in a frame
    // without a physics step would be lost.
    jumpAsked_ = jumpAsked_ || in.buttonDown("Jump");
    dashAsked_ = dashAsked_ || in.buttonDown("Dashh");
    const float h = in.axisValue("Horizontal");
    // No input keeps the last facing, and the rotation is written only when the sign changes:
    // facing 1 with h = -0.5 turns her, h = 0.5 does not.
    if (h != 0.0f && (h > 0.0f) != (facing_ > 0.0f)) {
        facing_ = h > 0.0f ? 1.0f : -1.0f;
        transform().setLocalEulerDegrees({0.0f, facing_ > 0.0f ? kFacingRightYaw : kFacingLeftYaw, 0.0f});
    }
    runClockSec_ += engine().clock().deltaTime();
    pickPicture();
}

void DemoHeroine::physicsStep() {
    PhysicsBody* body = body_.get();
    if (!body) return;
    const Vec2 at = body->position();
    // Must come before the jump test below, which needs this step's answer; pickPicture() reads it
    // too.
    grounded_ = scene().physics().rayCast(at, {0.0f, -1.0f}, feetProbe, kAllLayers).hit;
    Vec2 v = body->velocity();
    const float dt = engine().clock().deltaTime();
    // A press during a dash is dropped, not queued, because the flag is cleared either way. The
    // dash lasts whole steps: 0.18 s at 0.05 s a step leaves 0.13, 0.08, 0.03 and -0.02, so four
    // steps.
    if (dashAsked_ && dashLeftSec_ <= 0.0f) dashLeftSec_ = dashSec;
    dashAsked_ = false;
    if (dashLeftSec_ > 0.0f) {
        dashLeftSec_ -= dt;
        // Zero vertical speed keeps a dash in the air level.
        v = {facing_ * dashSpeed, 0.0f};
    } else {
        v.x = engine().virtualInput().axisValue("Horizontal") * walkSpeed;
    }
    // Set after the dash branch, so a jump from the ground also works during a dash. A jump asked
    // in the air is forgotten, not saved for the landing.
    if (jumpAsked_ && grounded_) v.y = jumpSpeed;
    jumpAsked_ = false;
    body->setVelocity(v);
}

void DemoHeroine::pickPicture() {
    SpriteRenderer* s = sprite_.get();
    PhysicsBody* body = body_.get();
    if (!s || !body) return;
    const char* frame = "kira/idle";
    // Being off the ground outranks speed. The run clock divided by the picture time counts
    // pictures: 0.30 s at 0.14 s each gives 2, even, so run1; 0.20 s gives 1, so run2.
    if (!grounded_) frame = "kira/jump";
    else if (std::abs(body->velocity().x) > kStillSpeed)
        frame = static_cast<int>(runClockSec_ / runFrameSec) % 2 == 0 ? "kira/run1" : "kira/run2";
    s->sprite = SpriteId{frame};
}

void DemoHeroine::describe(TypeBuilder<DemoHeroine>& t) {
    t.field("walkSpeed", &DemoHeroine::walkSpeed)
        .field("jumpSpeed", &DemoHeroine::jumpSpeed)
        .field("dashSpeed", &DemoHeroine::dashSpeed)
        .field("dashSec", &DemoHeroine::dashSec)
        .field("runFrameSec", &DemoHeroine::runFrameSec)
        .field("feetProbe", &DemoHeroine::feetProbe);
}

// --- DemoBob -------------------------------------------------------------

void DemoBob::start() { home_ = transform().localPosition(); }

void DemoBob::frame() {
    // periodSec divides, so it must not be 0. With the default 1.6 s, the phase at 0.4 s is a
    // quarter turn and the object is a full amplitude above home_.
    const float phase = static_cast<float>(engine().clock().time()) * 2.0f * kPi / periodSec;
    transform().setLocalPosition(home_ + Vec3{0.0f, amplitude * std::sin(phase), 0.0f});
}

void DemoBob::describe(TypeBuilder<DemoBob>& t) {
    t.field("amplitude", &DemoBob::amplitude).field("periodSec", &DemoBob::periodSec);
}

// --- DemoWater -----------------------------------------------------------

void DemoWater::start() {
    mesh_ = Ref<MeshRenderer>(object().getComponent<MeshRenderer>());
    rebuild();
}

void DemoWater::physicsStep() { rebuild(); }

void DemoWater::rebuild() {
    MeshRenderer* m = mesh_.get();
    // With no columns there is no strip to build, and the division by columns below would fail.
    if (!m || columns < 1) return;
    const float t = static_cast<float>(engine().clock().time());
    const int points = columns + 1;
    // Two vertices a point, top then bottom, and two triangles a column: 48 columns make 49
    // points, 98 vertices and 288 indices.
    m->vertices.resize(static_cast<std::size_t>(points) * 2);
    m->colors.resize(m->vertices.size());
    m->triangles.resize(static_cast<std::size_t>(columns) * 6);
    const Color surface{0.35f, 0.7f, 0.95f, 0.75f};
    const Color deep{0.05f, 0.2f, 0.45f, 0.85f};
    for (int i = 0; i < points; ++i) {
        const float x = width * static_cast<float>(i) / columns;
        // The opposite signs of t send the two waves in opposite directions. Their sum stays
        // within 1.5, so the default waveHeight of 0.12 moves the surface by at most 0.18 m.
        const float y = waveHeight * (std::sin(1.3f * x + 2.1f * t) + 0.5f * std::sin(3.1f * x - 1.7f * t));
        m->vertices[2 * i] = {x, y};
        m->vertices[2 * i + 1] = {x, -depth};
        m->colors[2 * i] = surface;
        m->colors[2 * i + 1] = deep;
    }
    for (int i = 0; i < columns; ++i) {
        // Top left, bottom left, top right, bottom right; the two triangles share the edge b-c.
        // Column 1 gives 2, 3, 4 and 4, 3, 5.
        const int a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        const int tri[6] = {a, b, c, c, b, d};
        for (int k = 0; k < 6; ++k) m->triangles[6 * i + k] = tri[k];
    }
    m->markChanged();
}

void DemoWater::describe(TypeBuilder<DemoWater>& t) {
    t.field("columns", &DemoWater::columns)
        .field("width", &DemoWater::width)
        .field("depth", &DemoWater::depth)
        .field("waveHeight", &DemoWater::waveHeight);
}

// --- DemoScreenEffects -----------------------------------------------------

void DemoScreenEffects::frame() {
    const float t = static_cast<float>(engine().clock().time());
    if (SceneObject* o = overlay.get())
        if (auto* f = o->getComponent<FullScreenOverlay>()) f->setOpacity(fadeSec > 0.0f ? 1.0f - t / fadeSec : 0.0f);
    // One period covers filling and emptying: with 4 s the level is 0 at 0 s, 1 at 2 s and 0 again
    // at 4 s.
    const float fill = 0.5f - 0.5f * std::cos(2.0f * kPi * t / fillPeriodSec);
    for (SceneObject* o : {bar.get(), dial.get()})
        if (UIImage* image = o ? o->getComponent<UIImage>() : nullptr) image->setFillAmount(fill);
}

void DemoScreenEffects::describe(TypeBuilder<DemoScreenEffects>& t) {
    t.field("fadeSec", &DemoScreenEffects::fadeSec)
        .field("fillPeriodSec", &DemoScreenEffects::fillPeriodSec)
        .field("overlay", &DemoScreenEffects::overlay)
        .field("bar", &DemoScreenEffects::bar)
        .field("dial", &DemoScreenEffects::dial);
}

// --- DemoMenu --------------------------------------------------------------

void DemoMenu::ToggleFullscreen() {
    SystemServices& s = engine().system();
    s.setFullscreen(!s.isFullscreen());
}

// The link is looked up at each press, so it must be stored in the game settings under this same
// key.
void DemoMenu::OpenCommunity() { engine().system().openLink(engine().settings().getString(kCommunityLinkSetting)); }

void DemoMenu::describe(TypeBuilder<DemoMenu>& t) {
    // The buttons built in DemoScene.cpp name these operations by string, so a rename here must be
    // made there too.
    t.operation("ToggleFullscreen", &DemoMenu::ToggleFullscreen)
        .operation("OpenCommunity", &DemoMenu::OpenCommunity);
}

}  // namespace deeplight
