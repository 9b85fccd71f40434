#include "app/StopSignals.h"

namespace {

// A signal handler can only reach state of its own: the signal's number is all it touches.
volatile std::sig_atomic_t stopSignal = 0;

void onStop(int signal) {
    stopSignal = signal;
}

}  // namespace

StopSignals::StopSignals() {
    stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = int(SA_RESETHAND);
    sigaction(SIGINT, &action, &savedInt_);
    sigaction(SIGTERM, &action, &savedTerm_);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &savedInt_, nullptr);
    sigaction(SIGTERM, &savedTerm_, nullptr);
}

bool StopSignals::requested() {
    return stopSignal != 0;
}

int StopSignals::received() {
    return stopSignal;
}
