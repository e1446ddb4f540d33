#pragma once
// Shared pieces of the animation tests: small components that record what
// clips do to them, and a fixture that registers them and builds animators.
#include <memory>
#include <string>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Scene.h"
#include "platform/animation/AnimatedSpriteTarget.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/Engine.h"
#include "support/SceneFixture.h"

namespace deeplight::test {

/// Counts the operations that clip events call on its object.
class AnimTestRecorder : public Component {
public:
    int hits = 0;
    int ends = 0;
    std::vector<std::string> notes;  ///< string arguments of "Note", in call order
    std::string leaveTo;             ///< state that "Leave" plays on the object's animator

    void Hit() { ++hits; }
    void End() { ++ends; }
    void Note(const std::string& text) { notes.push_back(text); }
    void Leave() { object().getComponent<Animator>()->play(leaveTo); }
    void RemoveEffect() { scene().remove(object()); }

    static void describe(TypeBuilder<AnimTestRecorder>& t) {
        t.operation("Hit", &AnimTestRecorder::Hit)
            .operation("End", &AnimTestRecorder::End)
            .operation("Note", &AnimTestRecorder::Note)
            .operation("Leave", &AnimTestRecorder::Leave)
            .operation("RemoveEffect", &AnimTestRecorder::RemoveEffect);
    }
};

/// Stands in for a sprite renderer: keeps what sprite and colour tracks write.
class AnimTestSprite : public Component, public AnimatedSpriteTarget {
public:
    SpriteId sprite;
    Color color;
    int spriteWrites = 0;
    void setAnimatedSprite(const SpriteId& s) override {
        sprite = s;
        ++spriteWrites;
    }
    void setAnimatedColor(const Color& c) override { color = c; }
};

/// A component switched on and off by enabled tracks.
class AnimTestHitBox : public Component {};

class AnimationFixture : public SceneFixture {
protected:
    AnimationFixture() {
        ComponentRegistry& registry = ComponentRegistry::global();
        registerAnimationTypes(registry);
        registry.add<AnimTestRecorder>("AnimTestRecorder");
        registry.add<AnimTestSprite>("AnimTestSprite");
        registry.add<AnimTestHitBox>("AnimTestHitBox");
    }

    AnimationLibrary& library() { return engine().animations(); }

    /// Starts over with an engine whose content folder is `contentDir`, an empty scene open.
    void reopenWithContent(const std::string& contentDir) {
        EngineConfig config;
        config.echoLog = false;
        config.contentDir = contentDir;
        engine_ = std::make_unique<Engine>(config);
        engine_->scenes().registerScene("test", [](Scene&, std::string&) { return true; });
        engine_->scenes().openNow("test");
    }

    /// Adds `machine` to the library under `name` and an Animator playing it to `object`.
    Animator& animate(SceneObject& object, const std::string& name, AnimatorController machine) {
        std::string error;
        EXPECT_TRUE(library().addController(name, std::move(machine), error)) << error;
        Animator& animator = object.addComponent<Animator>();
        animator.controller = name;
        return animator;
    }

    /// One state playing `clip`.
    static AnimatorController single(AnimationClip clip, const std::string& state = "play") {
        AnimatorController m;
        m.states.push_back({.name = state, .clip = finished(std::move(clip))});
        return m;
    }

    static std::shared_ptr<const AnimationClip> finished(AnimationClip clip) {
        std::string error;
        EXPECT_TRUE(clip.finalize(error)) << error;
        return std::make_shared<const AnimationClip>(std::move(clip));
    }

    static AnimationClip clipOf(float lengthSec, bool loop) {
        AnimationClip c;
        c.lengthSec = lengthSec;
        c.loop = loop;
        return c;
    }

    /// How many recent log lines contain `fragment`.
    int logLinesWith(const std::string& fragment) {
        int n = 0;
        for (const std::string& line : engine().log().recent()) n += line.find(fragment) != std::string::npos;
        return n;
    }
};

}  // namespace deeplight::test
