// The runner under SIGINT: the endless form ends with the "Interrupted"
// error line on standard output and the exit status of an error line.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/support/temp_dir.h"
#include "tests/support/prerequisite.h"

namespace {

TEST(RunnerInterruptTest, SigintStopsTheRunWithTheErrorLineAndStatusOne) {
  const std::string runner = std::string(KRELVANE_BINARY_DIR) + "/krelvane-run";
  SKIP_OR_FAIL_UNLESS(access(runner.c_str(), X_OK) == 0) << "no runner at " << runner;
  TempDir dir;
  const std::string program = dir.Write("spin.lsp", "(PRINC \"go\")\n(LOOP (SETQ I 1))\n(PRINC \"after\")\n");
  const std::string second = dir.Write("second.lsp", "(PRINC \"second\")\n");
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execl(runner.c_str(), runner.c_str(), program.c_str(), second.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  // Waits until the program has started (its first output), so the signal
  // reaches the running loop and not the start-up.
  std::string text;
  char buffer[256];
  while (text.find("go") == std::string::npos) {
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  kill(child, SIGINT);
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(text.find("Error 21: Interrupted"), std::string::npos) << text;
  EXPECT_EQ(text.find("after"), std::string::npos) << text;
  EXPECT_EQ(text.find("second"), std::string::npos) << text;
}

}  // namespace
