// The cost of colouring Lisp source as it is drawn, on a 5 MB file.
//
// BM_DrawEveryPosition: a screenful (80x25, the editor zoomed) drawn with the
// top line at every line of the file, in order, as scrolling through it
// does; argument 1 colours it (each run starts with an empty cache, so the
// figure includes reading the whole file once), 0 draws it in one colour.
// `per_screen_us` is the mean time of one screenful.
// BM_TypeAtTopAndDraw: one character inserted at the top of the file and the
// screen drawn again (the colouring's cache then starts over from line 0);
// argument as above.
// BM_DrawScreen: the top screenful drawn again, nothing changed (the cache
// warm); argument as above.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "ide/colourings.h"
#include "tv/core/program.h"
#include "tv/driver/memory_terminal.h"
#include "tv/editor/edit_window.h"

namespace {

constexpr std::size_t kTextBytes = 5 * 1024 * 1024;

// Definitions with comments, numbers, quoted lists and strings across lines.
std::string LargeText() {
  std::string text;
  text.reserve(kTextBytes + 256);
  for (int i = 0; text.size() < kTextBytes; ++i) {
    const std::string n = std::to_string(i);
    text += "; F" + n + " doubles its argument\n(DEFUN F" + n + " (X)\n  (PRINC \"a text of\n  two lines\")\n" +
            "  (SETQ L '(1 2.5 -3))\n  (* X " + n + ".5)) ; done\n";
  }
  return text;
}

struct Screen {
  explicit Screen(bool coloured) {
    app = std::make_unique<TProgram>(terminal);
    app->Initialize();
    window = new TEditWindow(Desktop->GetExtent(), "", 0);
    Desktop->Insert(window);
    window->editor->SetText(LargeText());
    Colour(coloured);
    app->RunUntilIdle();
  }
  void Colour(bool coloured) { window->editor->SetColouring(coloured ? MakeSourceColouring() : nullptr); }

  MemoryTerminal terminal{80, 25};
  std::unique_ptr<TProgram> app;
  TEditWindow* window = nullptr;
};

void BM_DrawEveryPosition(benchmark::State& state) {
  const bool coloured = state.range(0) != 0;
  Screen screen(coloured);
  TEditor* editor = screen.window->editor;
  const int lines = static_cast<int>(editor->Buffer().LineCount());
  std::chrono::steady_clock::duration drawing{};
  for (auto _ : state) {
    state.PauseTiming();
    screen.Colour(coloured);  // nothing cached yet
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    for (int top = 0; top < lines; ++top) {
      editor->delta.y = top;
      editor->DrawView();
    }
    drawing += std::chrono::steady_clock::now() - start;
    benchmark::ClobberMemory();
  }
  const double screens = static_cast<double>(lines) * static_cast<double>(state.iterations());
  state.counters["per_screen_us"] = std::chrono::duration<double, std::micro>(drawing).count() / screens;
  state.counters["lines"] = lines;
}
BENCHMARK(BM_DrawEveryPosition)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TypeAtTopAndDraw(benchmark::State& state) {
  Screen screen(state.range(0) != 0);
  TEditor* editor = screen.window->editor;
  editor->SetSelect(0, 0);
  for (auto _ : state) {
    editor->InsertText("x");  // draws the screen again
    state.PauseTiming();
    editor->SetSelect(0, 1);  // the same text for the next round
    editor->InsertText("");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TypeAtTopAndDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DrawScreen(benchmark::State& state) {
  Screen screen(state.range(0) != 0);
  TEditor* editor = screen.window->editor;
  for (auto _ : state) editor->DrawView();
}
BENCHMARK(BM_DrawScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
