#pragma once
// SIGTERM, SIGINT and SIGHUP end the game in order: the handler only notes the
// signal (nothing else is safe inside one), the frame loop sees it and leaves,
// and the run finishes as after Quit: the replay closed, the preferences saved.
#include <csignal>

namespace deeplight {

class StopSignals {
public:
    StopSignals() = delete;

    /// Routes the three signals to the note-taking handler (SDL's own is not installed then).
    static void install();
    /// Whether one of them has arrived since install() or clear().
    static bool requested();
    /// The signal that arrived, 0 if none.
    static int signalNumber();
    /// Forgets a signal that arrived (tests).
    static void clear();
};

}  // namespace deeplight
