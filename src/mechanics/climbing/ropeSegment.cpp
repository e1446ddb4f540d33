/*
 * Joins a segment to its upper neighbour through the hinge's connected body, so that body and the
 * upper segment's length must be set before start runs; the anchor is computed from them only
 * once.
 */
#include "mechanics/climbing/ropeSegment.h"
#include "platform/ComponentRegistry.h"

#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsBody.h"

namespace deeplight {

void ropeSegment::start() {
    HingeJoint* hinge = object().getComponent<HingeJoint>();
    if (!hinge) return;
    PhysicsBody* above = hinge->connectedBody();
    connectedAbove = above ? &above->object() : nullptr;
    ropeSegment* upper = above ? above->object().getComponent<ropeSegment>() : nullptr;
    if (!upper) {
        hinge->setConnectedAnchor({0.0f, 0.0f});
        return;
    }
    upper->connectedBelow = &object();
    // The anchor is in the upper body's local space: an upper length of 0.5 puts it at y -0.5.
    hinge->setConnectedAnchor({0.0f, -upper->length});
}

void ropeSegment::describe(TypeBuilder<ropeSegment>& t) {
    t.field("connectedAbove", &ropeSegment::connectedAbove)
        .field("connectedBelow", &ropeSegment::connectedBelow)
        .field("length", &ropeSegment::length);
}

}  // namespace deeplight
