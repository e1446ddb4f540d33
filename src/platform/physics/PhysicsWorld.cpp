#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/physics/Box2DBridge.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/TriggerBox3D.h"

namespace deeplight {

namespace {

constexpr float kDefaultGravityY = -9.81f;
constexpr float kFixtureDensity = 1.0f;      // bodies set their own mass; density only spreads it over the shapes
constexpr float kPlacementTolerance = 1e-5f; // smaller changes of a collider's placement keep its fixtures
constexpr float kPoseTolerance = 1e-6f;      // smaller differences between transform and body are no teleport
constexpr float kMinPieceArea = 1e-6f;       // Box2D refuses pieces with (almost) no area, m^2
constexpr float kMinRadius = 1e-5f;
constexpr std::size_t kReserveBodies = 512;
constexpr std::size_t kReserveColliders = 1024;
constexpr std::size_t kReserveShapes = 64;  // shapes of one collider built at once

bool closeTo(Vec2 a, Vec2 b, float tolerance) { return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance; }

/// Whether a body standing at `now` must be put at `wanted` (a teleport).
bool posesDiffer(const Pose2D& wanted, const Pose2D& now) {
    return !closeTo(wanted.position, now.position, kPoseTolerance) ||
           std::fabs(wrapRadians(wanted.angleRad - now.angleRad)) > kPoseTolerance;
}

bool samePlacement(const Affine2D& a, const Affine2D& b) {
    return closeTo(a.origin, b.origin, kPlacementTolerance) && closeTo(a.ex, b.ex, kPlacementTolerance) &&
           closeTo(a.ey, b.ey, kPlacementTolerance);
}

/// Where a collider's object lies in its host body's frame.
Affine2D relativeTo(const Pose2D& host, const Affine2D& a) {
    Affine2D r;
    r.origin = host.toLocal(a.origin);
    const Pose2D turn{{0.0f, 0.0f}, host.angleRad};
    r.ex = turn.toLocal(a.ex);
    r.ey = turn.toLocal(a.ey);
    return r;
}

Pose2D poseOf(const Transform& t) { return Pose2D::of(Affine2D::of(t)); }

Pose2D poseOf(const b2Body& b) { return {fromB2(b.GetPosition()), b.GetAngle()}; }

int depthOf(const SceneObject& o) {
    int d = 0;
    for (const SceneObject* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

/// Mirrors Box2D's own checks (corners welded within half a linear slop,
/// some area left) so that a degenerate piece is skipped instead of tripping
/// an assertion inside Box2D.
bool makePolygon(const b2Vec2* corners, int count, b2PolygonShape& out) {
    b2Vec2 kept[b2_maxPolygonVertices];
    int n = 0;
    constexpr float kWeldSq = 0.25f * b2_linearSlop * b2_linearSlop;
    for (int i = 0; i < count; ++i) {
        bool unique = std::isfinite(corners[i].x) && std::isfinite(corners[i].y);
        for (int k = 0; k < n && unique; ++k) unique = b2DistanceSquared(corners[i], kept[k]) >= kWeldSq;
        if (unique) kept[n++] = corners[i];
    }
    if (n < 3) return false;
    float area2 = 0.0f;
    for (int i = 0; i < n; ++i) area2 += b2Cross(kept[i], kept[(i + 1) % n]);
    if (std::fabs(area2) * 0.5f < kMinPieceArea) return false;
    out.Set(kept, n);
    return true;
}

}  // namespace

/// Box2D's callbacks. They only record; nothing is made or destroyed here.
struct PhysicsWorld::Callbacks final : b2ContactListener, b2ContactFilter, b2DestructionListener {
    Callbacks(PhysicsWorld& w, ContactTracker& c) : world(w), contacts(c) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return world.layers_->collides(layerOf(a), layerOf(b));
    }
    void BeginContact(b2Contact* contact) override { record(*contact, true); }
    void EndContact(b2Contact* contact) override { record(*contact, false); }
    void SayGoodbye(b2Joint* joint) override {
        auto* hinge = static_cast<HingeJoint*>(componentFromHandle(unpackHandle(joint->GetUserData().pointer)));
        if (hinge) world.jointLost(*hinge);
    }
    void SayGoodbye(b2Fixture*) override {}

    void record(b2Contact& contact, bool begin) {
        b2Fixture* fa = contact.GetFixtureA();
        b2Fixture* fb = contact.GetFixtureB();
        ContactEvent e;
        e.a = unpackHandle(fa->GetUserData().pointer);
        e.b = unpackHandle(fb->GetUserData().pointer);
        e.begin = begin;
        e.trigger = fa->IsSensor() || fb->IsSensor();
        if (begin && !e.trigger) {
            b2WorldManifold m;
            contact.GetWorldManifold(&m);
            const b2Vec2 p = contact.GetManifold()->pointCount > 0 ? m.points[0] : fa->GetBody()->GetPosition();
            e.point = fromB2(p);
            e.normal = fromB2(m.normal);
            e.relativeVelocity = fromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(p) -
                                        fa->GetBody()->GetLinearVelocityFromWorldPoint(p));
        }
        contacts.record(e);
    }

    PhysicsWorld& world;
    ContactTracker& contacts;
};

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene), layers_(&scene.engine().layers()), contacts_(std::make_unique<ContactTracker>()) {
    world_ = std::make_unique<b2World>(b2Vec2(0.0f, kDefaultGravityY));
    callbacks_ = std::make_unique<Callbacks>(*this, *contacts_);
    world_->SetContactListener(callbacks_.get());
    world_->SetContactFilter(callbacks_.get());
    world_->SetDestructionListener(callbacks_.get());
    b2BodyDef anchor;
    anchorBody_ = world_->CreateBody(&anchor);
    bodies_.reserve(kReserveBodies);
    colliders_.reserve(kReserveColliders);
    collectScratch_.reserve(kReserveColliders);
    shapeScratch_.reserve(kReserveShapes);
}

PhysicsWorld::~PhysicsWorld() {
    // Whatever is still registered (objects moved to another scene) loses
    // its Box2D parts with this world.
    for (Collider* c : colliders_) {
        c->fixtures_.clear();
        c->hostBody_ = nullptr;
        c->ownsBody_ = false;
        c->host_.reset();
        c->registered_ = false;
        c->world_ = nullptr;
    }
    for (PhysicsBody* b : bodies_) {
        b->body_ = nullptr;
        b->colliders_.clear();
        b->world_ = nullptr;
    }
    for (HingeJoint* j : joints_) {
        j->joint_ = nullptr;
        j->world_ = nullptr;
    }
    for (TriggerBox3D* box : boxes3D_) box->world_ = nullptr;
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
    world_.reset();
}

Vec2 PhysicsWorld::gravity() const { return fromB2(world_->GetGravity()); }
void PhysicsWorld::setGravity(Vec2 gravity) { world_->SetGravity(toB2(gravity)); }
int PhysicsWorld::bodyCount() const { return world_->GetBodyCount(); }
std::size_t PhysicsWorld::contactPairCount() const { return contacts_->pairCount(); }

PhysicsWorld::SolverTimes PhysicsWorld::solverTimes() const {
    const b2Profile& p = world_->GetProfile();
    return {p.step, p.collide, p.solve, p.solveTOI, p.broadphase};
}

int PhysicsWorld::awakeBodyCount() const {
    int n = 0;
    for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) n += b->IsAwake() && b->GetType() != b2_staticBody;
    return n;
}

int PhysicsWorld::fixtureCount() const {
    int n = 0;
    for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
    }
    return n;
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::step(float dtSec) {
    if (stepping_) {
        scene_.engine().log().write("PhysicsWorld: a step was asked for inside a step; ignored");
        return;
    }
    stepping_ = true;
    flushPending();
    syncTransformsToBodies();
    applyMoves(dtSec);
    world_->Step(dtSec, kVelocityIterations, kPositionIterations);
    writeBodiesToTransforms();
    contacts_->dispatch();
    step3D();
    ++stepCount_;
    stepping_ = false;
}

void PhysicsWorld::syncTransformsToBodies() {
    if (bodyOrderDirty_) sortBodiesByDepth();
    for (PhysicsBody* b : bodies_) syncBody(*b);
    for (std::size_t i = 0; i < colliders_.size(); ++i) syncCollider(*colliders_[i]);
}

void PhysicsWorld::syncBody(PhysicsBody& b) {
    const std::uint64_t stamp = b.transform().changeStamp();
    if (stamp != b.syncedStamp_) {
        // Teleported, or a parent moved: the body goes where its object is.
        b.syncedStamp_ = stamp;
        if (const int d = depthOf(b.object()); d != b.depth_) {
            b.depth_ = d;
            bodyOrderDirty_ = true;
        }
        const Pose2D pose = poseOf(b.transform());
        if (posesDiffer(pose, poseOf(*b.body_))) {
            b.body_->SetTransform(toB2(pose.position), pose.angleRad);
            if (b.body_->GetType() == b2_dynamicBody) b.body_->SetAwake(true);
        }
    }
    b.previous_ = poseOf(*b.body_);
}

void PhysicsWorld::syncCollider(Collider& c) {
    if (c.dirty_ || !c.hostBody_) return;
    if (c.object().isBeingRemoved()) {
        // Gone at the end of the frame; it stops touching things now.
        contacts_->colliderLeaving(c);
        detach(c);
        return;
    }
    if (c.object().layer() != c.builtLayer_) refilter(c);
    const std::uint64_t stamp = c.transform().changeStamp();
    if (stamp == c.syncedStamp_) return;
    c.syncedStamp_ = stamp;
    if (c.object().getComponentInParent<PhysicsBody>() != c.host_.get()) {
        attach(c);  // moved under another body (or out from under its own)
        return;
    }
    const Affine2D placement = Affine2D::of(c.transform());
    Pose2D hostPose;
    if (c.ownsBody_) {
        hostPose = Pose2D::of(placement);
        if (posesDiffer(hostPose, poseOf(*c.hostBody_))) {
            c.hostBody_->SetTransform(toB2(hostPose.position), hostPose.angleRad);
        }
    } else if (PhysicsBody* host = c.host_.get()) {
        hostPose = poseOf(host->transform());
    }
    if (!samePlacement(relativeTo(hostPose, placement), c.builtMap_)) {
        buildFixtures(c);
        if (PhysicsBody* host = c.host_.get()) refreshMass(*host);
    }
}

void PhysicsWorld::applyMoves(float dtSec) {
    for (PhysicsBody* b : bodies_) {
        if (!b->hasMoveTarget_ && !b->hasRotationTarget_) continue;
        b2Body& body = *b->body_;
        if (b->hasMoveTarget_) {
            b->velocityBeforeMove_ = fromB2(body.GetLinearVelocity());
            body.SetLinearVelocity(toB2((b->moveTarget_ - fromB2(body.GetPosition())) / dtSec));
        }
        if (b->hasRotationTarget_) {
            b->angularVelocityBeforeMove_ = body.GetAngularVelocity();
            body.SetAngularVelocity(wrapRadians(b->moveTargetRad_ - body.GetAngle()) / dtSec);
        }
    }
}

void PhysicsWorld::writeBodiesToTransforms() {
    for (PhysicsBody* b : bodies_) writeBody(*b);
}

void PhysicsWorld::writeBody(PhysicsBody& b) {
    b2Body& body = *b.body_;
    if (b.hasMoveTarget_) body.SetLinearVelocity(toB2(b.velocityBeforeMove_));
    if (b.hasRotationTarget_) body.SetAngularVelocity(b.angularVelocityBeforeMove_);
    b.hasMoveTarget_ = b.hasRotationTarget_ = false;
    if (body.GetType() == b2_staticBody || !body.IsEnabled()) return;
    Pose2D now = poseOf(body);
    const Pose2D before = b.previous_;
    if (now.position == before.position && now.angleRad == before.angleRad) return;  // at rest
    Transform& t = b.transform();
    if (t.changeStamp() != b.syncedStamp_) {
        // A parent body wrote its move earlier in this pass: ride along with
        // it, adding this body's own motion of the step.
        const Pose2D carried = poseOf(t);
        now.position = carried.position + (now.position - before.position);
        now.angleRad = carried.angleRad + (now.angleRad - before.angleRad);
        body.SetTransform(toB2(now.position), now.angleRad);
    }
    const Vec3 p = t.position();
    t.setPosition({now.position.x, now.position.y, p.z});
    if (now.angleRad != before.angleRad) {
        // Turn about the world z axis only: a mirrored object stays mirrored.
        const float delta = wrapRadians(now.angleRad - poseOf(t).angleRad);
        if (std::fabs(delta) > kPoseTolerance) t.setRotation(glm::angleAxis(delta, Vec3(0, 0, 1)) * t.rotation());
    }
    b.syncedStamp_ = t.changeStamp();
    // The colliders ride on the body: their placement on it is unchanged.
    for (Collider* c : b.colliders_) c->syncedStamp_ = c->transform().changeStamp();
}

void PhysicsWorld::sortBodiesByDepth() {
    // Parents before children, so that a child carried by a moving parent
    // writes its pose after the parent's. Stable for equal depths.
    // Insertion sort: the list is nearly sorted, and it allocates nothing.
    for (std::size_t i = 1; i < bodies_.size(); ++i) {
        PhysicsBody* b = bodies_[i];
        std::size_t k = i;
        for (; k > 0 && bodies_[k - 1]->depth_ > b->depth_; --k) bodies_[k] = bodies_[k - 1];
        bodies_[k] = b;
    }
    bodyOrderDirty_ = false;
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::addBody(PhysicsBody& b) {
    if (b.world_) return;
    b.world_ = this;
    const Pose2D pose = poseOf(b.transform());
    b2BodyDef def;
    def.type = toB2(b.bodyType_);
    def.position = toB2(pose.position);
    def.angle = pose.angleRad;
    def.enabled = false;  // onEnable switches it on
    def.linearVelocity = toB2(b.pendingVelocity_);
    def.angularVelocity = b.pendingAngularVelocity_ * kDegToRad;
    def.userData.pointer = packHandle(b.handleId());
    b.body_ = world_->CreateBody(&def);
    b.previous_ = pose;
    b.syncedStamp_ = b.transform().changeStamp();
    b.depth_ = depthOf(b.object());
    bodies_.push_back(&b);
    bodyOrderDirty_ = true;
    b.applySettings();
    // Colliders below may sit on an ancestor's body or on their own: they move over.
    markSubtree(b.object());
    anyDirty_ = true;
}

void PhysicsWorld::removeBody(PhysicsBody& b) {
    if (b.world_ != this) return;
    const std::vector<Collider*> riders = b.colliders_;
    for (Collider* c : riders) {
        detach(*c);
        markColliderDirty(*c);  // onto the next body up, or a static body of its own
    }
    b.colliders_.clear();
    world_->DestroyBody(b.body_);  // its joints go too (SayGoodbye tells their hinges)
    b.body_ = nullptr;
    b.world_ = nullptr;
    bodies_.erase(std::find(bodies_.begin(), bodies_.end(), &b));
}

void PhysicsWorld::setBodyEnabled(PhysicsBody& b, bool on) {
    // Box2D ends the body's contacts here, which gives their exits.
    if (b.body_) b.body_->SetEnabled(on);
    if (on) anyDirty_ = true;  // hinges waiting for this body
}

void PhysicsWorld::refreshMass(PhysicsBody& b) {
    if (!b.body_ || b.body_->GetType() != b2_dynamicBody) return;
    b.body_->ResetMassData();
    b2MassData m;
    b.body_->GetMassData(&m);
    if (m.mass > 0.0f) {
        const float ratio = b.mass_ / m.mass;
        m.I *= ratio;  // same shape, same centre: inertia scales with the mass
    } else {
        m.center.SetZero();
        m.I = 0.0f;
    }
    m.mass = b.mass_;
    b.body_->SetMassData(&m);
}

// ---------------------------------------------------------------- colliders

void PhysicsWorld::addCollider(Collider& c) {
    if (c.registered_) return;
    c.world_ = this;
    c.registered_ = true;
    colliders_.push_back(&c);
    markColliderDirty(c);
}

void PhysicsWorld::removeCollider(Collider& c) {
    if (!c.registered_ || c.world_ != this) return;
    contacts_->colliderLeaving(c);
    detach(c);
    c.registered_ = false;
    colliders_.erase(std::find(colliders_.begin(), colliders_.end(), &c));
}

void PhysicsWorld::markColliderDirty(Collider& c) {
    c.dirty_ = true;
    anyDirty_ = true;
}

void PhysicsWorld::markSubtree(SceneObject& o) {
    for (const auto& comp : o.components()) {
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->registered_ && c->world_ == this) markColliderDirty(*c);
    }
    for (SceneObject* child : o.children()) markSubtree(*child);
}

void PhysicsWorld::flushPending() {
    if (!anyDirty_ || world_->IsLocked()) return;
    anyDirty_ = false;
    // What still cannot be built (a body not yet awoken) waits for the next
    // addBody or mark, which raise the flag again.
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        if (colliders_[i]->dirty_) attach(*colliders_[i]);
    }
    for (std::size_t i = 0; i < joints_.size(); ++i) {
        if (joints_[i]->dirty_) connect(*joints_[i]);
    }
}

void PhysicsWorld::attach(Collider& c) {
    if (c.object().isBeingRemoved()) {
        c.dirty_ = false;
        return;
    }
    PhysicsBody* body = c.object().getComponentInParent<PhysicsBody>();
    if (body && body->world_ != this) return;  // not awoken yet (a file still loading)
    const bool sameHost = c.hostBody_ && (body ? c.host_.get() == body : c.ownsBody_);
    if (!sameHost) {
        detach(c);
        if (body) {
            c.host_ = Ref<PhysicsBody>(body);
            c.hostBody_ = body->body_;
            body->colliders_.push_back(&c);
        } else {
            const Pose2D pose = poseOf(c.transform());
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = toB2(pose.position);
            def.angle = pose.angleRad;
            c.hostBody_ = world_->CreateBody(&def);
            c.ownsBody_ = true;
        }
    }
    buildFixtures(c);
    if (body) refreshMass(*body);
}

void PhysicsWorld::detach(Collider& c) {
    destroyFixtures(c);
    if (c.ownsBody_ && c.hostBody_) {
        world_->DestroyBody(c.hostBody_);
    } else if (PhysicsBody* host = c.host_.get()) {
        std::erase(host->colliders_, &c);
        refreshMass(*host);
    }
    c.hostBody_ = nullptr;
    c.ownsBody_ = false;
    c.host_.reset();
}

void PhysicsWorld::buildFixtures(Collider& c) {
    destroyFixtures(c);
    const Affine2D placement = Affine2D::of(c.transform());
    const PhysicsBody* host = c.host_.get();
    const Pose2D hostPose = host ? poseOf(host->transform()) : Pose2D::of(placement);
    const Affine2D map = relativeTo(hostPose, placement);
    c.builtMap_ = map;
    c.builtLayer_ = c.object().layer();
    c.syncedStamp_ = c.transform().changeStamp();
    c.dirty_ = false;

    shapeScratch_.clear();
    c.shapes(shapeScratch_);
    if (!c.everBuilt_) {
        c.everBuilt_ = true;
        scene_.noteArrival();  // built a step after it woke: part of its arrival
    }
    c.fixtures_.reserve(shapeScratch_.size());
    b2FixtureDef def;
    def.density = kFixtureDensity;
    def.friction = c.friction_;
    def.restitution = c.bounciness_;
    def.isSensor = c.isTrigger_;
    def.filter.categoryBits = static_cast<std::uint16_t>(c.builtLayer_);
    def.filter.maskBits = 0xFFFF;
    def.userData.pointer = packHandle(c.handleId());
    const float radiusScale = std::max(glm::length(map.ex), glm::length(map.ey));
    for (const ColliderShape& s : shapeScratch_) {
        b2CircleShape circle;
        b2PolygonShape polygon;
        if (s.kind == ColliderShape::Kind::Circle) {
            circle.m_p = toB2(map.apply(s.center));
            circle.m_radius = s.radius * radiusScale;
            if (!(circle.m_radius >= kMinRadius)) continue;
            def.shape = &circle;
        } else {
            b2Vec2 corners[b2_maxPolygonVertices];
            const int n = std::min(s.count, static_cast<int>(b2_maxPolygonVertices));
            for (int k = 0; k < n; ++k) corners[k] = toB2(map.apply(s.points[k]));
            if (!makePolygon(corners, n, polygon)) continue;
            def.shape = &polygon;
        }
        c.fixtures_.push_back(c.hostBody_->CreateFixture(&def));
    }
}

void PhysicsWorld::destroyFixtures(Collider& c) {
    // Box2D reports the end of each touching contact here: the exits follow.
    for (b2Fixture* f : c.fixtures_) c.hostBody_->DestroyFixture(f);
    c.fixtures_.clear();
}

void PhysicsWorld::refilter(Collider& c) {
    c.builtLayer_ = c.object().layer();
    for (b2Fixture* f : c.fixtures_) {
        b2Filter filter = f->GetFilterData();
        filter.categoryBits = static_cast<std::uint16_t>(c.builtLayer_);
        f->SetFilterData(filter);
    }
}

}  // namespace deeplight
