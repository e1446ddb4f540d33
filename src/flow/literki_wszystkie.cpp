/*
 * Lights the icon of each letter whose stored value is 1. A table of member pointers ties letter
 * numbers to fields, and the lookup, the lighting pass and the field registration all go through
 * it.
 */
#include "flow/literki_wszystkie.h"
#include "platform/ComponentRegistry.h"

#include <array>
#include <string>

#include "flow/LetterKeys.h"
#include "platform/RefSwitches.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"

namespace deeplight {

namespace {
using Icon = ObjectRef literki_wszystkie::*;
// Entry n - 1 belongs to letter n, so letter 3 is entry 2. Fewer entries than kLetterCount would
// still compile and leave null member pointers at the end.
constexpr std::array<Icon, kLetterCount> kIcons{
    &literki_wszystkie::lit1,  &literki_wszystkie::lit2,  &literki_wszystkie::lit3,  &literki_wszystkie::lit4,
    &literki_wszystkie::lit5,  &literki_wszystkie::lit6,  &literki_wszystkie::lit7,  &literki_wszystkie::lit8,
    &literki_wszystkie::lit9,  &literki_wszystkie::lit10, &literki_wszystkie::lit11, &literki_wszystkie::lit12,
    &literki_wszystkie::lit13, &literki_wszystkie::lit14, &literki_wszystkie::lit15, &literki_wszystkie::lit16,
    &literki_wszystkie::lit17, &literki_wszystkie::lit18, &literki_wszystkie::lit19, &literki_wszystkie::lit20,
    &literki_wszystkie::lit21,
};
}  // namespace

ObjectRef* literki_wszystkie::icon(int number) {
    // Must come before the subtraction: number 0 would otherwise turn into a huge unsigned index.
    if (!letterKey(number)) return nullptr;
    return &(this->*kIcons[static_cast<std::size_t>(number - 1)]);
}

void literki_wszystkie::lightFound() {
    const PreferenceStore& prefs = engine().prefs();
    for (int n = 1; n <= kLetterCount; ++n) {
        if (prefs.getInt(letterKey(n)) == 1) setActive(*icon(n), true);
    }
}

void literki_wszystkie::describe(TypeBuilder<literki_wszystkie>& t) {
    for (int n = 1; n <= kLetterCount; ++n) t.field(letterKey(n), kIcons[static_cast<std::size_t>(n - 1)]);
}

}  // namespace deeplight
