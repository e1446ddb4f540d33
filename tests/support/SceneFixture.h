#pragma once
// Headless test scene fixture: an engine on the virtual clock with an empty
// scene open, quiet log and an in-memory preference store.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Engine.h"
#include "platform/Scene.h"

namespace deeplight::test {

class SceneFixture : public ::testing::Test {
protected:
    static constexpr float kFrameSec = 1.0f / 60.0f;

    SceneFixture();
    ~SceneFixture() override;

    Engine& engine() { return *engine_; }
    Scene& scene() { return *engine_->activeScene(); }
    /// Runs whole frames of the fixed frame time.
    void step(int frames = 1, float frameSec = kFrameSec);
    /// Runs frames until this much real time has passed.
    void runSeconds(double seconds, float frameSec = kFrameSec);
    SceneObject& make(std::string name, SceneObject* parent = nullptr) { return scene().createObject(std::move(name), parent); }

    std::unique_ptr<Engine> engine_;
};

}  // namespace deeplight::test
