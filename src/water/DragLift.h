#pragma once
// The per-edge drag and lift model of exactly floating bodies: every edge of the
// submerged polygon that belongs to the body's hull and faces its motion is
// braked along the motion and pushed across it, like a flat plate in a stream.
#include <span>

#include "platform/Math.h"

namespace deeplight {

class DragLift {
public:
    /// Squared distance (world units²) within which a submerged point counts as a
    /// corner of the body's hull rather than a crossing of the water's surface.
    static constexpr float kHullTouchSq = 0.001f;
    /// Vectors no longer than this normalise to (0, 0).
    static constexpr float kNormaliseMin = 0.00001f;

    /// Drag and lift on one edge, both applied at its midpoint.
    struct EdgeForce {
        Vec2 point{0, 0};  ///< midpoint of the edge, world units
        Vec2 drag{0, 0};   ///< force against the motion, world force units
        Vec2 lift{0, 0};   ///< force across the motion, world force units
    };

    DragLift() = delete;

    /// v / |v|, or (0, 0) when |v| <= kNormaliseMin.
    static Vec2 unit(Vec2 v);
    /// Midpoint of the edge p1 → p2.
    static Vec2 midpoint(Vec2 p1, Vec2 p2) { return (p1 + p2) / 2.0f; }
    /// True when p1 or p2 lies within kHullTouchSq (inclusive) of a point of the
    /// world-space hull: the edge is part of the body's outline, not the surface.
    static bool touchesHull(std::span<const Vec2> worldHull, Vec2 p1, Vec2 p2);
    /// Forces on the edge p1 → p2 of a clockwise submerged polygon moving at
    /// `velocity` (the body's velocity at the midpoint) through fluid of `density`.
    /// False, leaving out untouched, when the edge faces away from the motion or
    /// the velocity is zero.
    static bool edgeForce(Vec2 p1, Vec2 p2, Vec2 velocity, float density, EdgeForce& out);
};

}  // namespace deeplight
