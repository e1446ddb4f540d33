/*
 * Makes a physics body float by applying forces for the part of it under water. Start-up reduces
 * the collider to a convex hull in local units and stores the body's dry drags. Each physics step
 * then takes one of two routes: sample circles with the water's drag settings, or clipping the
 * hull against the water's outline with drag and lift per edge. Both stop at the first water body
 * that wets the object, and both compare with isSub from the step before to send one impact on
 * entry.
 */
#include "water/BuoyantBody.h"
#include "platform/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Pose2D.h"
#include "water/DragLift.h"
#include "water/Geometry.h"
#include "water/WaterBody.h"

namespace deeplight {

/// A circle reads as {"pos": [x, y], "rad": r} or as [x, y, r].
template <>
struct FieldCodec<BuoyantBody::Circle> : PlainCodec<BuoyantBody::Circle> {
    static constexpr const char* kName = "circle {pos, rad}";
    // The output is written on success alone, so a failed read leaves the caller's circle as it
    // was. An array whose numbers cannot be read falls through to the general message at the end.
    static bool read(const nlohmann::json& j, FieldReadContext& ctx, BuoyantBody::Circle& out, std::string& err) {
        float xyr[3] = {0, 0, 0};
        if (j.is_array() && j.size() == 3 && detail::readFloats(j, xyr, 3, err)) {
            out = {{xyr[0], xyr[1]}, xyr[2]};
            return true;
        }
        if (j.is_object() && j.contains("pos") && j.contains("rad")) {
            BuoyantBody::Circle c;
            if (!FieldCodec<Vec2>::read(j["pos"], ctx, c.pos, err)) return false;
            if (!FieldCodec<float>::read(j["rad"], ctx, c.rad, err)) return false;
            out = c;
            return true;
        }
        err = "expected {\"pos\": [x, y], \"rad\": r} or [x, y, r]";
        return false;
    }
};

namespace {

constexpr float kCloseEpsilon = 0.001f;     // squared distance: corners closer than this merge
constexpr float kColinearEpsilon = 0.001f;  // twice a triangle's area: flatter corners go
constexpr int kCircleHullCorners = 16;      // a round collider's outline for the exact method
constexpr std::size_t kSubmergedReserve = 64;  // clip results stay within this for the shipped water

// The toolkit logs through a plain function; while a body clips, its lines go to
// that body's engine log.
Log* gClipLog = nullptr;
void writeClipError(const char* message) {
    if (gClipLog) gClipLog->write(message);
}
// Redirects the toolkit's log hook for the lifetime of the scope. Both old values are saved before
// the constructor overwrites them and put back by the destructor, so nested scopes unwind
// correctly. Copying is disabled because a copy would restore them a second time. The hook and the
// log pointer are plain globals, so clipping must not run on several threads at once.
class ClipLogScope {
public:
    explicit ClipLogScope(Log& log) : previousHook_(Geometry::logError), previousLog_(gClipLog) {
        gClipLog = &log;
        Geometry::logError = &writeClipError;
    }
    ~ClipLogScope() {
        Geometry::logError = previousHook_;
        gClipLog = previousLog_;
    }
    ClipLogScope(const ClipLogScope&) = delete;
    ClipLogScope& operator=(const ClipLogScope&) = delete;

private:
    Geometry::LogHook previousHook_;
    Log* previousLog_;
};

AxisBox boxOf(const Bounds2D& b) { return AxisBox::fromMinMax({b.min, 0.0f}, {b.max, 0.0f}); }

}  // namespace

void BuoyantBody::describe(TypeBuilder<BuoyantBody>& t) {
    t.field("buoyancyMethod", &BuoyantBody::buoyancyMethod)
        .field("circlesBuoyancyScale", &BuoyantBody::circlesBuoyancyScale)
        .field("impactMultiplier", &BuoyantBody::impactMultiplier)
        .field("pts", &BuoyantBody::pts)
        .field("debugMode", &BuoyantBody::debugMode);
}

void BuoyantBody::start() {
    if (!takeBodyAndOutline()) {
        setEnabled(false);
        return;
    }
    // The hull keeps its corner count from here on, so this reserve covers every later step
    // without a new allocation.
    worldHull_.reserve(convex.size());
    submerged.reserve(kSubmergedReserve);
    clipScratch_.reserve(kSubmergedReserve);
}

bool BuoyantBody::takeBodyAndOutline() {
    PhysicsBody* body = object().getComponent<PhysicsBody>();
    Collider* collider = object().getComponent<Collider>();
    if (!body || !collider) {
        engine().log().write("BuoyantBody on '" + object().name() + "': needs a PhysicsBody and a collider on its object; switched off");
        return false;
    }
    rb_ = body;
    collider_ = collider;
    // These are taken as the dry values that circlesStep() restores on leaving the water, so they
    // must be read before any water has changed them.
    startDrag = body->linearDrag();
    startAngularDrag = body->angularDrag();
    std::vector<Vec2> outline;
    outlineOf(*collider, outline);
    if (outline.empty()) {
        engine().log().write("BuoyantBody on '" + object().name() + "': its collider has no outline; switched off");
        return false;
    }
    Geometry::ConvexHull(outline, convex);
    // The hull comes first because the collider's pieces arrive as loose points. The merge
    // threshold is squared, so it means about 0.032 local units, before the object's scale is
    // applied.
    Geometry::DissolveClose(convex, kCloseEpsilon, convex);
    Geometry::DissolveColinear(convex, kColinearEpsilon, convex);
    const Vec3 scale = transform().lossyScale();
    // The hull is in local units, hence the scale factors. A mirrored object has a negative
    // factor, which is why the radius takes the absolute value. The radius is that of a circle of
    // equal area: a 2 by 2 box at scale 1 has area 4 and radius 1.13.
    bodyArea = Geometry::PolyArea(convex) * scale.x * scale.y;
    impactRadius = std::sqrt(std::abs(bodyArea) / kPi);
    return true;
}

// Appends the corners of all pieces to one list without clearing it. The hull built from that list
// also spans gaps and hollows between the pieces, so a concave collider floats as its filled-in
// shape.
void BuoyantBody::outlineOf(const Collider& collider, std::vector<Vec2>& out) const {
    // The collider's own pieces, offset included, so the hull sits where the
    // collider does.
    std::vector<ColliderShape> shapes;
    collider.shapes(shapes);
    for (const ColliderShape& s : shapes) {
        if (s.kind == ColliderShape::Kind::Polygon) {
            out.insert(out.end(), s.points.begin(), s.points.begin() + s.count);
            continue;
        }
        for (int k = 0; k < kCircleHullCorners; ++k) {
            // Corners lie on the circle 22.5 degrees apart, so the outline's area is about 2.5 %
            // below that of the true circle.
            const float a = 2.0f * kPi * static_cast<float>(k) / kCircleHullCorners;
            out.push_back(s.center + s.radius * Vec2(std::cos(a), std::sin(a)));
        }
    }
}

AxisBox BuoyantBody::colliderBounds() const {
    const Collider* collider = collider_.get();
    return collider ? boxOf(collider->bounds()) : AxisBox{};
}

void BuoyantBody::physicsStep() {
    PhysicsBody* body = rb_.get();
    if (!body || !collider_) return;
    // The body has moved since the last step, so the cached world hull must be rebuilt before its
    // next use.
    worldHullFresh_ = false;
    switch (buoyancyMethod) {
        // isSub is assigned after the step function returns. During the call it still holds the
        // previous step's answer, which is how both methods recognise an entry.
        case BuoyancyMethod::Exact: isSub = exactStep(*body); break;
        case BuoyancyMethod::Circles: isSub = circlesStep(*body); break;
    }
}

// --- Circle method ---------------------------------------------------------------

bool BuoyantBody::circlesStep(PhysicsBody& body) {
    const AxisBox mine = colliderBounds();
    const Affine2D toWorld = Affine2D::of(transform());
    const Vec2 gravity = scene().physics().gravity();
    for (const Ref<WaterBody>& ref : WaterBody::waterBodies) {
        WaterBody* wb = ref.get();
        // The bounds test is a cheap filter that spares distant water the per-circle work.
        if (!wb || !Geometry::Intersects2D(wb->bounds, mine)) continue;
        if (!floatOnCircles(body, *wb, toWorld, gravity)) continue;
        // True on the first wet step after a dry one, so the drags are set and the splash sent
        // once per entry, not on each step afloat.
        if (!isSub) {
            body.setLinearDrag(wb->drag);
            body.setAngularDrag(wb->angularDrag);
            sendEntryImpact(body, *wb);
        }
        return true;  // later water bodies are not looked at
    }
    // Dry: the start drags come back. Setting an unchanged value would only wake the body.
    if (body.linearDrag() != startDrag) body.setLinearDrag(startDrag);
    if (body.angularDrag() != startAngularDrag) body.setAngularDrag(startAngularDrag);
    return false;
}

bool BuoyantBody::floatOnCircles(PhysicsBody& body, WaterBody& wb, const Affine2D& toWorld, Vec2 gravity) {
    bool found = false;
    for (const Circle& c : pts) {
        // Written as a negation so that a NaN radius is skipped as well. It also protects the
        // division by the diameter below.
        if (!(c.rad > 0.0f)) continue;  // a circle without size displaces nothing
        const Vec2 p = toWorld.apply(c.pos);
        // GetSubmerged() is used as the centre's depth, positive under water. Adding the radius
        // gives the depth of the circle's lowest point, so zero or less means it is clear of the
        // water.
        const float s = wb.GetSubmerged(p) + c.rad;
        if (s <= 0.0f) continue;
        // The submerged fraction of the diameter times the circle's area.
        const float h = std::min(s, 2.0f * c.rad);
        // A circle of radius 0.5 with its centre on the surface has s = 0.5 and h = 0.5, so half
        // of its area counts, about 0.39. From s = 1 on, the whole 0.79 does.
        const float area = h / (2.0f * c.rad) * kPi * c.rad * c.rad;
        // The push acts at the circle's centre, so circles away from the centre of mass also turn
        // the body. Overlapping circles each add their full share. Sideways gravity has no effect
        // in this method.
        body.addForceAtPosition(Vec2(0.0f, -gravity.y * wb.density * area * circlesBuoyancyScale), p);
        found = true;
    }
    return found;
}

// --- Exact method ----------------------------------------------------------------

bool BuoyantBody::exactStep(PhysicsBody& body) {
    const AxisBox mine = colliderBounds();
    const Vec2 gravity = scene().physics().gravity();
    for (const Ref<WaterBody>& ref : WaterBody::waterBodies) {
        WaterBody* wb = ref.get();
        if (!wb || !Geometry::Intersects2D(wb->bounds, mine)) continue;
        // Water whose bounds overlap but which yields no usable polygon does not end the search;
        // the next body is tried.
        if (floatExactly(body, *wb, gravity)) return true;  // later water bodies are not looked at
    }
    return false;
}

// Applies buoyancy, then drag and lift, for one water body and reports whether the body is in it.
// The submerged polygon is left in the member buffer, which the next clip overwrites.
bool BuoyantBody::floatExactly(PhysicsBody& body, WaterBody& wb, Vec2 gravity) {
    ensureWorldHull();
    {
        const ClipLogScope logTo(engine().log());
        // The part of the water inside the body.
        Geometry::ClipPoly(worldHull_, wb.asPoly, submerged, clipScratch_);
    }
    if (submerged.size() < 3) return false;  // a sliver counts as dry
    float area = 0.0f;
    // The call also fills in area, whose sign depends on the corner order, so the force uses its
    // absolute value.
    const Vec2 centroid = Geometry::PolyCentroid(submerged, area);
    // Opposes the full gravity vector, so tilted gravity works here, and acting at the centroid of
    // the wet part lets the body right itself or roll.
    body.addForceAtPosition(-gravity * wb.density * std::abs(area), centroid);
    ApplyDragLift(submerged, wb);
    // An outline with three or more corners can still enclose nothing; it counts as wet but makes
    // no splash.
    if (area != 0.0f && !isSub) sendEntryImpact(body, wb);
    return true;
}

// Builds the hull's world corners at most once between resets of the flag, which physicsStep()
// clears. Clipping and the edge test therefore see the same corners.
void BuoyantBody::ensureWorldHull() {
    if (worldHullFresh_) return;
    const Affine2D toWorld = Affine2D::of(transform());
    worldHull_.resize(convex.size());
    for (std::size_t i = 0; i < convex.size(); ++i) worldHull_[i] = toWorld.apply(convex[i]);
    worldHullFresh_ = true;
}

void BuoyantBody::ApplyDragLift(std::span<const Vec2> submergedPart, const WaterBody& wb) {
    PhysicsBody* body = rb_.get();
    if (!body) return;
    ensureWorldHull();  // once per step, shared by every edge
    const std::size_t n = submergedPart.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 p1 = submergedPart[i];
        // The modulo joins the last corner to the first, closing the outline.
        const Vec2 p2 = submergedPart[(i + 1) % n];
        // Edges along the water's surface belong to no hull corner and feel nothing.
        if (!DragLift::touchesHull(worldHull_, p1, p2)) continue;
        // Velocity is taken at the edge's midpoint, so a spinning body feels different drag on
        // each side even when its centre is at rest.
        const Vec2 velocity = body->velocityAtPoint(DragLift::midpoint(p1, p2));
        DragLift::EdgeForce f;
        if (!DragLift::edgeForce(p1, p2, velocity, wb.density, f)) continue;
        body->addForceAtPosition(f.drag, f.point);
        body->addForceAtPosition(f.lift, f.point);
    }
}

void BuoyantBody::sendEntryImpact(PhysicsBody& body, WaterBody& wb) const {
    // The sign of the vertical speed is kept: mass 2 falling at 3 units/s with a multiplier of 1
    // sends -6. The radius tells the water how wide the body is.
    wb.AddImpact(body.position().x, impactRadius, body.velocity().y * body.mass() * impactMultiplier);
}

}  // namespace deeplight
