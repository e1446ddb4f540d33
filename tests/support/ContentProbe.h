#pragma once
// The probe component the content fixtures' scenes, templates and levels use
// (tests/platform/fixtures/content): a field of every common kind, and what
// awake() saw. The loader tests, the level load benchmark and the loader
// fuzzer all open those fixtures, so they share this one definition.
#include <string>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/SceneObject.h"

namespace deeplight::test {

struct ContentProbe : Component {
    static void describe(TypeBuilder<ContentProbe>& t) {
        t.field("speed", &ContentProbe::speed)
            .field("count", &ContentProbe::count)
            .field("label", &ContentProbe::label)
            .field("target", &ContentProbe::target)
            .field("partner", &ContentProbe::partner)
            .field("points", &ContentProbe::points);
    }
    void awake() override { targetAtAwake = target.get(); }

    float speed = 2.5f;
    int count = 3;
    std::string label = "unset";
    ObjectRef target;
    Ref<ContentProbe> partner;
    std::vector<Vec2> points;
    SceneObject* targetAtAwake = nullptr;
};

/// Registers the probe under the name the fixtures use.
inline void registerContentProbe(ComponentRegistry& registry) { registry.add<ContentProbe>("ContentProbe"); }

}  // namespace deeplight::test
