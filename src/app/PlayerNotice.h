#pragma once
// A message for the player that the front end shows over the game for a few
// seconds, such as why a scene could not be opened. It lives in real time,
// so a paused game does not keep it up.
#include <string>

namespace deeplight {

class PlayerNotice {
public:
    /// How long a notice stays up, seconds of real time.
    static constexpr double kShownSec = 8.0;
    /// The last part of that time, over which it fades out, seconds.
    static constexpr double kFadeSec = 1.0;

    /// Shows `text` from `nowSec` (real time) on, replacing any notice shown.
    void show(std::string text, double nowSec);
    /// Takes the notice down at once.
    void clear() { text_.clear(); }
    /// Whether a notice is up at `nowSec`.
    bool visible(double nowSec) const;
    /// The text shown ("" when none was).
    const std::string& text() const { return text_; }
    /// 1 while fully shown, falling to 0 over the fade; 0 when not visible.
    float opacity(double nowSec) const;

private:
    std::string text_;
    double shownAtSec_ = 0.0;
};

}  // namespace deeplight
