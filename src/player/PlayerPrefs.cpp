/*
 * Adds one to a stored integer, flushes the store and returns the value read back.
 */
#include "player/PlayerPrefs.h"

#include "platform/PreferenceStore.h"

namespace deeplight {

int raiseCounter(PreferenceStore& prefs, std::string_view key) {
    prefs.setInt(key, prefs.getInt(key) + 1);
    prefs.flush();
    return prefs.getInt(key);
}

}  // namespace deeplight
