#pragma once
// The flow tests' fixture: the scene fixture with the flow components
// registered, scenes built in code by name, and a record of every scene
// opened with the real time it opened at.
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "flow/FlowTypes.h"
#include "platform/ComponentRegistry.h"
#include "platform/PreferenceStore.h"
#include "platform/physics/Contact.h"
#include "support/SceneFixture.h"

namespace deeplight::test {

class FlowFixture : public SceneFixture {
protected:
    struct Opening {
        std::string scene;
        double realTime;
    };

    FlowFixture() {
        registerFlowTypes(ComponentRegistry::global());
        engine().scenes().addSceneOpenedListener(
            [this](Scene& s) { openings.push_back({s.name(), engine().clock().realTime()}); });
    }

    PreferenceStore& prefs() { return engine().prefs(); }

    /// Registers a scene whose objects `build` makes.
    void addScene(const std::string& name, std::function<void(Scene&)> build = {}) {
        engine().scenes().registerScene(name, [build](Scene& s, std::string&) {
            if (build) build(s);
            return true;
        });
    }
    void addEmptyScenes(std::initializer_list<const char*> names) {
        for (const char* n : names) addScene(n);
    }

    /// Opens a registered scene now and forgets earlier openings.
    void openNow(const std::string& name) {
        engine().scenes().openNow(name);
        openings.clear();
    }

    bool wasOpened(const std::string& name) const {
        for (const Opening& o : openings) {
            if (o.scene == name) return true;
        }
        return false;
    }

    /// Runs frames until `name` opens or `limitSec` of real time passes;
    /// returns the real time it opened at, or infinity.
    double runUntilOpened(const std::string& name, double limitSec = 60.0) {
        const double from = engine().clock().realTime();
        while (engine().clock().realTime() - from < limitSec) {
            step();
            for (const Opening& o : openings) {
                if (o.scene == name) return o.realTime;
            }
        }
        return std::numeric_limits<double>::infinity();
    }

    /// Steps one frame (in which a new scene's components start) and returns
    /// its real time: the moment their waits count from.
    double startFrame() {
        step();
        return engine().clock().realTime();
    }

    /// A switched-off object, for a component to show.
    SceneObject& hidden(const std::string& name) {
        SceneObject& o = make(name);
        o.setActive(false);
        return o;
    }

    /// A contact with an object of this tag, as a trigger is told of it.
    static Contact contactWith(std::string_view tag) {
        Contact c;
        c.otherTag = tag;
        c.otherName = "visitor";
        return c;
    }

    /// The object of a scene component made in code, with its component.
    template <class C>
    C& addTo(Scene& s, const std::string& objectName) {
        return s.createObject(objectName).addComponent<C>();
    }

    /// Tolerance of a timing checked on the virtual clock: the wait ends in
    /// the frame that crosses it and the scene opens at the next frame.
    static constexpr double kLatenessSec = 2.5 * kFrameSec;

    std::vector<Opening> openings;
};

/// A timing on the virtual clock: at least the wait, and at most a few frames more.
#define EXPECT_OPENS_AFTER(measured, expectedSec)                             \
    do {                                                                      \
        const double measuredSec_ = (measured);                               \
        EXPECT_GE(measuredSec_, (expectedSec) - 1e-6);                        \
        EXPECT_LE(measuredSec_, (expectedSec) + FlowFixture::kLatenessSec);   \
    } while (0)

}  // namespace deeplight::test
