// krelvane-run driven as a program: arguments, standard input, exit status,
// the error file beside the executable.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/support/read_file.h"

namespace krelvane {
namespace {

namespace fs = std::filesystem;

struct Completed {
  std::string out;
  std::string err;
  int status = -1;
};

// Reads to the end, or until at least `limit` bytes have come.
std::string ReadFd(int fd, std::size_t limit = std::string::npos) {
  std::string text;
  char buffer[4096];
  while (text.size() < limit) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      return text;
    }
  }
  return text;
}

// Runs program with args, feeding input on standard input. Standard error goes
// to a file so that neither pipe can block the child. With `keep`, standard
// output is closed once that many bytes have been read, as `| head -c` would.
Completed RunProgram(const fs::path& program, const std::vector<std::string>& args,
                     const std::string& input = "", std::size_t keep = std::string::npos) {
  int in_pipe[2], out_pipe[2];
  EXPECT_EQ(pipe(in_pipe), 0);
  EXPECT_EQ(pipe(out_pipe), 0);
  FILE* err_file = std::tmpfile();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in_pipe[0], STDIN_FILENO);
    dup2(out_pipe[1], STDOUT_FILENO);
    dup2(fileno(err_file), STDERR_FILENO);
    close(in_pipe[1]);
    close(out_pipe[0]);
    std::signal(SIGPIPE, SIG_DFL);  // as a shell starts it
    std::vector<std::string> storage = {program.string()};
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : storage) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(in_pipe[0]);
  close(out_pipe[1]);
  // The inputs here are small: they fit in the pipe before the child reads.
  if (!input.empty()) {
    EXPECT_EQ(write(in_pipe[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
  }
  close(in_pipe[1]);
  Completed done;
  done.out = ReadFd(out_pipe[0], keep);
  close(out_pipe[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  done.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::rewind(err_file);
  done.err = ReadFd(fileno(err_file));
  std::fclose(err_file);
  return done;
}

const fs::path kRunner = KRELVANE_RUNNER;

TEST(Runner, StandardInputAsOneSelection) {
  Completed done = RunProgram(kRunner, {"-"}, "(+ 1 2)");
  EXPECT_EQ(done.out, "3\r\n");
  EXPECT_EQ(done.status, 0);
  EXPECT_EQ(done.err, "");
}

TEST(Runner, FilesRunInOrderInOneInterpreter) {
  TempDir dir;
  fs::path first = dir.Write("first.lsp", "(SETQ A 5)\n(DEFUN TWICE (X) (* 2 X))\n");
  fs::path second = dir.Write("second.lsp", "(TWICE A)");
  Completed done = RunProgram(kRunner, {first.string(), "-", second.string()}, "(SETQ A (+ A 1))");
  EXPECT_EQ(done.out, "5\r\nTWICE\r\n6\r\n12\r\n");
  EXPECT_EQ(done.status, 0);
}

TEST(Runner, ErrorLineGivesStatusOneAndLaterFilesStillRun) {
  TempDir dir;
  fs::path failing = dir.Write("failing.lsp", "(SETQ A 1) (UNBOUND) (SETQ A 2)");
  fs::path after = dir.Write("after.lsp", "A");
  Completed done = RunProgram(kRunner, {failing.string(), after.string()});
  EXPECT_EQ(done.status, 1);
  ASSERT_GE(done.out.size(), 3u);
  EXPECT_EQ(done.out.substr(0, 3), "1\r\n");
  EXPECT_NE(done.out.find("\r\nError 4: "), std::string::npos);
  EXPECT_EQ(done.out.substr(done.out.size() - 3), "1\r\n");
}

TEST(Runner, UnreadableFileStopsEverythingWithStatusTwo) {
  TempDir dir;
  fs::path good = dir.Write("good.lsp", "(PRINC \"ran\")");
  const std::string missing = (dir.path() / "missing.lsp").string();
  struct Case {
    std::vector<std::string> args;
    std::string named;
  } cases[] = {
      {{good.string(), missing}, missing},
      {{dir.path().string()}, dir.path().string()},
  };
  for (const Case& c : cases) {
    Completed done = RunProgram(kRunner, c.args);
    EXPECT_EQ(done.status, 2) << c.named;
    EXPECT_EQ(done.out, "") << c.named;
    EXPECT_NE(done.err.find(c.named), std::string::npos) << done.err;
  }
}

// Output far beyond what a pipe holds, to a reader that leaves after the
// first bytes: the runner stops with the message and status 2, not SIGPIPE.
TEST(Runner, ClosedStandardOutputGivesStatusTwo) {
  const std::string program =
      "(SETQ I 0) (LOOP (PRINC \"0123456789\") (SETQ I (+ I 1)) (UNTIL (= I 1000000) DONE))";
  Completed done = RunProgram(kRunner, {"-"}, program, 1);
  EXPECT_EQ(done.status, 2);
  EXPECT_EQ(done.err, "krelvane-run: cannot write standard output\n");
}

TEST(Runner, NoArgumentsIsAUsageError) {
  Completed done = RunProgram(kRunner, {});
  EXPECT_EQ(done.status, 2);
  EXPECT_NE(done.err.find("usage"), std::string::npos);
}

TEST(Runner, FindsErrorListInItsOwnDirectory) {
  TempDir dir;
  const fs::path copy = dir.path() / "krelvane-run";
  fs::copy_file(kRunner, copy);
  fs::permissions(copy, fs::perms::owner_all);
  Completed without = RunProgram(copy, {"-"}, "(CONS 1)");
  EXPECT_EQ(without.out, "Error 5:  \r\n");
  EXPECT_EQ(without.status, 1);
  dir.Write("error.lst", "1\n2\n3\n4\nfive is the count\n");
  Completed with = RunProgram(copy, {"-"}, "(CONS 1)");
  EXPECT_EQ(with.out, "Error 5: five is the count\r\n");
}

// Runs the runner on source with standard output and error in the files out
// and err, under a soft limit of one resource (setrlimit); the wait status.
int RunUnderLimit(int resource, rlim_t soft, const fs::path& source, const fs::path& out, const fs::path& err) {
  pid_t pid = fork();
  if (pid == 0) {
    int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(outFd, STDOUT_FILENO);
    dup2(errFd, STDERR_FILENO);
    struct rlimit limit;
    getrlimit(resource, &limit);
    limit.rlim_cur = soft;
    setrlimit(resource, &limit);
    execl(kRunner.c_str(), kRunner.c_str(), source.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// Standard output into a file under a file-size limit (ulimit -f): the write
// that meets the limit fails, and the runner says so instead of being killed.
TEST(Runner, AFileSizeLimitOnStandardOutputIsAWriteFailure) {
  TempDir dir;
  std::string program;
  for (int i = 0; i < 3000; ++i) program += "1\n";  // "1\r\n" each: 9000 bytes
  fs::path source = dir.Write("many.lsp", program);
  fs::path out = dir.path() / "out.txt";
  fs::path err = dir.path() / "err.txt";
  const int status = RunUnderLimit(RLIMIT_FSIZE, 4096, source, out, err);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(fs::file_size(out), 4096u);
  const std::string message = ReadFile(err);
  EXPECT_NE(message.find("cannot write standard output"), std::string::npos) << message;
}

#if !defined(KRELVANE_SANITIZE)  // the sanitizers reserve far more address space than any of these
// Under a limit of the address space (ulimit -v) the runner starts and meets
// error 20 when its cells run out, whatever the limit: it is never killed,
// and a limit too tight to start with is said.
TEST(Runner, ALimitOfTheAddressSpaceIsErrorTwentyNotACrash) {
  TempDir dir;
  fs::path source = dir.Write("fill.lsp", "(SETQ L NIL)\n(LOOP (SETQ L (CONS 1 L)))\n");
  struct Case {
    std::size_t megabytes;
    int status;
    const char* out;  // what the output ends with
  } cases[] = {
      {40, 1, "NIL\r\nError 20: Cell memory exhausted\r\n"},
      {64, 1, "NIL\r\nError 20: Cell memory exhausted\r\n"},
      {200, 1, "NIL\r\nError 20: Cell memory exhausted\r\n"},
      {12, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.megabytes) + " MB");
    fs::path out = dir.path() / "out.txt";
    fs::path err = dir.path() / "err.txt";
    const int status = RunUnderLimit(RLIMIT_AS, c.megabytes << 20, source, out, err);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << ReadFile(err);
    EXPECT_EQ(WEXITSTATUS(status), c.status) << ReadFile(err);
    const std::string text = ReadFile(out);
    EXPECT_TRUE(text.ends_with(c.out)) << text.substr(text.size() > 200 ? text.size() - 200 : 0);
    if (c.status == 2) {
      EXPECT_NE(ReadFile(err).find("krelvane: cannot"), std::string::npos) << ReadFile(err);
    }
  }
}
#endif

}  // namespace
}  // namespace krelvane
