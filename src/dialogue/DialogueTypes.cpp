/*
 * Binds the dialogue component classes to the string names under which the component registry
 * knows them. The level scripts are expanded at compile time from kConversationLevels, while the
 * other types are listed by hand.
 */
#include "dialogue/DialogueTypes.h"

#include "dialogue/DialogueChoice.h"
#include "dialogue/DialoguePresenter.h"
#include "dialogue/DismissOnAdvance.h"
#include "dialogue/LocalizedText.h"
#include "dialogue/TestMessage_Selection_LEV.h"
#include "dialogue/chmurka1.h"
#include "dialogue/level100.h"
#include "dialogue/obiekt_zagadka.h"
#include "dialogue/papier.h"
#include "dialogue/pokazDialog.h"
#include "dialogue/prolog_dialog.h"
#include "dialogue/pytajnik.h"
#include "dialogue/textAnimacja.h"
#include "platform/ComponentRegistry.h"

namespace deeplight {

namespace {

// The name is built from the number, so Level 5 registers as "TestMessage_Selection_LEV5".
template <int Level>
void addLevelScript(ComponentRegistry& registry) {
    registry.add<TestMessage_Selection_LEV<Level>>("TestMessage_Selection_LEV" + std::to_string(Level));
}

// The fold makes one call per table index, in table order: I = 0 gives level 1 and I = 5 gives
// level 7.
template <std::size_t... I>
void addLevelScripts(ComponentRegistry& registry, std::index_sequence<I...>) {
    (addLevelScript<kConversationLevels[I]>(registry), ...);
}

}  // namespace

void registerDialogueTypes(ComponentRegistry& registry) {
    // The dialogue box and the conversations.
    registry.add<DialoguePresenter>("DialoguePresenter");
    registry.add<DialogueChoice>("DialogueChoice");
    registry.add<TestMessage_Selection>("TestMessage_Selection");
    // A level added to the table is picked up here, but it also needs an explicit instantiation in
    // TestMessage_Selection.cpp, where its describe() is defined.
    addLevelScripts(registry, std::make_index_sequence<std::size(kConversationLevels)>{});
    // Terminals, notes, hints, bubbles and captions.
    registry.add<pokazDialog>("pokazDialog");
    registry.add<papier>("papier");
    registry.add<pytajnik>("pytajnik");
    registry.add<obiekt_zagadka>("obiekt_zagadka");
    registry.add<chmurka1>("chmurka1");
    registry.add<prolog_dialog>("prolog_dialog");
    registry.add<textAnimacja>("textAnimacja");
    registry.add<LocalizedText>("LocalizedText");
    registry.add<DismissOnAdvance>("DismissOnAdvance");
    // The final level.
    registry.add<level100>("level100");
}

}  // namespace deeplight
