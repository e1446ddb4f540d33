#pragma once
// The 21 artefact letters of the game and their flags "lit1" … "lit21" in
// the preference store (1 = found).
#include <array>

namespace deeplight {

/// Letters in the whole game, numbered 1 … kLetterCount.
constexpr int kLetterCount = 21;

/// The flag key of letter `number`, or nullptr outside 1 … kLetterCount.
inline const char* letterKey(int number) {
    static constexpr std::array<const char*, kLetterCount> kKeys{
        "lit1",  "lit2",  "lit3",  "lit4",  "lit5",  "lit6",  "lit7",  "lit8",  "lit9",  "lit10", "lit11",
        "lit12", "lit13", "lit14", "lit15", "lit16", "lit17", "lit18", "lit19", "lit20", "lit21",
    };
    return number >= 1 && number <= kLetterCount ? kKeys[static_cast<std::size_t>(number - 1)] : nullptr;
}

}  // namespace deeplight
