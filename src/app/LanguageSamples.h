#pragma once
// One line in each of the game's nine languages, with the letters that
// trouble fonts most (Polish and French marks, Cyrillic, the three CJK
// scripts). The demo scene shows them; the front end's tests draw them.
#include <array>
#include <string_view>

namespace deeplight {

/// The line of language number i + 1 (1 English ... 9 Korean).
inline constexpr std::array<std::string_view, 9> kLanguageSamples{
    "English: Find your mother in the deep.",
    "Polski: Znajdź matkę w głębinach — żółw, łąka, ćma, źdźbło.",
    "Русский: Найди мать в глубине. Съешь ещё этих мягких булок.",
    "Português: Encontre a mãe nas profundezas: coração, pêssego.",
    "Français : Retrouve ta mère dans l'abîme — cœur, garçon, « Noël ».",
    "Italiano: Trova tua madre nelle profondità: perché, città, più.",
    "中文：在深处寻找你的母亲。电池、门、开关。",
    "日本語：深みで母を探して。バッテリー、扉、スイッチ。",
    "한국어: 깊은 곳에서 어머니를 찾아라. 배터리, 문, 스위치.",
};

}  // namespace deeplight
