#pragma once
// Where an object is drawn: its transform flattened onto the plane, moved
// from the pose of the last physics step toward it by the clock's
// interpolation alpha when it rides a physics body, so that motion at 50
// steps a second looks smooth at 60 or 144 frames a second.
#include "platform/Math.h"
#include "platform/physics/Pose2D.h"

namespace deeplight {

class SceneObject;

class DrawPose {
public:
    /// Positions further apart than this (world units) mean the object was
    /// moved by hand since the step: it is drawn where it is, not interpolated.
    static constexpr float kTeleportSlack = 1e-3f;

    /// The pose of `object` at `alpha` (0..1) between the last two steps.
    static DrawPose of(const SceneObject& object, float alpha);

    /// Local point of the object to the world point it is drawn at.
    Vec2 apply(Vec2 local) const { return correct(map_.apply(local)); }

private:
    Vec2 correct(Vec2 world) const {
        if (identity_) return world;
        const Vec2 d = world - pivot_;
        return target_ + Vec2{cos_ * d.x - sin_ * d.y, sin_ * d.x + cos_ * d.y};
    }

    Affine2D map_;
    bool identity_ = true;
    Vec2 pivot_{0, 0};    // the body's pose after the last step
    Vec2 target_{0, 0};   // where that pose is drawn
    float cos_ = 1.0f, sin_ = 0.0f;
};

}  // namespace deeplight
