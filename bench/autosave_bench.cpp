// The autosave's cost on a 5 MB file.
//
// BM_AutosaveWrite: one copy of the text written by the autosave's thread
// (header, checksum, a temporary file, fsync, rename over the previous copy).
// BM_TypingWithAutosave: keys typed into a 5 MB editor through the memory
// driver, with a pause after every 50 keys, so that a copy is taken after
// each pause while the next keys are typed (argument 1; with 0 the pauses are
// too short for a copy: the same typing without the autosave). Reports the longest time the
// event loop spent on one key (`longest_key_ms`), on the step in which the
// copy was taken (`longest_copy_step_ms`), and the mean key (`mean_key_ms`);
// `longest_key_cpu_ms` is the longest key in the main thread's own processor
// time, which leaves out the time others (the writer too) had the processor.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "ide/ide_application.h"
#include "ide/program_dir.h"
#include "ide/recovery_files.h"
#include "ide/shell_windows.h"
#include "interp/interpreter.h"
#include "tests/ide/temp_dir.h"
#include "tv/driver/memory_terminal.h"
#include "tv/editor/edit_window.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kTextBytes = 5 * 1024 * 1024;

std::string LargeText() {
  std::string text;
  text.reserve(kTextBytes + 64);
  for (int i = 0; text.size() < kTextBytes; ++i) {
    text += "(DEFUN F" + std::to_string(i) + " (X) (* X " + std::to_string(i) + "))\n";
  }
  return text;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// This thread's processor time: what a key cost, whoever else had the processor.
double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void BM_AutosaveWrite(benchmark::State& state) {
  TempDir dir;
  const std::string text = LargeText();
  const std::string forPath = dir.Dir() + "big.lsp";
  const std::string location = dir.Dir();
  const char* dirs[] = {location.c_str()};
  char current[kRecoveryPathCapacity] = "";
  for (auto _ : state) {
    if (!WriteRecoveryFile(forPath.c_str(), RecoveryText{text, {}}, dirs, 1, current, kAutosaveTempSuffix)) {
      state.SkipWithError("the write failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_AutosaveWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TypingWithAutosave(benchmark::State& state) {
  TempDir program;
  program.Write("LISP.OUT", "");
  program.Write("error.lst", "");
  TempDir work;
  const std::string file = work.Write("big.lsp", LargeText());
  const std::string savedDir = ProgramDir;
  ProgramDir = program.Dir();
  MemoryTerminal terminal(80, 25);
  krelvane::Interpreter interpreter;
  const char* argv[] = {"krelvane", file.c_str()};
  IdeApplication app(terminal, interpreter, 2, argv);
  app.RunUntilIdle();
  for (TView* view : Desktop->Subviews()) {
    auto* window = dynamic_cast<TEditWindow*>(view);
    if (window != nullptr && window->editor->fileName == file) window->Select();
  }
  // The first key moves the buffer's gap to the cursor, once, with or without
  // the autosave: it is not measured.
  terminal.pushKey('x');
  app.RunUntilIdle();
  double longestKey = 0;
  double longestKeyCpu = 0;
  double longestCopyStep = 0;
  double keyTotal = 0;
  int keys = 0;
  for (auto _ : state) {
    for (int burst = 0; burst < 10; ++burst) {
      for (int i = 0; i < 50; ++i) {
        terminal.pushKey('x');
        const auto start = Clock::now();
        const double cpuStart = ThreadCpuMs();
        app.RunUntilIdle();
        const double ms = Ms(Clock::now() - start);
        longestKey = std::max(longestKey, ms);
        longestKeyCpu = std::max(longestKeyCpu, ThreadCpuMs() - cpuStart);
        keyTotal += ms;
        ++keys;
      }
      // A pause long enough for a copy, or (the baseline) a short one.
      terminal.pushWait(state.range(0) != 0 ? static_cast<int>(Autosave::kPauseMs) + 100 : 100);
      const auto start = Clock::now();
      app.RunUntilIdle();
      longestCopyStep = std::max(longestCopyStep, Ms(Clock::now() - start));
    }
    app.autosave().Finish();
  }
  state.counters["longest_key_ms"] = longestKey;
  state.counters["longest_key_cpu_ms"] = longestKeyCpu;
  state.counters["longest_copy_step_ms"] = longestCopyStep;
  state.counters["mean_key_ms"] = keyTotal / std::max(keys, 1);
  app.autosave().DiscardAll();
  ProgramDir = savedDir;
}
BENCHMARK(BM_TypingWithAutosave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
