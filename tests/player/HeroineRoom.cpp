/*
 * Builds the same playable room in either of two engines, the test fixture's own or the separate
 * one a ProbeWorld holds, so that two runs can be compared. Both follow one path: prepareEngine
 * registers the names, releaseAll centres the controls, buildRoom creates and wires the objects,
 * an optional callback adjusts the controller, and two frames run. The registering comes first
 * because the room refers to its animator controller and after-image template by name. The Room
 * handed back holds plain pointers into the scene, which keeps ownership of the objects.
 */
#include "player/HeroineRoom.h"

#include "platform/ComponentRegistry.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/FullScreenOverlay.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/PhysicsTestSupport.h"
#include "player/HeroineInput.h"
#include "player/PlayerAfterImagePool.h"
#include "player/PlayerAfterImageSprite.h"
#include "player/PlayerController.h"
#include "player/PlayerTypes.h"

namespace deeplight::test {

namespace {
constexpr const char* kController = "test/heroine";
constexpr const char* kAfterImage = "test/afterimage";
constexpr float kProbeFrameSec = 1.0f / 60.0f;  // the fixture's frame time

// Her animator and the camera rig's share this one controller, so it holds a state for both of
// them. The states are bare names with no transitions: tests can look at parameters and states
// without any artwork.
AnimatorController makeController() {
    AnimatorController c;
    const auto param = [&](const char* name, ParameterKind kind) { c.parameters.push_back({name, kind, 0.0}); };
    for (const char* b : {"isWalking", "isGrounded", "isWallSliding", "dash", "shake", "dead", "animacja",
                          "plywawboki", "plywawgore", "woda"}) {
        param(b, ParameterKind::Bool);
    }
    param("yVelocity", ParameterKind::Float);
    param("smierc", ParameterKind::Trigger);
    param("predkosc", ParameterKind::Trigger);
    c.states.push_back(AnimatorState{"idle"});
    c.states.push_back(AnimatorState{"kamera_idle"});
    c.defaultState = "idle";
    return c;
}

// The engine's template source. The one name it knows gives a fresh object under the given parent;
// any other name gives null and a message in `error`.
SceneObject* makeAfterImage(Scene& scene, const TemplateId& id, SceneObject* parent, std::string& error) {
    if (id.name != kAfterImage) {
        error = "no such template";
        return nullptr;
    }
    SceneObject& image = scene.createObject("AfterImage", parent);
    image.addComponent<SpriteRenderer>();
    image.addComponent<PlayerAfterImageSprite>();
    return &image;
}

// The position is relative to the parent, so the child travels with her. GroundCheck at -0.8 sits
// at her soles wherever she starts.
SceneObject& child(Scene& scene, SceneObject& parent, std::string name, Vec2 local) {
    SceneObject& o = scene.createObject(std::move(name), &parent);
    o.transform().setLocalPosition({local.x, local.y, 0.0f});
    return o;
}

Animator& addAnimator(SceneObject& o) {
    Animator& a = o.addComponent<Animator>();
    a.controller = kController;
    return a;
}
}  // namespace

// Needed once per engine before buildRoom. It also makes the virtual controls the source of input,
// so a test that wants the keyboard must switch the touch controls off after this call.
void prepareEngine(Engine& engine) {
    registerPlayerTypes(ComponentRegistry::global());
    std::string error;
    engine.animations().addController(kController, makeController(), error);
    engine.setTemplateSource(makeAfterImage);
    engine.virtualInput().setTouchControlsActive(true);
    engine.log().setEcho(false);
}

SceneObject& addBlock(Scene& scene, std::string name, Vec2 center, Vec2 size, int layer) {
    SceneObject& o = scene.createObject(std::move(name));
    o.setLayer(layer);
    staticBox(o, center, size);
    return o;
}

SceneObject& addTrigger(Scene& scene, std::string name, Vec2 center, Vec2 size, std::string tag) {
    SceneObject& o = scene.createObject(std::move(name));
    o.setTag(std::move(tag));
    staticBox(o, center, size, true);
    return o;
}

// Creates and wires the whole room in one batch. It runs no frames itself, so a caller can still
// change the controller's settings before her start.
Room buildRoom(Scene& scene, Vec2 start) {
    using L = RoomLayout;
    Room room;
    scene.beginBatch();
    // The centre lies half a thickness below the surface: 0 - 0.5 with height 1 puts the top at y
    // = 0. The floor spans x from -30 to 30.
    addBlock(scene, "Floor", {0.0f, L::kFloorTop - 0.5f}, {60.0f, 1.0f}, L::kGroundLayer);
    // The same offset sideways: centre 5.5 and width 1 put the left face at x = 5. The wall rises
    // from the floor's top to y = 20.
    addBlock(scene, "Wall", {L::kWallFace + 0.5f, 10.0f}, {1.0f, 20.0f}, L::kWallLayer);

    SceneObject& rig = scene.createObject("CameraRig");
    room.cameraRig = &addAnimator(rig);
    room.overlay = &scene.createObject("RedOverlay");
    room.overlay->addComponent<FullScreenOverlay>().color = Color{1.0f, 0.0f, 0.0f, 0.5f};
    room.overlay->setActive(false);
    room.groundBada = &scene.createObject("GroundBada");
    room.dashEffect = &scene.createObject("DashDym");
    room.dashEffect->setActive(false);
    SceneObject& smoke = scene.createObject("DashDymek");

    SceneObject& pool = scene.createObject("AfterImages");
    room.pool = &pool.addComponent<PlayerAfterImagePool>();
    room.pool->afterImageTemplate = TemplateId{kAfterImage};

    SceneObject& her = scene.createObject("Player");
    her.setTag("Player");
    her.setLayer(L::kPlayerLayer);
    her.transform().setPosition({start.x, start.y, 0.0f});
    room.body = &her.addComponent<PhysicsBody>();
    room.body->setGravityScale(L::kGravityScale);
    // Keeps the box upright, so that GroundCheck stays directly below her.
    room.body->setFixedRotation(true);
    BoxCollider& box = her.addComponent<BoxCollider>();
    // The size is the full extent, twice the half sizes: 0.8 wide and 1.6 high.
    box.setSize({2 * L::kHalfWidth, 2 * L::kHalfHeight});
    box.setFriction(0.0f);
    her.addComponent<SpriteRenderer>().sprite = SpriteId{"heroine/stand"};
    room.anim = &addAnimator(her);
    SceneObject& feet = child(scene, her, "GroundCheck", {0.0f, -L::kHalfHeight});
    SceneObject& eyes = child(scene, her, "WallCheck", {0.0f, 0.0f});

    PlayerController& pc = her.addComponent<PlayerController>();
    pc.groundCheck = &feet;
    pc.wallCheck = &eyes;
    // Standing starts her centre at 0.81, so the check point is at 0.01 and a radius of 0.2
    // reaches well into the floor.
    pc.groundCheckRadius = 0.2f;
    // Measured from her centre, where WallCheck sits: 0.4 + 0.1 reaches 0.1 past her side. From
    // atWallHigh, x = 4.58, that ends at 5.08, just inside the wall's face at 5.
    pc.wallCheckDistance = L::kHalfWidth + 0.1f;
    // The masks hold one bit per layer. Her own layer is in neither, so her collider cannot count
    // as ground or wall.
    pc.whatIsGround = 1u << L::kGroundLayer;
    pc.whatIsWall = 1u << L::kWallLayer;
    pc.wallSlideSpeed = 2.0f;
    pc.wallJumpForce = 20.0f;
    pc.wallJumpDirection = {1.0f, 2.0f};
    // At speed 25, 0.2 seconds come to 5 units, or ten gaps of 0.5 between after-images.
    pc.dashTime = 0.2f;
    pc.dashSpeed = 25.0f;
    pc.distanceBetweenImages = 0.5f;
    pc.dashCoolDown = 1.0f;
    pc.dashDym = room.dashEffect;
    pc.dashDymek = &smoke;
    pc.deathKamera = room.cameraRig;
    // Her own animator again, so the death parameters show up on `room.anim`.
    pc.deathAnimacjaGracza = room.anim;
    pc.deathCzerwoneTlo = room.overlay;
    pc.groundBada = room.groundBada;
    scene.endBatch();

    room.heroine = &her;
    room.controller = &pc;
    return room;
}

// Keeps a reference, so the engine must outlive the pad.
Pad::Pad(Engine& engine) : engine_(engine) {}
void Pad::horizontal(float value) { engine_.virtualInput().setVirtualAxis(kHorizontalAxis, value); }
void Pad::jump(bool down) { engine_.virtualInput().setVirtualButton(kJumpButton, down); }
void Pad::dash(bool down) { engine_.virtualInput().setVirtualButton(kDashButton, down); }
void Pad::releaseAll() {
    horizontal(0.0f);
    jump(false);
    dash(false);
}

// The pad is a member with an initialiser, so it is already bound to the fixture's engine when
// this body runs.
HeroineTest::HeroineTest() {
    prepareEngine(engine());
    pad.releaseAll();
}

// The callback runs before the first frame, so her start already sees the changed settings. An
// empty callback is skipped. A second call replaces the handles that velocity() and position()
// read.
Room& HeroineTest::build(Vec2 start, const std::function<void(PlayerController&)>& configure) {
    room = buildRoom(scene(), start);
    if (configure) configure(*room.controller);
    step(2);  // her start, then a frame with a physics step: the checks have run
    return room;
}

// Valid after build(); until then the handles are null.
Vec2 HeroineTest::velocity() const { return room.body->velocity(); }
Vec2 HeroineTest::position() const {
    const Vec3 p = room.heroine->transform().position();
    return {p.x, p.y};
}

ProbeWorld::ProbeWorld(Vec2 start, const std::function<void(PlayerController&)>& configure) {
    EngineConfig config;
    config.echoLog = false;
    engine_ = std::make_unique<Engine>(config);
    prepareEngine(*engine_);
    pad_ = std::make_unique<Pad>(*engine_);
    pad_->releaseAll();
    // Without a fixture there is no scene yet. This one is registered with a builder that adds
    // nothing, then opened at once so that activeScene() has something for buildRoom to fill.
    engine_->scenes().registerScene("probe", [](Scene&, std::string&) { return true; });
    engine_->scenes().openNow("probe");
    room = buildRoom(*engine_->activeScene(), start);
    if (configure) configure(*room.controller);
    step(2);  // her start, then a frame with a physics step: the checks have run
}

// The pad is declared after the engine, so it is destroyed before the engine it refers to.
ProbeWorld::~ProbeWorld() = default;

// Advances this engine alone. For a fair comparison, step the test's scene by the same number of
// frames.
void ProbeWorld::step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->advanceFrame(kProbeFrameSec);
}

}  // namespace deeplight::test
