#pragma once
// The front end without a display or SDL: a virtual clock of fixed frames
// and no devices. It cannot draw, so it refuses screenshots; the SDL build
// uses its off-screen front end instead.
#include "app/FrontEnd.h"

namespace deeplight {

class HeadlessFrontEnd : public FrontEnd {
public:
    static constexpr float kFrameSec = 1.0f / 60.0f;  ///< the virtual clock's frame

    bool start(Engine&, const AppOptions&, std::string&) override { return true; }
    void pollEvents(Engine&, bool) override {}
    float frameDeltaSec() override { return kFrameSec; }
    bool drawsEveryFrame() const override { return false; }
    void draw(Engine&, const TouchControls&) override {}
    bool saveScreenshot(const std::string& file, std::string& error) override {
        error = "cannot save " + file + ": this build has no drawing (built without SDL2)";
        return false;
    }
    void present() override {}
    bool closeRequested() const override { return false; }
};

}  // namespace deeplight
