#pragma once
// SIGINT (Ctrl+C at the terminal) stops the running form with the
// "Interrupted" error instead of killing the runner, so the error line is
// printed and the exit status says an error happened. The handler only sets
// a flag; the interpreter looks at it between evaluations. A second SIGINT
// ends the runner at once.
namespace krelvane::runner {

void InstallInterruptHandler();
// True once SIGINT arrived (and from then on).
bool InterruptRequested();

}  // namespace krelvane::runner
