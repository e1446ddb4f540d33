#pragma once
// A rectangular volume of water with a springy, wavy surface. Floating bodies
// find it through the class-wide list `waterBodies` and read its outline,
// bounds and density every physics step.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/ComponentDecl.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "water/AxisBox.h"

namespace deeplight {

class MeshRenderer;

/// The water's local space is the unit square, x from -0.5 to 0.5 and y from
/// -0.5 (bottom) up; the object's position and scale place it in the world, and
/// the object is expected to be unrotated.
///
/// Mesh layout: the first 2 · `resolution` vertices form columns, vertex 2k being
/// the k-th surface node from the left and 2k + 1 the column's other vertex (on
/// the bottom edge). A mesh renderer without vertices gets that layout built at
/// start (see WaterMesh), and an empty `waveMask` then marks the surface nodes.
class WaterBody : public Component {
public:
    static void describe(TypeBuilder<WaterBody>& t);

    /// Every water body that has started and is not yet removed, in start order.
    /// Entries leave when their water body is removed, so a floating body only
    /// meets water of the loaded scene.
    static std::vector<Ref<WaterBody>> waterBodies;

    // --- Tuning, set per placed water --------------------------------------------

    /// Spring stiffness between a node and its neighbours; half of it pulls a node
    /// toward its target height.
    float tension = 0.015f;
    /// Mass of one node; an impact is divided by it twice.
    float nodeMass = 1.5f;
    /// Limit of a node's speed, local units per physics step.
    float maxVelocity = 0.02f;
    /// Rest height of the surface, local units.
    float waterLevel = 0.5f;
    /// Factor applied to each node's velocity every step.
    float damp = 0.98f;
    /// Spatial frequency of the standing wave, radians per local unit.
    float frequency = 20.0f;
    /// Amplitude of the standing wave, local units.
    float amplitude = 0.02f;
    /// Time frequency of the standing wave, radians per second.
    float speed = 3.0f;
    /// Factor on the spatial phase inside the wave's time-varying part.
    float overlapFrequency = 0.2f;
    /// Fluid density the floating bodies use (mass per square world unit).
    float density = 0.997f;
    /// Linear drag given to a circle-method floating body while it floats.
    float drag = 2.0f;
    /// Angular drag given to a circle-method floating body while it floats.
    float angularDrag = 2.0f;
    /// True where a vertex of the mesh moves (the surface nodes).
    std::vector<bool> waveMask;
    /// Number of surface nodes.
    int resolution = 20;
    /// Debug drawing of the bounds and vertices.
    bool debugMode = false;

    // --- Run-time state -----------------------------------------------------------

    /// Working copy of the mesh vertices, local space; may be replaced (vels follows
    /// its length at the next step).
    std::vector<Vec3> verts;
    /// Vertical velocity of each vertex, local units per physics step.
    std::vector<float> vels;
    /// The water's outline in world space, clockwise: up the left side, along the
    /// surface, down the right side. Rebuilt every step.
    std::vector<Vec2> asPoly;
    /// The water's world bounding box, rebuilt every step; all zero until the first.
    AxisBox bounds;

    // --- Operations ---------------------------------------------------------------

    /// Standing-wave offset of the surface at local x = offset and the current game
    /// time, local units.
    float OverlapSin(float offset) const;
    /// Depth of world point pt below the surface at the nearest surface node, world
    /// units; positive under water.
    float GetSubmerged(Vec2 pt) const;
    /// Pushes the surface around world x within radius rad (world units) with
    /// strength F; a negative F pushes it down. A radius of 0 or less does nothing.
    void AddImpact(float x, float rad, float F);
    /// Rebuilds `asPoly` from the current surface.
    void GenPoly();

    /// Number of vertices that take part in the simulation (2 · resolution).
    int simulatedCount() const { return 2 * resolution; }
    /// Whether start found a usable mesh and mask; a water body that did not is
    /// switched off with a log line and never registered.
    bool configured() const { return configured_; }

    void start() override;
    void physicsStep() override;
    void onDestroy() override;

private:
    bool takeMesh();
    std::string checkLayout() const;
    void moveSurface(float& highest);
    void writeMesh();
    void updateBounds(float highest);
    bool masked(int i) const { return waveMask[static_cast<std::size_t>(i)]; }

    Ref<MeshRenderer> mesh_;
    bool configured_ = false;
};

}  // namespace deeplight
