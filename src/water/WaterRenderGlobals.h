#pragma once
// Global drawing switches that materials read, such as "WATER_ADVANCED_ON":
// the engine side switches them, the front end reads them when it draws. The
// copy of the frame that the water samples ("_MainRender") travels with the
// camera's pass (CameraPass::imageCopyName), not through here.
#include <string>
#include <string_view>
#include <vector>

namespace deeplight {

class WaterRenderGlobals {
public:
    /// The process-wide switches (one game, one window).
    static WaterRenderGlobals& global();

    /// Switches a global drawing keyword on or off.
    void setKeyword(std::string_view keyword, bool on);
    /// True while the keyword is switched on.
    bool keywordOn(std::string_view keyword) const;
    /// Every keyword switched on, in the order they were switched on.
    const std::vector<std::string>& keywords() const { return keywords_; }

    /// Switches everything off (tests, and the front end when it starts).
    void reset() { keywords_.clear(); }

private:
    std::vector<std::string> keywords_;
};

}  // namespace deeplight
