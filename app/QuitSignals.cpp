#include "app/QuitSignals.h"

#include <csignal>

namespace app {

namespace {
volatile std::sig_atomic_t signalled = 0;

void OnQuitSignal(int) {
    signalled = 1;
}
}  // namespace

void CatchQuitSignals() {
    // Installed before the window's library starts, which then leaves these signals to us.
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool QuitSignalled() {
    return signalled != 0;
}

}  // namespace app
