#pragma once
// The texts that game components write themselves, per language number
// (1 English, 2 Polish, 3 Russian, 4 Portuguese, 5 French, 6 Italian,
// 7 Chinese, 8 Japanese, 9 Korean). Texts the scenes show as they stand live
// in content/locale/ (one PO file per language).
#include <string_view>

namespace deeplight {

/// Number of languages; "language" holds 1 … kLanguageCount.
constexpr int kLanguageCount = 9;
/// The language number whose option labels are Chinese.
constexpr int kChineseLanguage = 7;

/// Whether `language` names one of the nine languages.
constexpr bool isLanguageNumber(int language) { return language >= 1 && language <= kLanguageCount; }

/// The level caption's prefix ("Level ", "Poziom " …), or empty for a value
/// outside 1 … 9 (the caption then keeps its scene text).
std::string_view levelCaptionPrefix(int language);

/// The label of an on/off option: "开"/"关" in Chinese, "ON"/"OFF" otherwise.
std::string_view optionLabel(bool on, int language);

}  // namespace deeplight
