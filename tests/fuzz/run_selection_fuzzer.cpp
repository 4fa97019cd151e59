// Arbitrary bytes as selections run one after another in one interpreter,
// as successive Run commands would run them.
//
// The input is cut at each byte 0x01 into up to four selections. Every run
// has a budget of evaluation steps and a cap on cells, so endless loops,
// runaway recursion and huge structures end with an error line instead of
// running for ever. After every run the target checks what must always
// hold between runs: the depth counters are back at 0, and the cells in use
// are exactly those that the global bindings reach. Every run is made a
// second time in an interpreter without compiled forms, which must print the
// same, unless a limit ended either run.
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "interp/interpreter.h"
#include "interp/output_sink.h"
#include "run/program_dir.h"
#include "run/report_error.h"
#include "run/run_selection.h"

namespace {

constexpr std::uint64_t kStepsPerRun = 5000;
constexpr std::size_t kCellCap = 200000;
constexpr int kMaxRuns = 4;
// The native stack the runs evaluate on: far more than the budget's deepest
// recursion needs, so that error 19 stays rare.
constexpr std::size_t kStackBytes = std::size_t{256} << 20;

[[noreturn]] void Fail(const char* what, long long expected, long long actual) {
  std::fprintf(stderr, "run_selection_fuzzer: %s (expected %lld, got %lld)\n", what, expected,
               actual);
  std::abort();
}

// An endless loop must end within the budget; a target whose budget did not
// work would fuzz with endless loops, so it stops at once.
void CheckStepBudgetIsWired(const std::filesystem::path& errorList) {
  krelvane::Interpreter interp;
  krelvane::StringSink sink;
  interp.SetStepBudget(kStepsPerRun);
  const krelvane::RunOutcome outcome =
      krelvane::RunSelection(interp, "(LOOP 1)", sink, errorList);
  if (!outcome.errorReported || sink.text.find("Error 21") == std::string::npos) {
    std::fprintf(stderr, "run_selection_fuzzer: the step budget did not end an endless loop\n");
    std::abort();
  }
}

// Cells that a fresh interpreter holds beyond what its bindings reach (the
// constants' own cells, if any); every later count is measured against it.
std::size_t BaselineUnreachable() {
  krelvane::Interpreter fresh;
  return fresh.LiveCellCount() - fresh.ReachableCellCount();
}

// True when a run ended in a way that depends on how evaluation is done
// rather than on what the program means: the step budget (error 21), the
// native stack (19) or the cell cap (20) ran out. Runs with and without
// compiled forms may end at different points then.
bool EndedByALimit(const std::string& output) {
  for (const char* code : {"Error 19", "Error 20", "Error 21"})
    if (output.find(code) != std::string::npos) return true;
  return false;
}

// One input's runs, in both interpreters.
void RunInput(std::string_view input, const std::filesystem::path& errorList, std::size_t baseline) {
  krelvane::Interpreter interp;
  interp.SetCellLimit(kCellCap);
  // The same runs without compiled forms must print the same.
  krelvane::Interpreter reference;
  reference.SetCellLimit(kCellCap);
  reference.compiled.enabled = false;
  bool comparable = true;
  for (int run = 0; run < kMaxRuns && !input.empty(); ++run) {
    const std::size_t cut = run + 1 < kMaxRuns ? input.find('\x01') : std::string_view::npos;
    const std::string_view selection = input.substr(0, cut);
    input = cut == std::string_view::npos ? std::string_view{} : input.substr(cut + 1);

    krelvane::StringSink sink;
    interp.SetStepBudget(kStepsPerRun);
    krelvane::RunSelection(interp, selection, sink, errorList);
    krelvane::StringSink reference_sink;
    reference.SetStepBudget(kStepsPerRun);
    krelvane::RunSelection(reference, selection, reference_sink, errorList);
    if (EndedByALimit(sink.text) || EndedByALimit(reference_sink.text)) comparable = false;
    if (comparable && sink.text != reference_sink.text) {
      std::fprintf(stderr, "run_selection_fuzzer: compiled forms changed the output\n--- with:\n%s\n"
                           "--- without:\n%s\n", sink.text.c_str(), reference_sink.text.c_str());
      std::abort();
    }

    if (interp.callDepth != 0) Fail("callDepth after a run", 0, interp.callDepth);
    if (interp.lookupDepth != 0) Fail("lookupDepth after a run", 0, interp.lookupDepth);
    const std::size_t live = interp.LiveCellCount();
    const std::size_t reachable = interp.ReachableCellCount();
    if (live != reachable + baseline) {
      Fail("cells in use after a run", static_cast<long long>(reachable + baseline),
           static_cast<long long>(live));
    }
  }
}

// The thread every input runs on: started once, with a large stack, by
// RunDeep, so that RunSelection evaluates right there instead of starting a
// thread (and mapping and faulting in a new stack) for every run.
class Evaluator {
 public:
  Evaluator() {
    std::thread([this] { krelvane::Interpreter::RunDeep([this] { Serve(); }, kStackBytes); }).detach();
  }
  void Run(std::function<void()> job) {
    std::unique_lock lock(mutex_);
    job_ = std::move(job);
    changed_.notify_all();
    changed_.wait(lock, [this] { return !job_; });
  }

 private:
  void Serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return static_cast<bool>(job_); });
      job_();
      job_ = nullptr;
      changed_.notify_all();
    }
  }
  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> job_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path errorList = krelvane::ErrorListIn(krelvane::ProgramDirectory(nullptr));
  static const std::size_t baseline = BaselineUnreachable();
  static const bool wired = (CheckStepBudgetIsWired(errorList), true);
  (void)wired;
  // Never destroyed: its thread waits on it to the end of the process.
  static Evaluator& evaluator = *new Evaluator;
  evaluator.Run([&] {
    RunInput(std::string_view(reinterpret_cast<const char*>(data), size), errorList, baseline);
  });
  return 0;
}
