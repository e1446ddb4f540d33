/*
 * Ties the flow component classes to the text names they are registered under. It is one flat list
 * of calls on the registry passed in, and no call uses the result of another. A new flow class
 * needs its header above and its own call below.
 */
#include "flow/FlowTypes.h"

#include "flow/KeyPrompt.h"
#include "flow/LevelComplete.h"
#include "flow/LoadingBar.h"
#include "flow/UIFade.h"
#include "flow/intro.h"
#include "flow/koncowka.h"
#include "flow/kontynuuj.h"
#include "flow/language.h"
#include "flow/level30.h"
#include "flow/level9_activation.h"
#include "flow/levelNapis.h"
#include "flow/linkDiscord.h"
#include "flow/loader_leveli.h"
#include "flow/menu.h"
#include "flow/menuglowne_kontynuuj.h"
#include "flow/menuopcje_wprawo.h"
#include "flow/preloaderLoader.h"
#include "flow/prolog.h"
#include "flow/prologWyjscie.h"
#include "flow/prolog_1.h"
#include "flow/prolog_2.h"
#include "flow/wstepniak.h"
#include "flow/wyjscie.h"
#include "flow/wyjscieZ30levelu.h"
#include "flow/LevelRunTracker.h"
#include "flow/OptionPages.h"
#include "flow/RemapPage.h"
#include "flow/BoundKeyText.h"
#include "platform/ComponentRegistry.h"

namespace deeplight {

// The name is a separate string, so renaming a class in C++ leaves its registered name as it was.
void registerFlowTypes(ComponentRegistry& registry) {
    // Loading scenes, the level exit and the level chain.
    registry.add<loader_leveli>("loader_leveli");
    registry.add<preloaderLoader>("preloaderLoader");
    registry.add<LoadingBar>("LoadingBar");
    registry.add<LevelComplete>("LevelComplete");
    registry.add<KeyPrompt>("KeyPrompt");
    registry.add<wyjscie>("wyjscie");
    registry.add<levelNapis>("levelNapis");
    registry.add<UIFade>("UIFade");
    registry.add<kontynuuj>("kontynuuj");
    // A second, nested UIFade class: the prefix keeps its name apart from the plain "UIFade"
    // registered above. It comes with the header of kontynuuj, the class that encloses it.
    registry.add<kontynuuj::UIFade>("kontynuuj.UIFade");
    registry.add<menuglowne_kontynuuj>("menuglowne_kontynuuj");
    registry.add<wyjscieZ30levelu>("wyjscieZ30levelu");
    // Main menu.
    registry.add<menu>("menu");
    registry.add<language>("language");
    registry.add<linkDiscord>("linkDiscord");
    registry.add<menuopcje_wprawo>("menuopcje_wprawo");
    // Story sequences.
    registry.add<intro>("intro");
    registry.add<wstepniak>("wstepniak");
    registry.add<prolog>("prolog");
    registry.add<prologWyjscie>("prologWyjscie");
    registry.add<prolog_1>("prolog_1");
    registry.add<prolog_2>("prolog_2");
    registry.add<koncowka>("koncowka");
    registry.add<level9_activation>("level9_activation");
    registry.add<level30>("level30");
    // From here on the entries are no longer story sequences. resumeGame, for one, looks at
    // LevelRunTracker's instance to choose the clock's speed.
    registry.add<OptionPages>("OptionPages");
    registry.add<LevelRunTracker>("LevelRunTracker");
    registry.add<RemapPage>("RemapPage");
    registry.add<BoundKeyText>("BoundKeyText");
}

}  // namespace deeplight
