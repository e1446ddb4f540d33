#pragma once
// The statistic counter step that every counter of the game shares.
#include <climits>
#include <string_view>

namespace deeplight {

/// Reads the key, writes the value plus one, flushes, and returns the value
/// read back (callers keep it in their `bakterie_licz`). A counter that has
/// reached the largest int stays there rather than wrapping to a negative
/// count (a file edited by hand can hold it). Written against any store with getInt/setInt/flush so that tests can
/// record the exact order of writes and flushes.
template <class Store>
int incrementCounter(Store& store, std::string_view key) {
    const int before = store.getInt(key);
    store.setInt(key, before == INT_MAX ? INT_MAX : before + 1);
    store.flush();
    return store.getInt(key);
}

}  // namespace deeplight
