#include "flow/FlowTypes.h"

#include "flow/koncowka.h"
#include "flow/language.h"
#include "flow/level30.h"
#include "flow/level9_activation.h"
#include "flow/loader_leveli.h"
#include "flow/menuglowne_kontynuuj.h"
#include "flow/menuopcje_wprawo.h"
#include "flow/preloaderLoader.h"
#include "flow/prolog_1.h"
#include "flow/prolog_2.h"
#include "flow/wyjscieZ30levelu.h"
#include "platform/ComponentRegistry.h"

namespace deeplight {

void registerFlowTypes(ComponentRegistry& registry) {
    // Loading scenes and the level chain.
    registry.add<loader_leveli>("loader_leveli");
    registry.add<preloaderLoader>("preloaderLoader");
    registry.add<menuglowne_kontynuuj>("menuglowne_kontynuuj");
    registry.add<wyjscieZ30levelu>("wyjscieZ30levelu");
    // Main menu.
    registry.add<language>("language");
    registry.add<menuopcje_wprawo>("menuopcje_wprawo");
    // Story sequences.
    registry.add<prolog_1>("prolog_1");
    registry.add<prolog_2>("prolog_2");
    registry.add<koncowka>("koncowka");
    registry.add<level9_activation>("level9_activation");
    registry.add<level30>("level30");
}

}  // namespace deeplight
