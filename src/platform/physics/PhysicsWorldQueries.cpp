// Ray and overlap queries, and the small 3D box channel, of PhysicsWorld.
#include <algorithm>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/physics/Box2DBridge.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TriggerBox3D.h"

namespace deeplight {

namespace {

constexpr float kMinRayLengthSq = 1e-12f;  // Box2D refuses rays of no length

/// Whether a query with this mask and trigger choice looks at the fixture.
bool wanted(const b2Fixture* f, std::uint32_t mask, bool triggers) {
    // One mask bit per layer: mask 5 (binary 101) takes layers 0 and 2. Sensors pass only when the
    // caller asks for triggers.
    return ((mask >> layerOf(f)) & 1u) != 0 && (triggers || !f->IsSensor());
}

/// The fixture's collider while it takes part in the world, else nullptr.
Collider* liveColliderOf(const b2Fixture* f) {
    Collider* c = colliderOf(f);
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

/// The fixture's collider if a query with this mask and trigger choice takes it.
Collider* accepted(const b2Fixture* f, std::uint32_t mask, bool triggers) {
    return wanted(f, mask, triggers) ? liveColliderOf(f) : nullptr;
}

/// Closest accepted fixture along a ray. Walks Box2D's broad phase itself so
/// that fixtures on other layers are dropped before their shape is tested.
class ClosestRay {
public:
    ClosestRay(const b2BroadPhase& broadPhase, std::uint32_t mask, bool triggers)
        : broadPhase_(broadPhase), mask_(mask), triggers_(triggers) {}

    /// Box2D's tree callback: the fraction returned clips the ray.
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase_.GetUserData(proxyId));
        b2Fixture* f = proxy->fixture;
        // Returning the unchanged maxFraction skips this fixture and keeps the ray's length;
        // returning 0 would end the whole cast.
        if (!wanted(f, mask_, triggers_)) return input.maxFraction;
        b2RayCastOutput out;
        if (!f->RayCast(&out, input, proxy->childIndex)) return input.maxFraction;
        Collider* c = liveColliderOf(f);
        if (!c) return input.maxFraction;
        collider = c;
        // The fraction is measured over the full p1 to p2, even after clipping: from (0, 0) to
        // (10, 0), a fraction of 0.25 gives (2.5, 0).
        point = (1.0f - out.fraction) * input.p1 + out.fraction * input.p2;
        normal = out.normal;
        fraction = out.fraction;
        return out.fraction;  // only nearer hits from now on
    }

    Collider* collider = nullptr;
    b2Vec2 point{0.0f, 0.0f};
    b2Vec2 normal{0.0f, 0.0f};
    float fraction = 1.0f;

private:
    const b2BroadPhase& broadPhase_;
    std::uint32_t mask_;
    bool triggers_;
};

/// Accepted fixtures overlapping a circle (or containing a point, radius < 0).
class CircleOverlap final : public b2QueryCallback {
public:
    CircleOverlap(Vec2 center, float radius, std::uint32_t mask, bool triggers, std::vector<Collider*>* all)
        : mask_(mask), triggers_(triggers), center_(toB2(center)), radius_(radius), all_(all) {
        circle_.m_p = center_;
        circle_.m_radius = std::max(radius, 0.0f);
    }
    bool ReportFixture(b2Fixture* f) override {
        Collider* c = accepted(f, mask_, triggers_);
        if (!c) return true;
        // The circle already holds its centre in world space, so its transform is the identity,
        // while the fixture's shape needs its body's transform.
        const bool overlaps = radius_ < 0.0f ? f->TestPoint(center_)
                                             : b2TestOverlap(&circle_, 0, f->GetShape(), 0, b2Transform(b2Vec2_zero, b2Rot(0.0f)),
                                                             f->GetBody()->GetTransform());
        if (!overlaps) return true;
        if (!all_) {
            found = c;
            return false;  // the first one will do
        }
        // A collider made of several fixtures is reported once per overlapping fixture, so the
        // list is searched before adding.
        if (std::find(all_->begin(), all_->end(), c) == all_->end()) all_->push_back(c);
        return true;
    }
    // This only picks candidates: a fixture near a corner of the box can miss the circle, and
    // ReportFixture settles that. A point gives a box of no size.
    b2AABB box() const {
        const float r = std::max(radius_, 0.0f);
        b2AABB aabb;
        aabb.lowerBound = center_ - b2Vec2(r, r);
        aabb.upperBound = center_ + b2Vec2(r, r);
        return aabb;
    }

    Collider* found = nullptr;

private:
    std::uint32_t mask_;
    bool triggers_;
    b2Vec2 center_;
    float radius_;
    b2CircleShape circle_;
    std::vector<Collider*>* all_;
};

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

RayHit PhysicsWorld::rayCast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask, bool hitTriggers) {
    RayHit hit;
    const float length = glm::length(direction);
    // The negated comparisons also turn away NaN, which fails every ordered comparison. An
    // infinite distance passes and is cut below.
    if (!finite(origin) || !(length > 0.0f) || !std::isfinite(length) || !(distance > 0.0f)) return hit;
    flushPending();
    distance = std::min(distance, kMaxRayDistance);
    // Dividing by the length makes `distance` count in world units: direction (3, 4) with distance
    // 10 ends at origin + (6, 8).
    const Vec2 end = origin + direction / length * distance;
    // Catches rays shorter than 1e-6, including a short one that float rounding swallows at a far
    // origin. They are not recorded.
    if (b2DistanceSquared(toB2(origin), toB2(end)) < kMinRayLengthSq) return hit;
    b2RayCastInput input;
    input.p1 = toB2(origin);
    input.p2 = toB2(end);
    input.maxFraction = 1.0f;
    ClosestRay ray(world_->GetContactManager().m_broadPhase, layerMask, hitTriggers);
    world_->GetContactManager().m_broadPhase.RayCast(&ray, input);
    rays_.record({origin, end, ray.collider ? fromB2(ray.point) : end, ray.collider != nullptr, stepCount_});
    if (!ray.collider) return hit;
    hit.hit = true;
    hit.point = fromB2(ray.point);
    hit.normal = fromB2(ray.normal);
    // The fraction belongs to the distance after the cut: a ray of 50000 that hits at 0.25 gives
    // 2500.
    hit.distance = ray.fraction * distance;
    hit.collider = ray.collider;
    hit.object = &ray.collider->object();
    return hit;
}

Collider* PhysicsWorld::overlapCircle(Vec2 center, float radius, std::uint32_t layerMask, bool hitTriggers) {
    // A negative radius must not get through, because CircleOverlap would read it as a point test.
    // Radius 0 is allowed, and NaN is refused.
    if (!finite(center) || !(radius >= 0.0f)) return nullptr;
    flushPending();
    // With no list to fill, the query ends at the first match in the tree's order, which need not
    // be the nearest collider.
    CircleOverlap query(center, radius, layerMask, hitTriggers, nullptr);
    world_->QueryAABB(&query, query.box());
    return query.found;
}

void PhysicsWorld::overlapCircleAll(Vec2 center, float radius, std::uint32_t layerMask, std::vector<Collider*>& out,
                                    bool hitTriggers) {
    // Cleared before the checks, so bad input leaves an empty list rather than the previous
    // results.
    out.clear();
    if (!finite(center) || !(radius >= 0.0f)) return;
    flushPending();
    CircleOverlap query(center, radius, layerMask, hitTriggers, &out);
    world_->QueryAABB(&query, query.box());
}

Collider* PhysicsWorld::overlapPoint(Vec2 point, std::uint32_t layerMask, bool hitTriggers) {
    if (!finite(point)) return nullptr;
    flushPending();
    CircleOverlap query(point, -1.0f, layerMask, hitTriggers, nullptr);
    world_->QueryAABB(&query, query.box());
    return query.found;
}

// ---------------------------------------------------------------- 3D boxes

void PhysicsWorld::add3D(TriggerBox3D& box) {
    // A box listed twice would be paired with itself in step3D.
    if (std::find(boxes3D_.begin(), boxes3D_.end(), &box) == boxes3D_.end()) boxes3D_.push_back(&box);
}

void PhysicsWorld::remove3D(TriggerBox3D& box) {
    // Its pairs end at the next step: the other side gets its exit then.
    std::erase(boxes3D_, &box);
    // This world forgets the box, so the box forgets this world: it may end
    // with its scene while the box lives on, switched off, in another.
    box.world_ = nullptr;
}

namespace {

bool overlap3D(const TriggerBox3D& a, const TriggerBox3D& b, Vec3& middle) {
    Vec3 ca, ha, cb, hb;
    a.worldBox(ca, ha);
    b.worldBox(cb, hb);
    for (int k = 0; k < 3; ++k) {
        // The boxes are apart as soon as one axis separates them. Centres 0 and 3 with half sizes
        // 1 and 2 just touch (3 > 3 is false), which counts as overlap.
        if (std::fabs(ca[k] - cb[k]) > ha[k] + hb[k]) return false;
    }
    middle = (ca + cb) * 0.5f;
    return true;
}

TriggerBox3D* boxFrom(HandleId h) { return static_cast<TriggerBox3D*>(componentFromHandle(h)); }

// Asks about the object, not the box's own enabled state, so a box that was merely switched off
// still hears its exit.
bool hears(const TriggerBox3D* box) {
    return box && box->object().activeInHierarchy() && !box->object().isBeingRemoved();
}

// Tells one side only; step3D calls it once for each direction. A partner that no longer exists
// leaves `other` null, but the event still goes out.
void tell3D(HandleId self, HandleId other, bool enter, bool solid) {
    TriggerBox3D* me = boxFrom(self);
    TriggerBox3D* them = boxFrom(other);
    if (!hears(me)) return;
    Contact c;
    SceneObject* otherObject = them ? &them->object() : nullptr;
    c.other = otherObject;
    c.otherRef = ObjectRef(otherObject);
    if (otherObject) {
        c.otherName = otherObject->name();
        c.otherTag = otherObject->tag();
        const Vec3 p = otherObject->transform().position();
        c.point = {p.x, p.y};
    }
    SceneObject& o = me->object();
    // Walked by index with the size read again each round, since a handler may change the
    // component list and invalidate iterators.
    for (std::size_t k = 0; k < o.components().size() && hears(boxFrom(self)); ++k) {
        Component* comp = o.components()[k].get();
        if (!comp->started() || !comp->isActiveAndEnabled()) continue;
        if (!enter) comp->onTriggerExit3D(c);
        else if (solid) comp->onCollisionEnter3D(c);
        else comp->onTriggerEnter3D(c);
    }
}

}  // namespace

// The step where an overlap begins sends enter to both sides, later steps with overlap send
// nothing, and the first step without it drops the pair. Trigger pairs get an exit then; solid
// pairs end silently.
void PhysicsWorld::step3D() {
    // Pairs may outlast the last box, and their exits are still owed.
    if (boxes3D_.empty() && pairs3D_.empty()) return;
    for (Box3DPair& p : pairs3D_) p.seen = p.fresh = false;
    // Find first, tell afterwards: handlers may add or remove boxes.
    for (std::size_t i = 0; i < boxes3D_.size(); ++i) {
        const TriggerBox3D& a = *boxes3D_[i];
        // A disabled box marks no pair as seen, so its running overlaps end in this step.
        if (!a.isActiveAndEnabled()) continue;
        for (std::size_t j = i + 1; j < boxes3D_.size(); ++j) {
            const TriggerBox3D& b = *boxes3D_[j];
            Vec3 middle;
            if (!b.isActiveAndEnabled() || !layers_->collides(a.object().layer(), b.object().layer()) ||
                !overlap3D(a, b, middle)) {
                continue;
            }
            // Either order counts as the same pair, because removing a box and adding it again
            // changes its place in boxes3D_.
            auto it = std::find_if(pairs3D_.begin(), pairs3D_.end(), [&](const Box3DPair& p) {
                return (p.a == a.handleId() && p.b == b.handleId()) || (p.a == b.handleId() && p.b == a.handleId());
            });
            if (it == pairs3D_.end()) {
                // Whether the pair is solid is settled when it begins and kept until it ends, even
                // if a box changes its trigger setting meanwhile.
                pairs3D_.push_back({a.handleId(), b.handleId(), !a.isTrigger() && !b.isTrigger(), true, true});
            } else {
                it->seen = true;
            }
        }
    }
    const std::size_t n = pairs3D_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Box3DPair p = pairs3D_[i];
        if (p.fresh) {
            tell3D(p.a, p.b, true, p.solid);
            tell3D(p.b, p.a, true, p.solid);
        } else if (!p.seen && !p.solid) {
            tell3D(p.a, p.b, false, false);
            tell3D(p.b, p.a, false, false);
        }
    }
    std::erase_if(pairs3D_, [](const Box3DPair& p) { return !p.seen; });
}

}  // namespace deeplight
