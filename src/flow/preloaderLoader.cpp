/*
 * Resets the time scale to 1, waits in real time, then loads the scene named in nazwaSceny.
 */
#include "flow/preloaderLoader.h"
#include "platform/ComponentRegistry.h"

#include "platform/Engine.h"

namespace deeplight {

void preloaderLoader::start() {
    engine().clock().setTimeScale(1.0f);
    startSequence(openAfterWait());
}

Sequence preloaderLoader::openAfterWait() {
    co_await waitReal(kWaitSec);
    engine().scenes().load(nazwaSceny);
}

void preloaderLoader::describe(TypeBuilder<preloaderLoader>& t) { t.field("nazwaSceny", &preloaderLoader::nazwaSceny); }

}  // namespace deeplight
