/*
 * Keeps one message and its start time, and works out visibility and fade from the time passed in.
 */
#include "app/PlayerNotice.h"

#include <algorithm>

namespace deeplight {

void PlayerNotice::show(std::string text, double nowSec) {
    text_ = std::move(text);
    shownAtSec_ = nowSec;
}

bool PlayerNotice::visible(double nowSec) const {
    const double age = nowSec - shownAtSec_;
    return !text_.empty() && age >= 0.0 && age < kShownSec;
}

float PlayerNotice::opacity(double nowSec) const {
    if (!visible(nowSec)) return 0.0f;
    // Shown at 10, a notice has 0.5 seconds left at 17.5, so its opacity is 0.5.
    const double left = kShownSec - (nowSec - shownAtSec_);
    return static_cast<float>(std::clamp(left / kFadeSec, 0.0, 1.0));
}

}  // namespace deeplight
