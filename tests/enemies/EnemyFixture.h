#pragma once
// A headless scene for the enemies' tests: the game's types registered,
// animators with every parameter the enemies set, and effect templates that
// are counted as they are made.
#include <map>
#include <string>

#include "platform/Math.h"
#include "support/SceneFixture.h"

namespace deeplight {
class Animator;
}

namespace deeplight::test {

class EnemyFixture : public SceneFixture {
protected:
    static constexpr int kGroundLayer = 8;
    static constexpr int kWallLayer = 9;
    static constexpr int kDamageableLayer = 12;
    static constexpr float kStepSec = 0.02f;  ///< frames of one physics step each

    EnemyFixture();
    /// Frames of exactly one physics step.
    void steps(int n) { step(n, kStepSec); }
    /// An animator with every enemy parameter, on `o`.
    Animator& animate(SceneObject& o);
    SceneObject& at(std::string name, Vec3 p, SceneObject* parent = nullptr);
    /// Objects made from each template so far, by template name.
    std::map<std::string, int> made;
    /// The last object made from a template.
    SceneObject* lastMade = nullptr;
};

}  // namespace deeplight::test
