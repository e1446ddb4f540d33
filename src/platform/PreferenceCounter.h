#pragma once
// The statistic counter step that every counter of the game shares.
#include <string_view>

namespace deeplight {

/// Reads the key, writes the value plus one, flushes, and returns the value
/// read back (callers keep it in their `bakterie_licz`). There is no upper
/// bound. Written against any store with getInt/setInt/flush so that tests can
/// record the exact order of writes and flushes.
template <class Store>
int incrementCounter(Store& store, std::string_view key) {
    const int before = store.getInt(key);
    store.setInt(key, before + 1);
    store.flush();
    return store.getInt(key);
}

}  // namespace deeplight
