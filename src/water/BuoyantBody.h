#pragma once
// Makes a dynamic physics body float in the water bodies of the scene: every
// physics step it finds the first water it is in, pushes it up by the weight of
// the displaced water and brakes it, and splashes the surface when it falls in.
#include <span>
#include <vector>

#include "platform/Component.h"
#include "platform/ComponentDecl.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "water/AxisBox.h"
#include "water/BuoyancyMethod.h"

namespace deeplight {

class Collider;
class PhysicsBody;
class WaterBody;
struct Affine2D;

/// Needs a PhysicsBody and a collider (polygon, box or circle) on its object.
/// Circles: each authored circle counts the part of its diameter under the local
/// surface; while floating the body takes the water's drag coefficients.
/// Exact: the body's convex outline is clipped against the water's outline; the
/// submerged part's area lifts at its centroid and each hull edge facing the
/// motion gets drag and lift (DragLift). The exact step allocates nothing once its
/// buffers have grown.
class BuoyantBody : public Component {
public:
    /// One authored sample of the body's volume.
    struct Circle {
        Vec2 pos{0.0f, 0.0f};  ///< centre in the body's local space
        float rad = 0.5f;      ///< radius in world units (the body's scale does not apply)
        bool operator==(const Circle&) const = default;
    };

    static void describe(TypeBuilder<BuoyantBody>& t);

    // --- Tuning, set per placed body ------------------------------------------------

    /// Which method runs.
    BuoyancyMethod buoyancyMethod = BuoyancyMethod::Circles;
    /// Factor on the circle method's force.
    float circlesBuoyancyScale = 1.0f;
    /// Factor on the impact sent to the surface when the body falls in.
    float impactMultiplier = 1.0f;
    /// Circles of the circle method.
    std::vector<Circle> pts;
    /// Debug drawing (recorded nowhere until the front end draws debug lines).
    bool debugMode = false;

    // --- Taken at start -----------------------------------------------------------

    /// The body's linear drag when the component started.
    float startDrag = 0.0f;
    /// The body's angular drag when the component started.
    float startAngularDrag = 0.0f;
    /// The collider's outline as a clean clockwise convex polygon, local space.
    std::vector<Vec2> convex;
    /// Area of `convex` in world units (times the object's world scale).
    float bodyArea = 0.0f;
    /// Radius of the circle with the body's area, world units (the splash size).
    float impactRadius = 0.0f;

    // --- Run-time state -----------------------------------------------------------

    /// The body was in water at the end of the last step.
    bool isSub = false;
    /// The last clipped under-water polygon (exact method), world space.
    std::vector<Vec2> submerged;

    /// Drag and lift on every edge of `submerged` that belongs to the body's hull
    /// and faces its motion (exact method).
    void ApplyDragLift(std::span<const Vec2> submergedPart, const WaterBody& wb);

    /// The hull in world space as this step sees it (exact method).
    const std::vector<Vec2>& worldHull() const { return worldHull_; }

    void start() override;
    void physicsStep() override;

private:
    bool takeBodyAndOutline();
    void outlineOf(const Collider& collider, std::vector<Vec2>& out) const;
    AxisBox colliderBounds() const;
    bool circlesStep(PhysicsBody& body);
    bool floatOnCircles(PhysicsBody& body, WaterBody& wb, const Affine2D& toWorld, Vec2 gravity);
    bool exactStep(PhysicsBody& body);
    bool floatExactly(PhysicsBody& body, WaterBody& wb, Vec2 gravity);
    void ensureWorldHull();
    void sendEntryImpact(PhysicsBody& body, WaterBody& wb) const;

    Ref<PhysicsBody> rb_;
    Ref<Collider> collider_;
    std::vector<Vec2> worldHull_;
    std::vector<Vec2> clipScratch_;
    bool worldHullFresh_ = false;  // worldHull_ was transformed in this step
};

}  // namespace deeplight
