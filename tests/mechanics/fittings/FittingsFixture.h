#pragma once
// The fittings' tests: the scene fixture with the fittings registered, the
// recording back end, and quick builders of a heroine, crates and areas (on
// the physics tests' builders).
#include <string>

#include "mechanics/MechanicsTypes.h"
#include "platform/Engine.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/AnimatorController.h"
#include "platform/ComponentRegistry.h"
#include "platform/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/system/RecordingBackend.h"
#include "platform/PhysicsTestSupport.h"
#include "support/SceneFixture.h"

namespace deeplight::test {

class FittingsFixture : public SceneFixture {
protected:
    FittingsFixture() : backend(RecordingBackend::install(engine())) {
        registerMechanicsTypes(ComponentRegistry::global());
    }

    static Vec2 at(const SceneObject& o) {
        const Vec3 p = o.transform().position();
        return {p.x, p.y};
    }

    /// A dynamic body with a box collider, without gravity unless asked.
    SceneObject& body(const std::string& name, const std::string& tag, Vec2 p, float gravityScale = 0.0f) {
        SceneObject& o = make(name);
        o.setTag(tag);
        PhysicsBody& b = boxBody(o, p, {0.8f, 1.6f});
        b.setGravityScale(gravityScale);
        b.setFixedRotation(true);
        return o;
    }
    SceneObject& heroine(Vec2 p, float gravityScale = 0.0f) { return body("Player", "Player", p, gravityScale); }

    /// A trigger area (its own static body) at `p`.
    SceneObject& area(const std::string& name, Vec2 p, Vec2 size = {2.0f, 2.0f}) {
        SceneObject& o = make(name);
        staticBox(o, p, size, true);
        return o;
    }

    /// An object that starts switched on or off.
    SceneObject& flag(const std::string& name, bool on) {
        SceneObject& o = make(name);
        o.setActive(on);
        return o;
    }

    /// Moves `o` to `p` and runs frames until at least one physics step has seen it there.
    void moveTo(SceneObject& o, Vec2 p) {
        place(o, p);
        step(3);
    }

    /// Adds a controller of a single state with a single parameter: all a
    /// fitting that only sets that parameter needs to find.
    void addOneStateController(const std::string& name, const std::string& parameter, ParameterKind kind,
                               const std::string& state) {
        AnimatorController c;
        c.parameters.push_back({parameter, kind, 0.0});
        c.states.push_back(AnimatorState{state});
        c.defaultState = state;
        std::string error;
        ASSERT_TRUE(engine().animations().addController(name, c, error)) << error;
    }

    RecordingBackend& backend;
};

}  // namespace deeplight::test
