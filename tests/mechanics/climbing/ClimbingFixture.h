#pragma once
// The climbing and swimming tests: the fittings' fixture with the heroine's
// classes registered too, the keyboard keys the mechanics read, and an
// animator controller with the parameters they set.
#include <initializer_list>
#include <string>
#include <utility>

#include "mechanics/fittings/FittingsFixture.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "player/PlayerTypes.h"

namespace deeplight::test {

class ClimbingFixture : public FittingsFixture {
protected:
    ClimbingFixture() { registerPlayerTypes(ComponentRegistry::global()); }

    /// Holds exactly these keys from the next frame on.
    void hold(std::initializer_list<KeyCode> keys) {
        for (KeyCode k : {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::W,
                          KeyCode::S, KeyCode::Space, KeyCode::X}) {
            engine().input().setKey(k, false);
        }
        for (KeyCode k : keys) engine().input().setKey(k, true);
    }

    /// Runs frames until `done` holds (true) or `maxFrames` have run (false).
    template <class Done>
    bool stepUntil(Done done, int maxFrames = 300) {
        for (int i = 0; i < maxFrames; ++i) {
            step();
            if (done()) return true;
        }
        return false;
    }

    /// An animator on `o` whose controller has these parameters and one state.
    Animator& poses(SceneObject& o, std::initializer_list<std::pair<const char*, ParameterKind>> parameters) {
        AnimatorController c;
        for (const auto& [name, kind] : parameters) c.parameters.push_back({name, kind, 0.0});
        c.states.push_back(AnimatorState{"still"});
        c.defaultState = "still";
        const std::string name = "poses" + std::to_string(++controllers_);
        std::string error;
        EXPECT_TRUE(engine().animations().addController(name, c, error)) << error;
        Animator& a = o.addComponent<Animator>();
        a.controller = name;
        return a;
    }

private:
    int controllers_ = 0;
};

}  // namespace deeplight::test
