#pragma once
// Helpers of the physics tests: a component that writes down the contact
// events its object hears, and quick builders of bodies and colliders.
#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace deeplight::test {

/// Writes "<label> <event> <other's name>" for every contact event.
struct ContactLog : Component {
    ContactLog(std::vector<std::string>& sink, std::string name) : out(&sink), label(std::move(name)) {}
    std::vector<std::string>* out;
    std::string label;
    void note(const char* what, const Contact& c) { out->push_back(label + " " + what + " " + std::string(c.otherName)); }
    void onTriggerEnter(const Contact& c) override { note("enter", c); }
    void onTriggerStay(const Contact& c) override { note("stay", c); }
    void onTriggerExit(const Contact& c) override { note("exit", c); }
    void onCollisionEnter(const Contact& c) override { note("hit", c); }
    void onCollisionExit(const Contact& c) override { note("part", c); }
    void onTriggerEnter3D(const Contact& c) override { note("enter3D", c); }
    void onTriggerExit3D(const Contact& c) override { note("exit3D", c); }
    void onCollisionEnter3D(const Contact& c) override { note("hit3D", c); }
};

inline void place(SceneObject& o, Vec2 p) { o.transform().setPosition({p.x, p.y, 0.0f}); }

/// A body with a box collider at `p`.
inline PhysicsBody& boxBody(SceneObject& o, Vec2 p, Vec2 size = {1, 1}, BodyType type = BodyType::Dynamic) {
    place(o, p);
    auto& body = o.addComponent<PhysicsBody>();
    body.setBodyType(type);
    o.addComponent<BoxCollider>().setSize(size);
    return body;
}

/// A collider without a body (its own static body) at `p`.
inline BoxCollider& staticBox(SceneObject& o, Vec2 p, Vec2 size, bool trigger = false) {
    place(o, p);
    auto& box = o.addComponent<BoxCollider>();
    box.setSize(size);
    box.setTrigger(trigger);
    return box;
}

inline int countOf(const std::vector<std::string>& log, const std::string& line) {
    int n = 0;
    for (const auto& l : log) n += l == line ? 1 : 0;
    return n;
}

}  // namespace deeplight::test
