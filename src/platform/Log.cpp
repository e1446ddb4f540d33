/*
 * Stamps lines with the game time for stderr and keeps the newest 256 in memory, where contains()
 * searches them.
 */
#include "platform/Log.h"

#include <cstdio>

namespace deeplight {

void Log::write(std::string_view text) {
    const double t = timeSource_ ? timeSource_() : 0.0;
    if (echo_) std::fprintf(stderr, "[%9.3f] %.*s\n", t, static_cast<int>(text.size()), text.data());
    // Neither trimming nor clear() lowers this count, unlike the size of recent_.
    ++written_;
    recent_.emplace_back(text);
    if (recent_.size() > kKeptLines) recent_.pop_front();
}

bool Log::contains(std::string_view fragment) const {
    for (const std::string& line : recent_) {
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace deeplight
