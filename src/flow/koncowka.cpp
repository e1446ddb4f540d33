/*
 * Plays the ending as one sequence begun in start(). Each wait counts from the end of the step
 * before, so the caption appears at about 3 s, the credits at 6 s, and the loading scene opens at
 * 29 s.
 */
#include "flow/koncowka.h"
#include "platform/ComponentRegistry.h"

#include "platform/RefSwitches.h"
#include "platform/Engine.h"

namespace deeplight {

void koncowka::start() { startSequence(play()); }

Sequence koncowka::play() {
    co_await waitReal(kCaptionDelaySec);
    setActive(napis, true);
    co_await waitReal(kCreditsDelaySec);
    setActive(czarny, true);
    setActive(napisyKoncowe, true);
    co_await waitReal(kCreditsSec);
    engine().scenes().load("preloader_do_menu");
}

void koncowka::describe(TypeBuilder<koncowka>& t) {
    t.field("napis", &koncowka::napis).field("czarny", &koncowka::czarny).field("napisyKoncowe", &koncowka::napisyKoncowe);
}

}  // namespace deeplight
