#pragma once
// Makes a rope's links when it wakes: `count` copies of the `link` template,
// each `length` long, hung one below the other under this object, the first
// from this object's own body (the rope's anchor) and each next one from the
// link above, by their hinge joints. A level places one rope object and
// sets the count and length on it, instead of placing every link.
#include <vector>

#include "platform/Assets.h"
#include "platform/ComponentDecl.h"

namespace deeplight {

class PhysicsBody;

class RopeBuilder : public Component {
public:
    TemplateId link{"RopeLink"};  ///< the template of one link (a body, a hinge, a ropeSegment)
    int count = 6;                ///< links in the rope
    float length = 0.5f;          ///< length of each link, world units

    static constexpr int kMaxLinks = 64;  ///< more is a mistake of the level, not a rope

    /// The links made, top first.
    const std::vector<ObjectRef>& links() const { return links_; }

    void awake() override;
    static void describe(TypeBuilder<RopeBuilder>& t);

private:
    SceneObject* makeLink(int index, PhysicsBody* above);

    std::vector<ObjectRef> links_;
};

}  // namespace deeplight
