// Lisp programs timed through the interpreter: each benchmark defines what it
// needs in a fresh interpreter, then times one top-level form, read, evaluated,
// printed into a string and swept, as the Run command does. Deep recursion runs
// on the large evaluation stack.
#include <benchmark/benchmark.h>

#include <string>

#include "interp/interpreter.h"
#include "interp/output_sink.h"
#include "interp/printer.h"

namespace krelvane {
namespace {

// Runs every form of text; returns the printed value of the last one, or
// "Error n".
std::string RunForms(Interpreter& interp, const std::string& text) {
  StringSink sink;
  interp.SetOutput(&sink);
  interp.Source().SetText(text);
  interp.Source().SkipBlanks();
  std::string last;
  while (!interp.Source().AtEnd()) {
    interp.CurrentForm() = NilValue;
    if (!interp.ReadForm(interp.CurrentForm())) return "Error " + std::to_string(ErrorNumber(interp.LastError()));
    if (interp.CurrentForm().kind == ValueKind::Nil) {
      if (interp.Source().Current() == ' ') interp.Source().SkipBlanks();
      interp.Sweep();
      continue;
    }
    if (!interp.Eval(interp.CurrentForm())) {
      last = "Error " + std::to_string(ErrorNumber(interp.LastError()));
      interp.Sweep();
      break;
    }
    last = FormatValue(interp.CurrentForm());
    interp.Source().SkipBlanks();
    interp.Sweep();
  }
  interp.SetOutput(nullptr);
  return last;
}

void TimeProgram(benchmark::State& state, const std::string& setup, const std::string& form,
                 const std::string& expected, double operations) {
  Interpreter interp;
  RunForms(interp, setup);
  for (auto _ : state) {
    std::string result;
    Interpreter::RunDeep([&] { result = RunForms(interp, form); });
    if (result != expected) {
      state.SkipWithError(("got " + result + ", expected " + expected).c_str());
      break;
    }
  }
  state.counters["ns_per_op"] = benchmark::Counter(
      operations * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["peak_cells"] = static_cast<double>(interp.LiveCellCount());
}

const char* const kFib = "(DEFUN FIB (N) (IF (< N 2) N (+ (FIB (- N 1)) (FIB (- N 2)))))";
// Arguments are evaluated after the parameters before them are bound, so the
// calls inside TAK go through TK, whose parameters no argument names.
const char* const kTak =
    "(DEFUN TAK (X Y Z) (IF (NOT (< Y X)) Z"
    " (TK (TK (- X 1) Y Z) (TK (- Y 1) Z X) (TK (- Z 1) X Y))))"
    "(DEFUN TK (A B C) (TAK A B C))";
const char* const kDown = "(DEFUN DOWN (N) (IF (= N 0) 0 (DOWN (- N 1))))";

// Calls of FIB for (FIB n): fib calls(n) = 2 * fib(n + 1) - 1.
double FibCalls(int n) {
  double a = 0, b = 1;
  for (int i = 0; i < n + 1; ++i) {
    const double c = a + b;
    a = b;
    b = c;
  }
  return 2 * a - 1;
}

void BM_Fib(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const char* expected = n == 25 ? "75025.0000000000" : "832040.0000000000";
  TimeProgram(state, kFib, "(FIB " + std::to_string(n) + ")", expected, FibCalls(n));
}
BENCHMARK(BM_Fib)->Arg(25)->Arg(30)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Tak(benchmark::State& state) {
  TimeProgram(state, kTak, "(TAK 18 12 6)", "7", 63609);  // calls of TAK
}
BENCHMARK(BM_Tak)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_CountingLoop(benchmark::State& state) {
  TimeProgram(state, "(SETQ I 0)",
              "(PROGN (SETQ I 0) (LOOP (SETQ I (+ I 1)) (UNTIL (= I 3000000))) I)",
              "3000000.0000000000", 3000000);
}
BENCHMARK(BM_CountingLoop)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_BuildAndSumList(benchmark::State& state) {
  TimeProgram(state, "(SETQ L NIL)",
              "(PROGN (SETQ L NIL I 0 S 0)"
              " (LOOP (SETQ L (CONS I L)) (SETQ I (+ I 1)) (UNTIL (= I 200000)))"
              " (LOOP (SETQ S (+ S (CAR L))) (SETQ L (CDR L)) (UNTIL (NULL L))) S)",
              "19999900000.0000000000", 200000);
}
BENCHMARK(BM_BuildAndSumList)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Recursion(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  TimeProgram(state, kDown, "(DOWN " + std::to_string(depth) + ")", "0", depth);
}
BENCHMARK(BM_Recursion)->Arg(10000)->Arg(100000)->Arg(1000000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace krelvane

BENCHMARK_MAIN();
