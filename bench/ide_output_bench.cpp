// Output at speed: a run that prints 100,000 lines (PRINC text and values)
// takes at most twice as long in the environment, output window and screen
// included, as the same run writing to a file the way krelvane-run does.
//
// BM_OutputWindowVersusFile drives the application through the memory driver
// (with a real clock, so the screen refresh runs at its real rate) and reports
// `env_over_file`, the ratio of the two times; BM_OutputWindowInTmux does the
// same with the real binary in tmux against the real runner.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ide/ide_application.h"
#include "ide/program_dir.h"
#include "ide/shell_windows.h"
#include "interp/interpreter.h"
#include "interp/output_sink.h"
#include "run/run_selection.h"
#include "tests/ide/temp_dir.h"
#include "tests/ide/tmux_session.h"
#include "tv/driver/memory_terminal.h"
#include "tv/editor/edit_window.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLines = 100000;

// Each line: PRINC writes "item ", then the form's value and a line break.
std::string Program(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) text += "(PRINC \"item \")\n";
  return text;
}

class FileSink : public krelvane::OutputSink {
 public:
  explicit FileSink(std::FILE* file) : file_(file) {}
  void PrintString(std::string_view s) override { std::fwrite(s.data(), 1, s.size(), file_); }

 private:
  std::FILE* file_;
};

// The memory driver with the machine's clock instead of a virtual one.
class RealClockTerminal : public MemoryTerminal {
 public:
  using MemoryTerminal::MemoryTerminal;
  uint64_t nowMs() override {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count());
  }
};

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

size_t CountLines(const std::string& text) {
  size_t lines = 0;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
  return lines;
}

void BM_OutputWindowVersusFile(benchmark::State& state) {
  const std::string program = Program(kLines);
  TempDir dir;
  dir.Write("LISP.OUT", "");
  dir.Write("error.lst", "");
  std::string savedDir = ProgramDir;
  ProgramDir = dir.Dir();

  krelvane::Interpreter fileInterpreter;
  std::FILE* file = std::tmpfile();
  FileSink fileSink(file);

  RealClockTerminal terminal(80, 25);
  krelvane::Interpreter interpreter;
  const char* argv[] = {"krelvane"};
  IdeApplication app(terminal, interpreter, 1, argv);
  app.RunUntilIdle();
  TEvent newEditor;
  newEditor.what = evCommand;
  newEditor.message.command = cmNew;
  terminal.pushEvent(newEditor);
  app.RunUntilIdle();
  auto* source = dynamic_cast<TEditWindow*>(Desktop->current);
  source->editor->InsertText(program, true);
  app.RunUntilIdle();

  double fileSeconds = 0;
  double windowSeconds = 0;
  for (auto _ : state) {
    std::rewind(file);
    auto start = Clock::now();
    krelvane::RunSelection(fileInterpreter, program, fileSink, ProgramDir + "error.lst");
    std::fflush(file);
    fileSeconds += Seconds(Clock::now() - start);

    LiveOutputWindow()->editor->SetText("");
    start = Clock::now();
    app.RunCommand();
    app.RunUntilIdle();
    windowSeconds += Seconds(Clock::now() - start);
    if (CountLines(LiveOutputWindow()->editor->GetText()) != kLines) {
      state.SkipWithError("the output window does not hold every line");
      break;
    }
  }
  std::fclose(file);
  state.counters["file_ms"] = 1000 * fileSeconds / static_cast<double>(state.iterations());
  state.counters["window_ms"] = 1000 * windowSeconds / static_cast<double>(state.iterations());
  state.counters["env_over_file"] = fileSeconds > 0 ? windowSeconds / fileSeconds : 0;
  state.counters["flushes"] = terminal.flushCount();
  ProgramDir = savedDir;
}
BENCHMARK(BM_OutputWindowVersusFile)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_OutputWindowInTmux(benchmark::State& state) {
  if (!TmuxSession::Available()) {
    state.SkipWithError("tmux is not installed");
    return;
  }
  namespace fs = std::filesystem;
  fs::path build = KRELVANE_BINARY_DIR;
  TempDir dir;
  fs::create_directories(dir.path() / "bin");
  for (const char* name : {"krelvane", "krelvane-run", "error.lst"}) {
    fs::copy_file(build / name, dir.path() / "bin" / name);
  }
  dir.Write("bin/LISP.OUT", "");
  // The last line, "DONE", shows at the left edge of the output window (after
  // its frame) only when every line before it has been written.
  dir.Write("prog.lsp", Program(kLines - 1) + "(PRINC \"DONE\")\n");
  std::string runner = (dir.path() / "bin" / "krelvane-run").string();

  double fileSeconds = 0;
  double windowSeconds = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    std::string command = runner + " " + dir.Dir() + "prog.lsp > " + dir.Dir() + "out.txt";
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("krelvane-run failed");
      break;
    }
    fileSeconds += Seconds(Clock::now() - start);

    TmuxSession session((dir.path() / "bin" / "krelvane").string() + " prog.lsp", dir.Dir());
    if (!session.WaitFor("Alt-X")) {
      state.SkipWithError("krelvane did not start");
      break;
    }
    session.Settle();
    session.Key("F6");
    session.Key("C-a");
    session.Settle();
    start = Clock::now();
    session.Key("F5");
    bool done = session.WaitFor("│DONE", std::chrono::seconds(120));
    windowSeconds += Seconds(Clock::now() - start);
    if (!done) {
      state.SkipWithError("the last line never showed");
      break;
    }
    session.Key("M-x");
    session.Key("n");
    session.WaitForExit();
  }
  state.counters["file_ms"] = 1000 * fileSeconds / static_cast<double>(state.iterations());
  state.counters["window_ms"] = 1000 * windowSeconds / static_cast<double>(state.iterations());
  state.counters["env_over_file"] = fileSeconds > 0 ? windowSeconds / fileSeconds : 0;
}
BENCHMARK(BM_OutputWindowInTmux)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
