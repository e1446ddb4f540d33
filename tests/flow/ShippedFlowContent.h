#pragma once
// The flow tests over the shipped content: the game's fixture with the
// classes of the heroine, the flow, the levels and their fittings, and the
// texts (content/locale/*.po) that the scenes' language groups show.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "dialogue/DialogueTypes.h"
#include "dialogue/Translations.h"
#include "dialogue/textAnimacja.h"
#include "enemies/EnemyTypes.h"
#include "flow/FlowTypes.h"
#include "flow/LevelTypes.h"
#include "flow/language.h"
#include "mechanics/MechanicsTypes.h"
#include "platform/Scene.h"
#include "platform/ui/UIText.h"
#include "player/PlayerTypes.h"
#include "support/ShippedContent.h"
#include "water/WaterTypes.h"

namespace deeplight::test {

inline void registerShippedFlowTypes(ComponentRegistry& registry) {
    registerPlayerTypes(registry);
    registerFlowTypes(registry);
    registerLevelTypes(registry);
    registerMechanicsTypes(registry);
    registerDialogueTypes(registry);
    registerEnemyTypes(registry);  // the levels place crawlers and drones
    registerWaterTypes(registry);  // and pools, drawn with water bodies
}

/// Every component of class C (or derived from it) in the scene, in the scene's order.
template <class C>
std::vector<C*> componentsOf(const Scene& scene) {
    std::vector<C*> found;
    for (Component* c : scene.components()) {
        if (auto* t = dynamic_cast<C*>(c)) found.push_back(t);
    }
    return found;
}

/// The game over the shipped content with every class the scenes and levels use.
class ShippedFlowFixture : public ShippedContentFixture {
protected:
    ShippedFlowFixture() : ShippedContentFixture(registerShippedFlowTypes) {}
};

using TextRow = std::vector<std::string>;

/// Every row of the named tables, each the nine languages of one text. The
/// tables' texts live in the PO files (content/locale/) under the ids
/// "<table>/<key>": "texts/flow.json" names the table "flow".
inline std::vector<TextRow> textTableRows(std::initializer_list<const char*> tables) {
    static const Translations all = Translations::read(kShippedContent + "/locale");
    std::vector<TextRow> rows;
    for (const char* table : tables) {
        const std::string prefix = std::filesystem::path(table).stem().string() + "/";
        for (const auto& [id, english] : all.language(1).entries()) {
            if (id.rfind(prefix, 0) != 0) continue;
            TextRow row;
            for (int language = 1; language <= Translations::kLanguages; ++language) {
                row.emplace_back(all.text(language, id));
            }
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

/// What a language group shows in each of the nine languages, in the tables'
/// order; "(missing)" for a variant without a text.
inline TextRow variantTexts(const language& group) {
    TextRow texts;
    for (const ObjectRef* v : {&group.langen, &group.langpl, &group.langRU, &group.langPOR, &group.langFR,
                               &group.langIT, &group.langCHN, &group.langJP, &group.langKOR}) {
        const UIText* t = v->get() ? v->get()->getComponentInChildren<UIText>(true) : nullptr;
        // A typed caption holds its text in the typewriter while it types.
        const textAnimacja* typed = t ? t->object().getComponent<textAnimacja>() : nullptr;
        texts.push_back(!t ? "(missing)" : typed && !typed->story.empty() ? typed->story : t->text);
    }
    return texts;
}

}  // namespace deeplight::test
