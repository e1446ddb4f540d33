#include "flow/loader_leveli.h"
#include "platform/ComponentRegistry.h"

#include "flow/SavedProgress.h"
#include "platform/Engine.h"
#include "platform/PreferenceKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/system/SystemServices.h"

namespace deeplight {

void loader_leveli::start() {
    startSequence(openAfterWait());
    // The name is settled in this same call, before the wait can end, so the
    // sequence always opens the chosen scene.
    const int level = engine().prefs().getInt(prefkeys::kLevel);
    const auto scene = levelSceneName(level);
    if (!scene) return;
    // A level this build does not ship (the chain is longer than the levels
    // made so far) would leave the player on the loading screen for good.
    if (!engine().scenes().hasScene(*scene)) {
        engine().log().write("loader_leveli: there is no scene '" + *scene + "' for level " + std::to_string(level) +
                             "; opening '" + nazwaSceny + "'");
        return;
    }
    nazwaSceny = *scene;
    // Four seconds of loading screen: time enough to decode the level's pictures.
    engine().system().preparePictures(nazwaSceny);
}

Sequence loader_leveli::openAfterWait() {
    co_await waitReal(kWaitSec);
    engine().scenes().load(nazwaSceny);
}

void loader_leveli::describe(TypeBuilder<loader_leveli>& t) { t.field("nazwaSceny", &loader_leveli::nazwaSceny); }

}  // namespace deeplight
