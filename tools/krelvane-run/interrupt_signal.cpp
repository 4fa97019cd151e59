#include "interrupt_signal.h"

#include <csignal>

namespace krelvane::runner {

namespace {

volatile std::sig_atomic_t interruptSeen = 0;

// A second SIGINT ends the runner at once, the ordinary way, should it be
// stuck outside evaluation (writing to a full pipe, say).
void NoteInterrupt(int signal) {
  if (interruptSeen) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  interruptSeen = 1;
}

}  // namespace

void InstallInterruptHandler() {
  struct sigaction action = {};
  action.sa_handler = NoteInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
}

bool InterruptRequested() { return interruptSeen != 0; }

}  // namespace krelvane::runner
