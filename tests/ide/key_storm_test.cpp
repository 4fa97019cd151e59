// A storm of random input through the whole environment: keys, mouse
// reports, pastes, resizes and runs, from a fixed seed so that a failure
// repeats. Afterwards the screen must still be whole and Alt+X must end the
// program once its questions are answered. The sanitizer build turns any
// memory fault on the way into a failure.
//
// KRELVANE_STORM_SEED and KRELVANE_STORM_EVENTS choose another storm (the
// fuzz script runs long ones).
//
// Events are made one at a time, each by a check that the script reaches
// after the previous event, so that a storm can look at where it is: it
// never lets a file dialog choose a name outside the test's directories,
// and it winds down from whatever state it ends in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "tests/ide/ide_fixture.h"
#include "tests/ide/screen_checks.h"
#include "tv/core/application.h"
#include "tv/driver/keys.h"
#include "tv/files/chdir_dialog.h"
#include "tv/files/file_dialog.h"
#include "tv/widgets/button.h"

namespace {

namespace fs = std::filesystem;

unsigned long EnvNumber(const char* name, unsigned long fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::strtoul(text, nullptr, 10) : fallback;
}

// Programs a storm runs now and then, the endless one included (a later
// Ctrl+C stops it).
const char* const kPrograms[] = {
    "(+ 1 2)",
    "(PRINC \"hello\") (PRINT (QUOTE (A B . C)))",
    "(DEFUN FIB (N) (IF (< N 2) N (+ (FIB (- N 1)) (FIB (- N 2)))))\n(FIB 16)",
    "(SETQ I 0)\n(LOOP (SETQ I (+ I 1)))",
    "(MAPCAR (QUOTE (LAMBDA (X) (* X X))) (QUOTE (1 2 3 4)))",
    "(CAR 1)",
    "(SETQ L NIL) (SETQ N 0) (LOOP (IF (> N 300) (RETURN L)) (SETQ L (CONS N L)) (SETQ N (+ N 1)))",
    "(DEFUN ",
};

const uint16_t kKeys[] = {
    kbEnter, kbTab, kbShiftTab, kbBack, kbDel, kbIns, kbEsc, kbUp, kbDown, kbLeft, kbRight, kbHome, kbEnd,
    kbPgUp, kbPgDn, kbCtrlHome, kbCtrlEnd, kbCtrlLeft, kbCtrlRight, kbF1, kbF2, kbF3, kbF5, kbF6, kbShiftF6,
    kbF8, kbF10, kbAltF3, kbAltF5, kbCtrlF5, kbAltBack, kbShiftDel, kbCtrlIns, kbShiftIns, kbCtrlDel, kbAltF,
    kbAltE, kbAltS, kbAltT, kbAltW, kbAltH, kbAlt1, kbAlt2, kbAlt3, kbAltX, kbCtrlC, kbCtrlBreak, kbCtrlY,
    kbCtrlK, kbCtrlQ, kbCtrlT, kbCtrlA, kbCtrlF, kbCtrlL, kbCtrlU, kbCtrlV, kbCtrlZ,
};

class KeyStormTest : public IdeFixture {
 protected:
  enum class Phase { kStorm, kWindDown, kQuitting };
  struct Figures {
    long keys = 0, mouse = 0, pastes = 0, resizes = 0, runs = 0, waits = 0, typedAhead = 0, guarded = 0;
    long duringRuns = 0;  // events made while a run went on
    long Events() const { return keys + mouse + pastes + resizes; }
  };

  void SetUp() override {
    savedShell_ = TApplication::runShell;
    TApplication::runShell = [] { return 0; };
    savedDir_ = fs::current_path();
  }
  void TearDown() override {
    TApplication::runShell = savedShell_;
    fs::current_path(savedDir_);
  }

  bool Inside(const std::string& path) const {
    const std::string normal = fs::path(path).lexically_normal().string();
    for (const TempDir* dir : {&work_, &program_}) {
      const std::string root = dir->Dir();
      if (normal.compare(0, root.size(), root) == 0 || normal + "/" == root) return true;
    }
    return false;
  }

  // Whatever would take the program out of the test's directories is
  // cancelled before the next event: a file dialog showing or naming a
  // place outside, the change-directory dialog, a changed current directory.
  bool Guard() {
    std::error_code error;
    if (fs::current_path(error) != work_.path()) fs::current_path(work_.path(), error);
    TView* top = Application->TopView();
    auto* files = dynamic_cast<TFileDialog*>(top);
    if ((files != nullptr && (!Inside(files->directory) || !Inside(files->GetFileName()))) ||
        dynamic_cast<TChDirDialog*>(top) != nullptr) {
      if (buttonDown_) terminal_->PushMouseUp(0, 0);  // a list may be tracking the mouse
      buttonDown_ = false;
      terminal_->PushKey(kbEsc);
      ++figures_.guarded;
      return true;
    }
    return false;
  }

  void Pick(std::initializer_list<double> weights, const std::function<void(int)>& choose) {
    std::discrete_distribution<int> which(weights);
    choose(which(random_));
  }
  int Uniform(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }

  std::string RandomText(int length) {
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyz ()\"'0123456789+-*<>=;ABCXYZ\r\n\t";
    std::string text;
    for (int i = 0; i < length; ++i) text += kChars[Uniform(0, static_cast<int>(sizeof kChars) - 2)];
    if (Uniform(0, 9) == 0) text += "é漢字😀";
    return text;
  }

  void PushRandomEvent() {
    const int width = terminal_->Width();
    const int height = terminal_->Height();
    Pick({40, 14, 22, 5, 3, 1, 2}, [&](int kind) {
      switch (kind) {
        case 0: {  // a typed character
          std::string one = RandomText(1);
          if (one == "\r" || one == "\n") one = " ";
          terminal_->PushText(one.substr(0, 1));
          ++figures_.keys;
          break;
        }
        case 1:  // a typed character with Shift, or a key with Shift
          terminal_->PushKey(kKeys[Uniform(0, static_cast<int>(std::size(kKeys)) - 1)], Uniform(0, 1) ? kbShift : 0);
          ++figures_.keys;
          break;
        case 2: {  // the mouse
          const int x = Uniform(-1, width);
          const int y = Uniform(-1, height);
          Pick({4, 4, 3, 2, 1, 1}, [&](int act) {
            if (act == 0) {
              terminal_->PushMouseDown(x, y, mbLeftButton, Uniform(0, 5) == 0);
              buttonDown_ = true;
            } else if (act == 1) {
              terminal_->PushMouseUp(x, y);
              buttonDown_ = false;
            } else if (act == 2) {
              terminal_->PushMouseMove(x, y, buttonDown_ ? mbLeftButton : 0);
            } else if (act == 3) {
              terminal_->PushWheel(x, y, Uniform(0, 1) ? mwUp : mwDown);
            } else if (act == 4) {
              terminal_->PushMouseDown(x, y, mbRightButton);
              terminal_->PushMouseUp(x, y);
            } else {
              terminal_->PushClick(x, y);
              buttonDown_ = false;
            }
          });
          ++figures_.mouse;
          break;
        }
        case 3:  // a paste
          terminal_->PushPaste(Uniform(0, 30) == 0 ? RandomText(Uniform(1000, 8000)) : RandomText(Uniform(0, 40)));
          ++figures_.pastes;
          break;
        case 4:  // a resize, mostly to sizes one can work in
          if (Uniform(0, 3) == 0) {
            terminal_->PushResize(Uniform(1, 160), Uniform(1, 60));
          } else {
            terminal_->PushResize(Uniform(40, 140), Uniform(12, 50));
          }
          resized_ = true;
          ++figures_.resizes;
          break;
        case 5:  // a run of one of the programs, in the current or a new editor
          PushRun(kPrograms[Uniform(0, static_cast<int>(std::size(kPrograms)) - 1)]);
          break;
        default:  // a pause, or the keys scripted so far typed ahead
          if (Uniform(0, 1)) {
            terminal_->PushWait(Uniform(1, 400));
            ++figures_.waits;
          } else {
            terminal_->MarkTypedAhead();
            ++figures_.typedAhead;
          }
          break;
      }
    });
  }

  void PushRun(const std::string& program) {
    if (EditWindows().size() < 6) {
      QueueCommand(cmNew);
      ++figures_.keys;
    }
    terminal_->PushKey(kbCtrlHome);
    terminal_->PushKey(kbCtrlEnd, kbShift);
    terminal_->PushPaste(program);
    terminal_->PushKey(kbCtrlHome, kbShift);
    terminal_->PushKey(kbF5);
    figures_.keys += 4;
    ++figures_.pastes;
    ++figures_.runs;
  }

  // Questions on the way out are answered No (discard), reports OK.
  static bool HasButton(TView* top, uint16_t command) {
    auto* group = dynamic_cast<TGroup*>(top);
    if (group == nullptr) return false;
    for (TView* view : group->Subviews()) {
      auto* button = dynamic_cast<TButton*>(view);
      if (button != nullptr && button->command == command) return true;
    }
    return false;
  }

  void Next() {
    if (Guard()) {
      terminal_->PushCheck([this] { Next(); });
      return;
    }
    if (phase_ == Phase::kStorm) {
      if (interpreter_->HasInterruptHook()) ++figures_.duringRuns;
      if (resized_ && !buttonDown_) ExpectWholeScreenDrawn();
      resized_ = false;
      if (figures_.Events() < events_) {
        PushRandomEvent();
      } else {
        phase_ = Phase::kWindDown;
      }
    }
    TView* top = Application->TopView();
    if (phase_ == Phase::kWindDown) {
      // Stop a run, let go of the mouse, close menus, dialogs and drags.
      if (interpreter_->HasInterruptHook()) {
        terminal_->PushKey(kbCtrlC);
      } else if (buttonDown_) {
        terminal_->PushMouseUp(0, 0);
        buttonDown_ = false;
      } else if (top != Application || ++windDownEscapes_ < 4) {
        terminal_->PushKey(kbEsc);
        terminal_->PushWait(50);
      } else {
        phase_ = Phase::kQuitting;
        terminal_->PushKey(kbAltX);
        ++quitTries_;
      }
    } else if (phase_ == Phase::kQuitting) {
      if (top == Application) {
        if (app_->endState == cmQuit) return;  // accepted: the script ends here
        if (quitTries_ > 20) return;
        terminal_->PushKey(kbAltX);
        ++quitTries_;
      } else if (HasButton(top, cmNo)) {
        terminal_->PushText("n");
      } else {
        terminal_->PushKey(HasButton(top, cmOK) && !dynamic_cast<TFileDialog*>(top) ? kbEnter : kbEsc);
      }
    }
    terminal_->PushCheck([this] { Next(); });
  }

  void ExpectWholeScreenDrawn() {
    std::optional<TPoint> cell = FirstUndrawnCell(*terminal_);
    if (cell && ++undrawn_ <= 3)
      ADD_FAILURE() << "after " << figures_.Events() << " events, cell " << cell->x << "," << cell->y << " of "
                    << terminal_->Width() << "x" << terminal_->Height() << " was not drawn:\n" << Screen();
  }

  std::mt19937_64 random_;
  long events_ = 0;
  Figures figures_;
  Phase phase_ = Phase::kStorm;
  bool buttonDown_ = false;
  bool resized_ = false;
  int windDownEscapes_ = 0;
  int quitTries_ = 0;
  int undrawn_ = 0;
  std::function<int()> savedShell_;
  fs::path savedDir_;
};

TEST_F(KeyStormTest, FiftyThousandRandomEventsThenAltXQuitsCleanly) {
  const unsigned long seed = EnvNumber("KRELVANE_STORM_SEED", 15);
  events_ = static_cast<long>(EnvNumber("KRELVANE_STORM_EVENTS", 50000));
  random_.seed(seed);
  work_.Write("a.lsp", "(DEFUN SQUARE (X) (* X X))\n(SQUARE 12)\n");
  work_.Write("b.lsp", std::string(3000, 'b') + "\n(PRINC \"b\")\n");
  work_.Write("sub/c.lsp", "(CAR (QUOTE (1 2)))\n");
  const auto started = std::chrono::steady_clock::now();
  Start({"a.lsp", "b.lsp"});
  // The storm lives in the script; the loop only resumes it after a quit
  // that the storm's own keys made the program accept.
  terminal_->PushCheck([this] { Next(); });
  int rounds = 0;
  try {
    while (terminal_->HasPendingInput() && rounds++ < 1000) {
      Step();
      if (phase_ == Phase::kQuitting && app_->endState == cmQuit) break;
    }
  } catch (const MemoryTerminal::ScriptExhausted&) {
    ADD_FAILURE() << "a loop waited for input the storm did not make, phase " << static_cast<int>(phase_)
                  << ", after " << figures_.Events() << " events, the end state " << app_->endState
                  << ", Exit " << (TView::CommandEnabled(cmQuit) ? "enabled" : "disabled") << ", top "
                  << typeid(*Application->TopView()).name() << ":\n"
                  << Screen();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << "key storm: seed " << seed << ", " << figures_.Events() << " events (" << figures_.keys << " keys, "
            << figures_.mouse << " mouse, " << figures_.pastes << " pastes, " << figures_.resizes << " resizes, "
            << figures_.runs << " runs, " << figures_.duringRuns << " made during runs), " << figures_.waits << " pauses, " << figures_.typedAhead
            << " typed-ahead marks, " << figures_.guarded << " dialogs kept in the test's directories, "
            << rounds << " quits along the way, " << seconds << " s\n";
  EXPECT_GE(figures_.Events(), events_);
  EXPECT_EQ(phase_, Phase::kQuitting);
  EXPECT_EQ(app_->endState, cmQuit) << Screen();
  EXPECT_EQ(undrawn_, 0);
  app_.reset();
}

}  // namespace
