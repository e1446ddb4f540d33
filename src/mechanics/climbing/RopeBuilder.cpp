/*
 * Builds the chain in one pass on waking: the body of each new link is handed on as the support of
 * the next, so links are made from the top down. Links already found among the children are
 * adopted instead, and then nothing is built. makeLink sets a link's length and its hinge's
 * connected body, the two values ropeSegment::start reads to place the anchor.
 */
#include "mechanics/climbing/RopeBuilder.h"
#include "platform/ComponentRegistry.h"

#include <algorithm>
#include <string>

#include "mechanics/climbing/ropeSegment.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsBody.h"

namespace deeplight {

void RopeBuilder::awake() {
    // A copy of a built rope already carries its links.
    for (SceneObject* child : object().children()) {
        if (child->getComponent<ropeSegment>()) links_.push_back(child);
    }
    if (!links_.empty()) return;
    // A count of -3 gives 0 links and 100 gives 64; the field itself keeps the level's value.
    const int n = std::clamp(count, 0, kMaxLinks);
    if (n != count) engine().log().write("RopeBuilder of '" + object().name() + "': count " + std::to_string(count) +
                                         " is outside 0.." + std::to_string(kMaxLinks) + "; using " + std::to_string(n));
    PhysicsBody* above = object().getComponent<PhysicsBody>();
    for (int i = 0; i < n; ++i) {
        SceneObject* made = makeLink(i, above);
        // A template that cannot be instantiated ends the rope here, and the links made so far
        // stay.
        if (!made) return;
        links_.push_back(made);
        above = made->getComponent<PhysicsBody>();
    }
}

SceneObject* RopeBuilder::makeLink(int index, PhysicsBody* above) {
    SceneObject* made = scene().instantiate(link, &object());
    if (!made) return nullptr;
    made->setName("Link" + std::to_string(index + 1));
    // With length 0.5, links 0, 1 and 2 sit at y 0, -0.5 and -1.0 relative to this object.
    made->transform().setLocalPosition({0.0f, -length * float(index), 0.0f});
    // The link hangs from its origin: its collider and its children (its
    // picture, its climbing area) are stretched to its length below it.
    if (BoxCollider* box = made->getComponent<BoxCollider>()) {
        box->setSize({box->size().x, length});
        // The offset is to the box's middle: length 0.5 gives -0.25, so the box spans y 0 to -0.5.
        box->setOffset({0.0f, -length * 0.5f});
    }
    for (SceneObject* child : made->children()) {
        Vec3 scale = child->transform().localScale();
        // Multiplying keeps the template's own proportions: a child with y scale 2 and length 0.5
        // ends at 1.
        scale.y *= length;
        child->transform().setLocalScale(scale);
        child->transform().setLocalPosition({0.0f, -length * 0.5f, child->transform().localPosition().z});
    }
    if (ropeSegment* segment = made->getComponent<ropeSegment>()) segment->length = length;
    if (HingeJoint* hinge = made->getComponent<HingeJoint>()) hinge->setConnectedBody(above);
    return made;
}

void RopeBuilder::describe(TypeBuilder<RopeBuilder>& t) {
    t.field("link", &RopeBuilder::link).field("count", &RopeBuilder::count).field("length", &RopeBuilder::length);
}

}  // namespace deeplight
