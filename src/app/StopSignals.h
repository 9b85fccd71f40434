#pragma once
// Turns an interrupt or a termination (Ctrl-C, a desktop's logout, `kill`) into the game's own
// quit while it lives, so that a run ends between frames with its settings written, as the exit
// button ends it. A second signal finds the system's handler back in place and ends the game at
// once, should the first not be heard.

#include <csignal>

class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // A signal has come since the handlers were installed.
    static bool requested();
    // The signal that came, 0 while none has.
    static int received();

private:
    struct sigaction savedInt_ {};
    struct sigaction savedTerm_ {};
};
