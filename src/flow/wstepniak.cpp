/*
 * Plays the foreword as one sequence started with the scene, while frame() watches for Space
 * separately. Both ways end in switching `fade` on: after 13.5 seconds (2.5 + 3 + 4 + 4) or at the
 * key press.
 */
#include "flow/wstepniak.h"
#include "platform/ComponentRegistry.h"

#include "platform/RefSwitches.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"

namespace deeplight {

void wstepniak::start() { startSequence(slides()); }

void wstepniak::frame() {
    if (engine().input().getKeyDown(KeyCode::Space)) setActive(fade, true);
}

Sequence wstepniak::slides() {
    co_await waitReal(kSlide1Sec);
    setActive(wst1, false);
    setActive(wst2, true);
    co_await waitReal(kSlide2Sec);
    setActive(wst2, false);
    setActive(wst3, true);
    co_await waitReal(kSlide3Sec);
    setActive(wst3, false);
    setActive(wst4, true);
    co_await waitReal(kSlide4Sec);
    // The fourth slide is left on, so the fade has a picture to cover.
    setActive(fade, true);
}

void wstepniak::describe(TypeBuilder<wstepniak>& t) {
    t.field("wst1", &wstepniak::wst1)
        .field("wst2", &wstepniak::wst2)
        .field("wst3", &wstepniak::wst3)
        .field("wst4", &wstepniak::wst4)
        .field("fade", &wstepniak::fade);
}

}  // namespace deeplight
