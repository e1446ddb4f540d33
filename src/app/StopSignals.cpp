/*
 * A handler stores the signal number in one global flag, which the other methods read or reset.
 */
#include "app/StopSignals.h"

#include <initializer_list>

#include <signal.h>

namespace deeplight {
namespace {

volatile std::sig_atomic_t gStopSignal = 0;

// A second signal overwrites the first, so the latest one is reported.
extern "C" void noteStopSignal(int number) { gStopSignal = number; }

}  // namespace

void StopSignals::install() {
    struct sigaction action {};
    action.sa_handler = noteStopSignal;
    sigemptyset(&action.sa_mask);
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) sigaction(number, &action, nullptr);
}

bool StopSignals::requested() { return gStopSignal != 0; }

int StopSignals::signalNumber() { return gStopSignal; }

void StopSignals::clear() { gStopSignal = 0; }

}  // namespace deeplight
