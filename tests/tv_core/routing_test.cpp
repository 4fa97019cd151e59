#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app_fixture.h"

namespace {

// A view that writes down each event it sees and can consume key presses.
class Recorder : public TView {
 public:
  // The log is kept by reference and must outlive the view. With the default kbNoKey the recorder
  // consumes no ordinary key and only listens.
  Recorder(const TRect& bounds, std::string name, std::vector<std::string>& log, uint16_t consumeKey = kbNoKey)
      : TView(bounds), name_(std::move(name)), log_(log), consumeKey_(consumeKey) {
    eventMask |= evBroadcast;
  }
  void HandleEvent(TEvent& event) override {
    // The base class goes first; an event it clears matches none of the branches below and is not
    // logged.
    TView::HandleEvent(event);
    if (event.what == evKeyDown) {
      log_.push_back(name_ + ":key");
      // The key is logged before it is consumed, so a consumer still shows up in the log and only
      // the views after it are missing.
      if (event.keyDown.keyCode == consumeKey_) ClearEvent(event);
    } else if (event.what == evCommand) {
      log_.push_back(name_ + ":cmd" + std::to_string(event.message.command));
    } else if (event.what == evBroadcast && event.message.command == cmCommandSetChanged) {
      log_.push_back(name_ + ":changed");
    } else if (event.what == evMouseDown) {
      log_.push_back(name_ + ":click");
      ClearEvent(event);
    }
  }

 private:
  std::string name_;
  std::vector<std::string>& log_;
  uint16_t consumeKey_;
};

// A stand-in status line: turns F10 into cmMenu, as the real one does.
class FakeStatusLine : public TView {
 public:
  // ofPreProcess lets this view see a key before the focused view does.
  FakeStatusLine(const TRect& bounds, std::vector<std::string>& log) : TView(bounds), log_(log) {
    options |= ofPreProcess;
    eventMask |= evBroadcast;
  }
  void HandleEvent(TEvent& event) override {
    if (event.what == evKeyDown && event.keyDown.keyCode == kbF10) {
      // The event is rewritten in place instead of being cleared, so the same event travels on as
      // a command.
      event.what = evCommand;
      event.message.command = cmMenu;
      event.message.infoPtr = nullptr;
    } else if (event.what == evMouseDown) {
      log_.push_back("status:click");
      ClearEvent(event);
    } else if (event.what == evBroadcast && event.message.command == cmStatusLineUpdate) {
      // The help context number travels in infoLong and is narrowed to the 16 bits of a context.
      contexts.push_back(static_cast<uint16_t>(event.message.infoLong));
    }
  }
  std::vector<uint16_t> contexts;

 private:
  std::vector<std::string>& log_;
};

class RoutedApp : public TApplication {
 public:
  // Initialize is called here and not in a base constructor because virtual calls reach the
  // overrides below only once the base part is complete. By then log_ is bound too, which both
  // overrides need.
  RoutedApp(Terminal& terminal, std::vector<std::string>& log) : TApplication(terminal), log_(log) { Initialize(); }
  TView* InitStatusLine(TRect extent) override {
    // `extent` is a copy of the whole screen area, cut down to its last row: (0, 0, 80, 25)
    // becomes (0, 24, 80, 25).
    extent.a.y = extent.b.y - 1;
    return status = new FakeStatusLine(extent, log_);
  }
  TView* InitMenuBar(TRect extent) override {
    extent.b.y = extent.a.y + 1;
    // Consumes Alt-F, so with ofPreProcess it can take that key away from a focused editor.
    auto* bar = new Recorder(extent, "menu", log_, kbAltF);
    bar->options |= ofPreProcess;
    return bar;
  }
  FakeStatusLine* status = nullptr;

 private:
  std::vector<std::string>& log_;
};

class RoutingTest : public ::testing::Test {
 protected:
  // The order of the members matters: `app` uses `term` and `log` from its constructor on, so it
  // must be built after them and destroyed before them.
  MemoryTerminal term{80, 25};
  std::vector<std::string> log;
  RoutedApp app{term, log};
};

TEST_F(RoutingTest, DerivedInitOverridesBuildTheScreen) {
  ASSERT_NE(MenuBar, nullptr);
  ASSERT_NE(StatusLine, nullptr);
  ASSERT_NE(Desktop, nullptr);
  EXPECT_EQ(MenuBar->GetBounds(), TRect(0, 0, 80, 1));
  EXPECT_EQ(StatusLine->GetBounds(), TRect(0, 24, 80, 25));
  // The desktop gets the rows left between the menu bar in row 0 and the status line in row 24.
  EXPECT_EQ(Desktop->GetBounds(), TRect(0, 1, 80, 24));
  // Inserted in the order desktop, status line, menu bar.
  EXPECT_EQ(app.Subviews()[0], Desktop);
  EXPECT_EQ(app.Subviews()[1], StatusLine);
  EXPECT_EQ(app.Subviews()[2], MenuBar);
}

TEST_F(RoutingTest, KeysGoPreProcessThenFocusedThenPostProcess) {
  auto* window = new TWindow(TRect(0, 0, 30, 10), "w", 1);
  auto* editor = new Recorder(TRect(1, 1, 29, 9), "editor", log, kbCtrlY);
  // Makes the editor the window's current view, so it takes the focused step; `post` is not
  // selectable and sees keys only through ofPostProcess.
  editor->options |= ofSelectable;
  window->Insert(editor);
  auto* post = new Recorder(TRect(0, 0, 1, 1), "post", log);
  post->options |= ofPostProcess;
  window->Insert(post);
  Desktop->Insert(window);

  term.pushKey(kbCtrlK);  // nobody consumes it
  term.pushKey(kbCtrlY);  // the editor consumes it
  term.pushKey(kbAltF);   // the menu bar consumes it before the editor sees it
  app.RunUntilIdle();
  // Ctrl-K gives the first three entries, Ctrl-Y the next two because it stops at the editor, and
  // Alt-F the last one.
  std::vector<std::string> expected = {"menu:key", "editor:key", "post:key", "menu:key", "editor:key", "menu:key"};
  std::vector<std::string> keys;
  for (auto& entry : log) {
    // Only key entries are compared, so broadcasts that are logged along the way do not disturb
    // the order.
    if (entry.ends_with(":key")) keys.push_back(entry);
  }
  EXPECT_EQ(keys, expected);
}

TEST_F(RoutingTest, StatusLineTurnsKeysIntoCommandsWhileFetching) {
  term.pushKey(kbF10);
  app.RunUntilIdle();
  // The menu bar never saw the key, only the command.
  EXPECT_EQ(log, std::vector<std::string>{"menu:cmd3"});
}

TEST_F(RoutingTest, MouseGoesToTheFrontmostViewUnderIt) {
  term.pushClick(5, 0);   // menu bar row
  term.pushClick(5, 24);  // status line row
  app.RunUntilIdle();
  EXPECT_EQ(log, (std::vector<std::string>{"menu:click", "status:click"}));
}

TEST_F(RoutingTest, IdleReportsHelpContextChangesToStatusLine) {
  auto* window = new TWindow(TRect(0, 0, 30, 10), "w", 1);
  window->helpCtx = 42;
  Desktop->Insert(window);
  app.RunUntilIdle();
  // back() on an empty vector is undefined, so the test has to stop here if nothing was reported.
  ASSERT_FALSE(app.status->contexts.empty());
  EXPECT_EQ(app.status->contexts.back(), 42);
  size_t reports = app.status->contexts.size();
  app.RunUntilIdle();
  EXPECT_EQ(app.status->contexts.size(), reports);  // unchanged context: no new report
}

TEST_F(RoutingTest, CommandSetChangesAreBroadcastFromIdle) {
  auto* watcher = new Recorder(TRect(0, 0, 1, 1), "watch", log);
  Desktop->Insert(watcher);
  // Lets any change left over from startup be broadcast first; the log is then cleared so that
  // only the change below is counted.
  app.RunUntilIdle();
  log.clear();
  TView::DisableCommand(cmCut);
  EXPECT_FALSE(TView::CommandEnabled(cmCut));
  TView::DisableCommand(1013);  // above 255: cannot be disabled
  EXPECT_TRUE(TView::CommandEnabled(1013));
  app.RunUntilIdle();
  EXPECT_EQ(std::count(log.begin(), log.end(), "watch:changed"), 1);
  log.clear();
  app.RunUntilIdle();
  EXPECT_TRUE(log.empty());
  // The command set is shared by the whole process, so cmCut has to be enabled again for the tests
  // that follow.
  TView::EnableCommand(cmCut);
  app.RunUntilIdle();
}

TEST_F(RoutingTest, AltNumberSelectsNumberedWindow) {
  auto* one = new TWindow(TRect(0, 0, 30, 10), "one", 1);
  auto* two = new TWindow(TRect(5, 5, 35, 15), "two", 2);
  Desktop->Insert(one);
  Desktop->Insert(two);
  EXPECT_EQ(Desktop->current, two);
  // Window two was inserted last and lies in front. Selecting by number must also bring one to the
  // front, hence the check of First().
  term.pushKey(kbAlt1);
  app.RunUntilIdle();
  EXPECT_EQ(Desktop->current, one);
  EXPECT_EQ(Desktop->First(), one);
  EXPECT_TRUE(one->GetState(sfActive));
  EXPECT_FALSE(two->GetState(sfActive));
}

// A dialog stand-in: Enter ends it with cmOK, Esc with cmCancel.
class ModalBox : public TWindow {
 public:
  ModalBox() : TWindow(TRect(10, 5, 40, 12), "box", wnNoNumber) {}
  void HandleEvent(TEvent& event) override {
    // TWindow handles the event first, so its own reactions come before the box decides whether to
    // end the loop.
    TWindow::HandleEvent(event);
    if (event.what == evKeyDown && event.keyDown.keyCode == kbEnter) {
      EndModal(cmOK);
      ClearEvent(event);
    } else if (event.what == evKeyDown && event.keyDown.keyCode == kbEsc) {
      EndModal(cmCancel);
      ClearEvent(event);
    } else if (event.what == evCommand && event.message.command == cmCancel) {
      EndModal(cmCancel);
      ClearEvent(event);
    }
  }
};

TEST_F(RoutingTest, ExecViewRunsModalLoopAndRestoresSelection) {
  auto* window = new TWindow(TRect(0, 0, 30, 10), "w", 1);
  Desktop->Insert(window);
  auto* box = new ModalBox;
  // ExecView does not return until the box ends, so the whole script is queued beforehand, and the
  // checks have to run as a queued callback while the loop is active.
  term.pushKey(kbCtrlK);
  term.pushCheck([&] {
    EXPECT_EQ(Desktop->current, box);
    EXPECT_TRUE(box->GetState(sfModal));
    EXPECT_EQ(app.TopView(), box);
    // Desktop row 5 is screen row 6 because the menu bar takes the first row.
    EXPECT_EQ(term.text(10, 6, 6), "╔═[■]═");
    TView::DisableCommand(cmCut);  // a change made while the box runs
  });
  term.pushKey(kbEnter);
  EXPECT_EQ(Desktop->ExecView(box), cmOK);
  // ExecView takes the box out of the desktop but does not delete it, so it still belongs to the
  // test.
  EXPECT_EQ(box->owner, nullptr);
  EXPECT_EQ(Desktop->current, window);
  EXPECT_EQ(app.TopView(), &app);
  EXPECT_TRUE(TView::CommandEnabled(cmCut));     // the command set is restored
  EXPECT_TRUE(TView::CommandEnabled(cmClose));   // with the window's commands
  delete box;
}

TEST_F(RoutingTest, CloseIconOfModalWindowCancelsIt) {
  auto* box = new ModalBox;
  // The frame starts "╔═[■]", so the block is in column 3 of the box: 10 + 3 = 13.
  term.pushClick(13, 6);  // "[■]" of a box at desktop (10,5)
  EXPECT_EQ(Desktop->ExecView(box), cmCancel);
  delete box;
}

TEST_F(RoutingTest, ScriptRunningOutInsideModalLoopFailsLoudly) {
  auto* box = new ModalBox;
  // Nothing is queued, so the loop runs out of input at once; the exception turns what would be an
  // endless wait into a test result.
  EXPECT_THROW(Desktop->ExecView(box), MemoryTerminal::ScriptExhausted);
  // The loop's changes were undone on the way out.
  EXPECT_EQ(box->owner, nullptr);
  EXPECT_EQ(app.TopView(), &app);
  delete box;
}

TEST_F(RoutingTest, ExecuteDialogLoadsAndStoresDataUnlessCancelled) {
  struct DataBox : ModalBox {
    int value = 0;
    size_t DataSize() override { return sizeof(int); }
    // Adding 1 makes a stored result differ from the loaded one: 41 goes in and 42 comes out after
    // Enter. After Esc a wrongly stored record would show as 43.
    void GetData(void* record) override { *static_cast<int*>(record) = value + 1; }
    void SetData(const void* record) override { value = *static_cast<const int*>(record); }
  };
  int data = 41;
  term.pushKey(kbEnter);
  EXPECT_EQ(app.ExecuteDialog(new DataBox, &data), cmOK);
  EXPECT_EQ(data, 42);
  term.pushKey(kbEsc);
  EXPECT_EQ(app.ExecuteDialog(new DataBox, &data), cmCancel);
  EXPECT_EQ(data, 42);
  EXPECT_EQ(app.ExecuteDialog(nullptr, &data), cmCancel);
}

class Stubborn : public TWindow {
 public:
  Stubborn() : TWindow(TRect(0, 0, 30, 10), "stubborn", 1) {}
  bool Valid(uint16_t command) override {
    // Valid may be asked about other commands too, so only cmQuit is counted and only cmQuit can
    // be refused.
    if (command == cmQuit) ++asked;
    return command != cmQuit || agree;
  }
  int asked = 0;
  bool agree = false;
};

TEST_F(RoutingTest, QuitAsksEveryWindowAndStopsWhenOneRefuses) {
  auto* window = new Stubborn;
  Desktop->Insert(window);
  term.pushEvent([] {
    TEvent event;
    event.what = evCommand;
    event.message.command = cmQuit;
    return event;
  }());
  app.RunUntilIdle();
  EXPECT_EQ(window->asked, 1);
  // endState is still 0, so the refused quit has not ended the application and the second half can
  // go on with the same one.
  EXPECT_EQ(app.endState, 0);
  window->agree = true;
  term.pushKey(kbCtrlK);
  term.pushEvent([] {
    TEvent event;
    event.what = evCommand;
    event.message.command = cmQuit;
    return event;
  }());
  // Queued behind the quit and never read, which is what hasPendingInput checks at the end.
  term.pushKey(kbCtrlK);
  app.RunUntilIdle();
  EXPECT_EQ(app.endState, cmQuit);
  EXPECT_TRUE(term.hasPendingInput());  // the loop ended at the quit
}

TEST_F(RoutingTest, ValidViewRejectsInvalidViews) {
  struct Invalid : TView {
    Invalid() : TView(TRect(0, 0, 1, 1)) {}
    bool Valid(uint16_t command) override { return command != cmValid; }
  };
  EXPECT_EQ(app.ValidView(new Invalid), nullptr);
  TView* ok = app.ValidView(new TView(TRect(0, 0, 1, 1)));
  EXPECT_NE(ok, nullptr);
  // The accepted view was not inserted anywhere, so no owner will delete it.
  delete ok;
}

TEST_F(RoutingTest, ShellEscapeSuspendsAndRedraws) {
  int runs = 0;
  // The hook is static and the lambda captures locals of this test, so the old hook must be
  // restored before they go out of scope.
  auto saved = TApplication::runShell;
  TApplication::runShell = [&] {
    ++runs;
    // Checked inside the hook because the terminal is suspended only while the shell runs.
    EXPECT_TRUE(term.suspended());
    return 0;
  };
  term.pushEvent([] {
    TEvent event;
    event.what = evCommand;
    event.message.command = cmDosShell;
    return event;
  }());
  app.RunUntilIdle();
  TApplication::runShell = saved;
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(term.suspended());
  EXPECT_EQ(term.suspendCount(), 1);
  // Row 1 is the first desktop row, so its background pattern shows that the screen is drawn again
  // after the shell.
  EXPECT_EQ(term.charAt(0, 1), U'░');
}

// The application may ignore SIGXFSZ; a program it starts must not inherit
// that, or a file-size limit would no longer stop it.
TEST(RunProgramAndWait, StartsTheProgramWithTheFileSizeSignalAtItsDefault) {
  // mkdtemp replaces the X characters in place, so this must be a writable array and not a pointer
  // to a literal.
  char pattern[] = "/tmp/krelvane-spawn-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  std::string script = std::string(pattern) + "/raise.sh";
  // The temporary stream is closed at the end of the statement, so the script is complete before
  // it runs. The script sends the signal to itself; it reaches "exit 0" only if the signal is
  // still ignored.
  std::ofstream(script) << "#!/bin/sh\nkill -XFSZ $$\nexit 0\n";
  ASSERT_EQ(::chmod(script.c_str(), 0700), 0);
  // An ignored signal stays ignored across exec, so this sets up the state the started program
  // must not inherit. The former handler is put back right after the call.
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  int status = RunProgramAndWait(script.c_str());
  std::signal(SIGXFSZ, previous);
  ::unlink(script.c_str());
  ::rmdir(pattern);
  EXPECT_EQ(status, 128);  // ended by the signal
}

}  // namespace
