#pragma once
// A scene drawn off screen by the front end's own drawing code: an engine on
// the virtual clock with the game's content folder, an empty scene "test"
// with a camera of 100 picture pixels to the metre looking at the origin,
// and pixel reads of the 1920x1080 picture. Needs no display.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "app/TouchControls.h"
#include "app/sdl/OffscreenFrontEnd.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

namespace deeplight::test {

/// An ARGB pixel split into bytes.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

class DrawFixture : public ::testing::Test {
protected:
    static constexpr float kPixelsPerMetre = 100.0f;
    static constexpr float kFrameSec = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    Engine& engine() { return *engine_; }
    Scene& scene() { return *engine_->activeScene(); }
    SceneObject& make(const std::string& name, SceneObject* parent = nullptr) { return scene().createObject(name, parent); }
    /// A sprite at a world position with 64 picture pixels to the metre.
    SceneObject& sprite(const std::string& name, const char* picture, Vec3 at, int order = 0);
    void step(int frames = 1);
    /// Draws the frame with this interpolation alpha (1: the poses as they are).
    void draw(float alpha = 1.0f);
    Rgba pixel(int x, int y) const;
    /// Picture pixel of a world point.
    static Vec2 toPicture(Vec2 world) { return {960.0f + world.x * kPixelsPerMetre, 540.0f - world.y * kPixelsPerMetre}; }
    /// Pixels in a rectangle whose alpha-blended colour differs from the background.
    int inkIn(int x, int y, int w, int h) const;
    void savePicture(const std::string& file);

    std::unique_ptr<Engine> engine_;
    std::unique_ptr<OffscreenFrontEnd> frontEnd_;
    TouchControls touch_;
    Color background_{0.0f, 0.0f, 0.0f, 1.0f};
    bool debugView_ = false;  ///< draw() adds the F3 view
};

}  // namespace deeplight::test
