#pragma once
// The debug log: one line per call, on stderr, with the game time in front.
// Lines are informative only; tests read the recent ones back.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace deeplight {

class Log {
public:
    static constexpr std::size_t kKeptLines = 256;

    /// Writes a line. `gameTimeSec` prefixes it.
    void write(std::string_view text);
    /// Lines written so far, oldest first (at most kKeptLines).
    const std::deque<std::string>& recent() const { return recent_; }
    bool contains(std::string_view fragment) const;
    /// Lines written since the start (tools tell a frame that had something
    /// to report from steady play by it).
    std::uint64_t linesWritten() const { return written_; }
    void clear() { recent_.clear(); }
    /// Whether lines also go to stderr (tests keep it quiet).
    void setEcho(bool on) { echo_ = on; }
    void setTimeSource(std::function<double()> source) { timeSource_ = std::move(source); }
    /// Hands each line it is given to write(), for services that report through
    /// a callback. The log must outlive it.
    std::function<void(const std::string&)> sink() {
        return [this](const std::string& line) { write(line); };
    }

private:
    std::deque<std::string> recent_;
    std::uint64_t written_ = 0;
    std::function<double()> timeSource_;
    bool echo_ = true;
};

}  // namespace deeplight
