/*
 * Fills an image in proportion to the real time since start(), so a changed game speed does not
 * alter the bar's pace.
 */
#include "flow/LoadingBar.h"
#include "platform/ComponentRegistry.h"

#include "platform/Engine.h"
#include "platform/ui/UIImage.h"

namespace deeplight {

void LoadingBar::start() {
    if (!bar.get()) bar = object().getComponent<UIImage>();
    startedAt_ = engine().clock().realTime();
    if (UIImage* image = bar.get()) image->setFillAmount(0.0f);
}

// With 4 seconds to fill, 1 second gives 0.25. A duration of 0 or less shows a full bar and avoids
// the division.
void LoadingBar::frame() {
    UIImage* image = bar.get();
    if (!image) return;
    const double elapsed = engine().clock().realTime() - startedAt_;
    // setFillAmount clamps, so a bar left on screen past its time stays full.
    image->setFillAmount(durationSec > 0.0f ? static_cast<float>(elapsed / durationSec) : 1.0f);
}

void LoadingBar::describe(TypeBuilder<LoadingBar>& t) {
    t.field("bar", &LoadingBar::bar).field("durationSec", &LoadingBar::durationSec);
}

}  // namespace deeplight
