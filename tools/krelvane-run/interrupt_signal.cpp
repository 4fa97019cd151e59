#include "interrupt_signal.h"

#include <csignal>

namespace krelvane::runner {

namespace {

volatile std::sig_atomic_t interruptSeen = 0;

void NoteInterrupt(int) { interruptSeen = 1; }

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
