#include "flow/loader_leveli.h"

#include "flow/SavedProgress.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"

namespace deeplight {

void loader_leveli::start() {
    startSequence(openAfterWait());
    // The name is settled in this same call, before the wait can end, so the
    // sequence always opens the chosen scene.
    if (auto scene = levelSceneName(engine().prefs().getInt("lewel"))) nazwaSceny = *scene;
}

Sequence loader_leveli::openAfterWait() {
    co_await waitReal(kWaitSec);
    engine().scenes().load(nazwaSceny);
}

void loader_leveli::describe(TypeBuilder<loader_leveli>& t) { t.field("nazwaSceny", &loader_leveli::nazwaSceny); }

}  // namespace deeplight
