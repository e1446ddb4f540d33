/*
 * Picks built-in texts by language number.
 */
#include "flow/Localization.h"

#include <array>

namespace deeplight {

std::string_view levelCaptionPrefix(int language) {
    static constexpr std::array<std::string_view, kLanguageCount> kPrefixes{
        "Level ", "Poziom ", "Уровень ", "Nível ", "Niveau ", "Livello ", "关卡 ", "レベル ", "레벨 ",
    };
    // Numbers start at 1 and the array at 0, so language 2 reads entry 1. The check comes first
    // and prevents an index outside the array.
    return isLanguageNumber(language) ? kPrefixes[language - 1] : std::string_view();
}

std::string_view optionLabel(bool on, int language) {
    if (language == kChineseLanguage) return on ? "开" : "关";
    return on ? "ON" : "OFF";
}

}  // namespace deeplight
