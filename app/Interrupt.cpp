/*
 * Records SIGINT or SIGTERM in one flag that ordinary code polls.
 */
#include "app/Interrupt.h"

#include <csignal>

namespace app {
namespace {

// A sig_atomic_t is written whole, so a handler may set it.
volatile std::sig_atomic_t caught = 0;

void OnSignal(int signal) { caught = signal; }

}  // namespace

void InstallInterruptHandlers() {
    struct sigaction action {};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int InterruptSignal() { return caught; }

void ClearInterrupt() { caught = 0; }

}  // namespace app
