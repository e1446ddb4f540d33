/*
 * On each enable, looks up the message id in the stored language's catalog and writes the result
 * into the UIText on the same object.
 */
#include "dialogue/LocalizedText.h"
#include "platform/ComponentRegistry.h"

#include "dialogue/Translations.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/UIText.h"

namespace deeplight {

void LocalizedText::onEnable() {
    UIText* element = object().getComponent<UIText>();
    const std::string& content = engine().config().contentDir;
    if (!element || content.empty()) return;
    // The view points into the cached catalog, so the text is copied into a string before it is
    // handed on.
    const std::string_view text = Translations::forContent(content).text(engine().prefs().getInt("language"), message);
    if (!text.empty()) element->setText(std::string(text));
}

void LocalizedText::describe(TypeBuilder<LocalizedText>& t) { t.field("message", &LocalizedText::message); }

}  // namespace deeplight
