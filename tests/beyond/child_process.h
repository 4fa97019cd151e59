#pragma once
// Forked children for the tests that need a real process to end.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

// Runs `body` in a forked child and returns its exit status (-1 when the
// child did not exit by itself).
inline int InChild(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Runs `prepare` in a forked child, sends the child `signal` once it is
// done, and returns the child's wait status (-1 when it went wrong).
inline int SignalAfter(const std::function<void()>& prepare, int signal) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    prepare();
    if (write(ready[1], "r", 1) != 1) _exit(91);
    for (;;) pause();
  }
  close(ready[1]);
  char byte = 0;
  const bool prepared = child > 0 && read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  if (child < 0) return -1;
  kill(child, prepared ? signal : SIGKILL);
  int status = 0;
  if (waitpid(child, &status, 0) != child || !prepared) return -1;
  return status;
}
