#pragma once
// The 21 artefact letters of the game and their flags "lit1" … "lit21" in
// the preference store (1 = found).
#include <cstddef>

#include "platform/PreferenceKeys.h"

namespace deeplight {

/// Letters in the whole game, numbered 1 … kLetterCount.
constexpr int kLetterCount = prefkeys::kLetterCount;

/// The flag key of letter `number` (a literal, so it ends in a zero byte), or
/// nullptr outside 1 … kLetterCount.
inline const char* letterKey(int number) {
    return number >= 1 && number <= kLetterCount ? prefkeys::kLetterFlags[static_cast<std::size_t>(number - 1)].data()
                                                 : nullptr;
}

}  // namespace deeplight
