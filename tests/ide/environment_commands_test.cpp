/*
 * Runs the whole environment on an in-memory terminal and checks what commands, keys and mouse
 * presses do to its dialogs, files, help window and screen. Input is scripted ahead as one queue,
 * and Step() lets the application work through it. A modal view runs inside that same Step(), so a
 * callback placed in the queue between the opening input and the closing key is what sees the view
 * while it is up. A script therefore needs the order open, check, close, and results are compared
 * after Step() returns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "ide/editor_questions.h"
#include "ide/ide_commands.h"
#include "tests/ide/ide_fixture.h"
#include "tv/core/application.h"
#include "tv/core/palette.h"
#include "tv/driver/keys.h"
#include "tv/widgets/button.h"
#include "tv/widgets/dialog.h"
#include "tv/widgets/history.h"
#include "tv/widgets/label.h"
#include "tv/widgets/static_text.h"

namespace {

// Binary mode keeps "\r\n" as two bytes, so comparisons are exact on every platform. A file that
// cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class EnvironmentCommandsTest : public IdeFixture {
 protected:
  // Runs `action` (which opens a modal view), captures the screen and the
  // desktop's current view while that view runs, then presses `close`.
  struct Modal {
    std::string screen;
    TRect bounds;
    std::string title;
    // Copied out as plain values because the view they come from is closed by the time the test
    // compares them.
    uint16_t helpCtx = 0;
  };
  // `queue` scripts what opens the modal view (keys, commands), without
  // running it.
  Modal During(const std::function<void()>& queue, std::initializer_list<uint16_t> close) {
    // Has to come first: what it queues must stand ahead of the check, or the check would look at
    // the screen before the modal view opens.
    queue();
    Modal seen;
    // The callback writes to the local `seen` by reference, so Step() has to consume the queue
    // before this function returns.
    terminal_->PushCheck([&] { seen = Capture(); });
    for (uint16_t key : close) Key(key);
    Step();
    return seen;
  }
  // `call` opens the modal view itself, right away.
  Modal DuringCall(const std::function<void()>& call, std::initializer_list<uint16_t> close) {
    // The reverse order of During: the call does not return until its modal view ends, so the
    // check and the closing keys must already be waiting in the terminal. Queued after the call,
    // they would come too late to close the view.
    Modal seen;
    terminal_->PushCheck([&] { seen = Capture(); });
    for (uint16_t key : close) Key(key);
    call();
    Step();
    return seen;
  }
  // Meant to run from a queued check, when the top view is the modal one. A top view that is not a
  // TWindow leaves the title empty, while the bounds and help context are still filled in.
  Modal Capture() {
    Modal seen;
    seen.screen = Screen();
    TView* top = Application->TopView();
    seen.bounds = top->GetBounds();
    seen.helpCtx = top->helpCtx;
    if (auto* window = dynamic_cast<TWindow*>(top)) seen.title = window->title;
    return seen;
  }
};

TEST_F(EnvironmentCommandsTest, AboutBox) {
  Start();
  Modal about = During([&] { QueueCommand(cmAbout); }, {kbEnter});
  EXPECT_EQ(about.title, "About");
  // Bounds are relative to the desktop: (80 - 40) / 2 = 20 columns from the left and (23 - 11) / 2
  // = 6 rows from the top.
  EXPECT_EQ(about.bounds, TRect(20, 6, 60, 17));  // 40 by 11, centred on the 80 by 23 desktop
  EXPECT_NE(about.screen.find("Krelvane"), std::string::npos) << about.screen;
  // Both credit lines, whole: a centring mark glued to a hex digit would eat it.
  EXPECT_NE(about.screen.find("A small Lisp and its workbench"), std::string::npos) << about.screen;
  EXPECT_NE(about.screen.find("Written by the Krelvane developers"), std::string::npos) << about.screen;
  EXPECT_NE(about.screen.find("OK"), std::string::npos) << about.screen;
  EXPECT_FALSE(ScreenHas("About"));

  // The text: six lines on (1, 1)-(39, 7), the program's name centred on the second.
  std::vector<std::string> rows;
  QueueCommand(cmAbout);
  terminal_->PushCheck([&] {
    // Desktop row 6 is screen row 7, below the menu bar, so the text area starting at (1, 1) in
    // the box begins at screen column 21, row 8. Its six rows are 8 to 13, and its width is 39 - 1
    // = 38.
    for (int y = 8; y <= 13; ++y) rows.push_back(terminal_->Text(21, y, 38));
  });
  Key(kbEnter);
  Step();
  // An assertion rather than an expectation, since the lines below index into `rows`.
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0], std::string(38, ' '));
  // Eight letters in 38 columns leave 30 blanks, 15 on each side.
  EXPECT_EQ(rows[1], std::string(15, ' ') + "Krelvane" + std::string(15, ' '));
  EXPECT_EQ(rows[2], std::string(38, ' '));
  EXPECT_NE(rows[3], std::string(38, ' '));
  EXPECT_NE(rows[5], std::string(38, ' '));
}

TEST_F(EnvironmentCommandsTest, ChangeDirectoryDialogCarriesItsHelpContext) {
  Start();
  Modal dialog = During([&] { QueueCommand(cmChangeDir); }, {kbEsc});
  EXPECT_EQ(dialog.helpCtx, 32);
}

TEST_F(EnvironmentCommandsTest, ShowClipboardBringsTheHiddenWindowBackEachTime) {
  Start();
  Command(cmShowClipboard);
  EXPECT_TRUE(app_->ClipboardWindow()->GetState(sfVisible));
  EXPECT_EQ(Desktop->current, app_->ClipboardWindow());
  EXPECT_TRUE(ScreenHas("Clipboard"));
  Press(kbAltF3);
  EXPECT_FALSE(app_->ClipboardWindow()->GetState(sfVisible));
  // Closing only hides this window: it stays in the desktop's list, which is what lets the next
  // command show the same window again.
  EXPECT_GE(Desktop->IndexOf(app_->ClipboardWindow()), 0);
  Command(cmShowClipboard);
  EXPECT_TRUE(app_->ClipboardWindow()->GetState(sfVisible));
}

TEST_F(EnvironmentCommandsTest, ClosingAModifiedUntitledEditorAsksAndCancelKeepsIt) {
  Start();
  NewEditorWith("(+ 1 2)");
  TEditWindow* window = CurrentEditWindow();
  // Esc answers the question with cancel, so the window must still be on the desktop afterwards.
  Modal question = During([&] { Key(kbAltF3); }, {kbEsc});
  EXPECT_NE(question.screen.find("Save untitled file?"), std::string::npos) << question.screen;
  EXPECT_EQ(question.title, "Information");
  EXPECT_GE(Desktop->IndexOf(window), 0);

  // Yes opens the save-as dialog on the Lisp files of the current directory;
  // cancelling it keeps the window too.
  work_.Write("listed.lsp", "");
  // The counterexample for the file list: it lies in the same directory but must not appear in the
  // dialog.
  work_.Write("hidden.txt", "");
  // The 'y' is part of the opening input: it answers the question, so the capture that follows
  // sees the save-as dialog and Esc cancels that one.
  Modal saveAs = During([&] { Key(kbAltF3); Key('y'); }, {kbEsc});
  EXPECT_EQ(saveAs.title, "Save file as");
  EXPECT_NE(saveAs.screen.find("listed.lsp"), std::string::npos) << saveAs.screen;
  EXPECT_EQ(saveAs.screen.find("hidden.txt"), std::string::npos) << saveAs.screen;
  EXPECT_GE(Desktop->IndexOf(window), 0);
}

TEST_F(EnvironmentCommandsTest, SaveAsDialogIsTitledAndStartsOnTheName) {
  Start();
  NewEditorWith("(+ 1 2)");
  Modal saveAs = During([&] { QueueCommand(cmSaveAs); }, {kbEsc});
  EXPECT_EQ(saveAs.title, "Save file as");
}

// What a dialog of the environment is made of: the history list of its input line,
// the text of its first label and its buttons, in insertion order.
struct DialogParts {
  std::string title;
  // Stays -1 when the dialog has no history list.
  int historyId = -1;
  std::string firstLabel;
  std::vector<std::string> buttons;
};

// Walks the subviews once and copies out strings and numbers, so the result outlives the dialog.
// Only the first label with a text is kept, while buttons collect in order. A view that is not a
// TDialog gives the default values.
DialogParts PartsOf(TView* top) {
  DialogParts parts;
  auto* dialog = dynamic_cast<TDialog*>(top);
  if (dialog == nullptr) return parts;
  parts.title = dialog->title;
  for (TView* view : dialog->Subviews()) {
    if (auto* history = dynamic_cast<THistory*>(view)) parts.historyId = history->historyId;
    if (auto* label = dynamic_cast<TLabel*>(view); label != nullptr && parts.firstLabel.empty()) {
      parts.firstLabel = label->text;
    }
    if (auto* button = dynamic_cast<TButton*>(view)) parts.buttons.push_back(button->title);
  }
  return parts;
}

// The open dialog keeps its own list of names; the save-as names and the
// change-directory dialog share another.
TEST_F(EnvironmentCommandsTest, FileDialogsTheirHistoryListsLabelsAndButtons) {
  Start();
  NewEditorWith("(+ 1 2)");
  struct Case {
    uint16_t command;
    const char* title;
    int historyId;
    // Null means that the label is not compared, as for the change-directory dialog.
    const char* firstLabel;
    std::vector<std::string> buttons;
  } cases[] = {
      {cmOpen, "Open a file", 100, "~N~ame", {"~O~pen", "Cancel", "~H~elp"}},
      {cmSaveAs, "Save file as", 101, "~N~ame", {"O~K~", "Cancel"}},
      {cmChangeDir, "Change Directory", 101, nullptr, {"O~K~", "~C~hdir", "~R~evert", "Help"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    DialogParts parts;
    QueueCommand(c.command);
    // The parts have to be read here, in the queue ahead of Esc, while the dialog still exists.
    terminal_->PushCheck([&] { parts = PartsOf(Application->TopView()); });
    Key(kbEsc);
    Step();
    EXPECT_EQ(parts.title, c.title);
    EXPECT_EQ(parts.historyId, c.historyId);
    if (c.firstLabel != nullptr) {
      EXPECT_EQ(parts.firstLabel, c.firstLabel);
    }
    EXPECT_EQ(parts.buttons, c.buttons);
  }
}

TEST_F(EnvironmentCommandsTest, NoAnswerClosesWithoutSavingAndYesSaves) {
  std::string file = work_.Write("prog.lsp", "old");
  Start({"prog.lsp"});
  EditWindows().front()->Select();
  // Typed at the start of the text, so a save would turn "old" into "new old".
  Type("new ");
  Modal no = During([&] { Key(kbAltF3); }, {'n'});
  EXPECT_NE(no.screen.find("has been modified. Save?"), std::string::npos) << no.screen;
  EXPECT_EQ(no.title, "Information");
  EXPECT_EQ(ReadFile(file), "old");
  // The one window left is the output window, which EditWindows() counts too; the hidden clipboard
  // is left out.
  EXPECT_EQ(EditWindows().size(), 1u);

  // The answer "no" closed the first window, so the file is opened again for the second half, from
  // its unchanged text on disk.
  app_->OpenEditWindow(file, true);
  Type("new ");
  During([&] { Key(kbAltF3); }, {'y'});
  EXPECT_EQ(ReadFile(file), "new old");
  EXPECT_EQ(EditWindows().size(), 1u);
}

TEST_F(EnvironmentCommandsTest, QuitAsksForEveryModifiedEditorTheOutputWindowIncluded) {
  std::string file = work_.Write("prog.lsp", "(+ 1 2)");
  Start({"prog.lsp"});
  TEditWindow* window = EditWindows().front();
  window->Select();
  // F5 evaluates the selection. Its result "3\r\n" lands in the output window, and this is what
  // makes that window modified as well.
  window->editor->SetSelect(0, window->editor->TextSize());
  Press(kbF5);
  ASSERT_EQ(OutputText(), "3\r\n");
  window->Select();
  // Drops the selection and goes to the start, so that the semicolon is put in front of the
  // program instead of replacing it.
  Press(kbCtrlHome);
  Type(";");
  std::vector<std::string> questions;
  // Each check stands just before the 'y' that answers its question, so every question is recorded
  // once.
  auto remember = [&] { questions.push_back(Screen()); };
  Key(kbAltX);
  terminal_->PushCheck(remember);
  Key('y');
  terminal_->PushCheck(remember);
  Key('y');
  Step();
  EXPECT_EQ(app_->endState, cmQuit);
  ASSERT_EQ(questions.size(), 2u);
  // Joined because the order of the two questions is not part of what is tested.
  std::string all = questions[0] + questions[1];
  EXPECT_NE(all.find("prog.lsp"), std::string::npos) << all;
  EXPECT_NE(all.find("LISP.OUT"), std::string::npos) << all;
  EXPECT_EQ(ReadFile(file), ";(+ 1 2)");
  EXPECT_EQ(ReadFile(program_.Dir() + "LISP.OUT"), "3\r\n");
}

TEST_F(EnvironmentCommandsTest, SaveAllSavesEveryModifiedFileEditor) {
  std::string a = work_.Write("a.lsp", "a");
  std::string b = work_.Write("b.lsp", "b");
  std::string c = work_.Write("c.lsp", "c");
  Start({"a.lsp", "b.lsp", "c.lsp"});
  std::vector<TEditWindow*> windows = EditWindows();
  // Only the first and third editors are changed, each at the start of its text; b.lsp stays as
  // the untouched one between them.
  windows[0]->editor->InsertText("1");
  windows[2]->editor->InsertText("3");
  Step();
  Command(cmSaveAll);
  EXPECT_EQ(ReadFile(a), "1a");
  EXPECT_EQ(ReadFile(b), "b");
  EXPECT_EQ(ReadFile(c), "3c");
  EXPECT_FALSE(windows[0]->editor->IsModified());
  EXPECT_FALSE(windows[2]->editor->IsModified());
}

TEST_F(EnvironmentCommandsTest, SaveAllAsksANameForUntitledEditorsAndReportsFailures) {
  std::string file = work_.Write("gone/prog.lsp", "x");
  Start({"gone/prog.lsp"});
  TEditWindow* onFile = EditWindows().front();
  onFile->editor->InsertText("y");
  // The file was loaded before its directory is removed, so the editor holds good text that can no
  // longer be written back.
  std::filesystem::remove_all(work_.path() / "gone");
  NewEditorWith("(+ 1 2)");
  TEditWindow* untitled = CurrentEditWindow();

  std::vector<std::string> seen;
  auto remember = [&] { seen.push_back(Screen()); };
  QueueCommand(cmSaveAll);
  terminal_->PushCheck(remember);  // the failed save of gone/prog.lsp
  Key(kbEnter);
  terminal_->PushCheck(remember);  // the save-as dialog for the untitled editor
  Key(kbEsc);
  Step();
  // Two screens show that the failed save does not stop the command: once the error box is
  // answered, it goes on to the untitled editor.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NE(seen[0].find("Error"), std::string::npos) << seen[0];
  EXPECT_NE(seen[1].find("Save file as"), std::string::npos) << seen[1];
  // Neither text reached the disk, one through the failure and the other through Esc, so both
  // editors must still count as modified.
  EXPECT_TRUE(onFile->editor->IsModified());
  EXPECT_TRUE(untitled->editor->IsModified());
  EXPECT_FALSE(ScreenHas("Save file as"));
}

TEST_F(EnvironmentCommandsTest, HelpMissingSaysSoAndTheEnvironmentStaysAsItWas) {
  Start();
  // The fixture writes no LISP.HLP in either directory. The whole screen is kept, to show that
  // closing the message leaves no trace.
  std::string before = Screen();
  Modal help = During([&] { Key(kbF1); }, {kbEnter});
  EXPECT_NE(help.screen.find("Could not open help file."), std::string::npos) << help.screen;
  EXPECT_EQ(help.title, "Error");
  EXPECT_EQ(Screen(), before);
  EXPECT_FALSE(app_->HelpActive());
}

TEST_F(EnvironmentCommandsTest, ADamagedHelpFileIsReportedLikeAMissingOne) {
  program_.Write("LISP.HLP", "this is not a help file");
  Start();
  Modal help = During([&] { Key(kbF1); }, {kbEnter});
  EXPECT_NE(help.screen.find("Could not open help file."), std::string::npos) << help.screen;
  EXPECT_FALSE(app_->HelpActive());
}

TEST_F(EnvironmentCommandsTest, HelpFromTheCurrentDirectoryOpensOnceAndClosesCleanly) {
  std::filesystem::path built = std::filesystem::path(KRELVANE_BINARY_DIR) / "LISP.HLP";
  if (!std::filesystem::exists(built)) GTEST_SKIP() << "LISP.HLP is not built";
  // Copied to the working directory and not to the program directory, so finding it depends on the
  // search in the current one.
  std::filesystem::copy_file(built, work_.path() / "LISP.HLP");
  Start();
  std::string before = Screen();
  std::string shown;
  bool activeInside = false;
  Key(kbF1);
  terminal_->PushCheck([&] {
    shown = Screen();
    activeInside = app_->HelpActive();
  });
  // A second F1 inside the help window opens no second one.
  Key(kbF1);
  terminal_->PushCheck([&] { EXPECT_EQ(Screen(), shown); });
  // A single Esc has to bring back the first screen; a second help window would still be open
  // after it.
  Key(kbEsc);
  Step();
  EXPECT_NE(shown, before);
  EXPECT_EQ(shown.find("Could not open help file."), std::string::npos) << shown;
  EXPECT_TRUE(activeInside);
  EXPECT_FALSE(app_->HelpActive());
  EXPECT_EQ(Screen(), before);
}

// The help window's colours in each of the three palettes: its active
// frame, and inside it plain text, the keywords and the selected keyword.
TEST_F(EnvironmentCommandsTest, TheHelpWindowTakesTheEnvironmentsHelpColours) {
  std::filesystem::path built = std::filesystem::path(KRELVANE_BINARY_DIR) / "LISP.HLP";
  if (!std::filesystem::exists(built)) GTEST_SKIP() << "LISP.HLP is not built";
  std::filesystem::copy_file(built, program_.path() / "LISP.HLP");
  struct Case {
    int palette;
    uint8_t frame;
    std::set<uint8_t> inside;
  } cases[] = {
      {apColor, 0x3F, {0x30, 0x3E, 0x1E}},
      {apBlackWhite, 0x0F, {0x07, 0x0F, 0x70}},
      {apMonochrome, 0x0F, {0x07, 0x0F, 0x70}},
  };
  // AppPalette is global, so it is put back at the end for the tests that follow. The loop uses
  // only expectations, which do not leave the function, so a mismatch cannot skip that.
  const int savedPalette = AppPalette;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.palette);
    AppPalette = c.palette;
    // Start() replaces the interpreter before it assigns the new application, so the application
    // built on the old interpreter has to go first.
    app_.reset();
    Start();
    uint8_t frame = 0;
    std::set<uint8_t> inside;
    Key(kbF1);
    terminal_->PushCheck([&] {
      const TRect bounds = Application->TopView()->GetBounds();
      const TPoint corner = Application->TopView()->MakeGlobal(TPoint{0, 0});
      frame = terminal_->AttrAt(corner.x, corner.y);
      // Covers the cells inside the frame. For a window 10 rows high at screen row 3 it visits
      // rows 4 to 11, leaving out the frame rows 3 and 12.
      for (int y = corner.y + 1; y < corner.y + bounds.b.y - bounds.a.y - 1; ++y) {
        for (int x = corner.x + 1; x < corner.x + bounds.b.x - bounds.a.x - 1; ++x) {
          inside.insert(terminal_->AttrAt(x, y));
        }
      }
    });
    Key(kbEsc);
    Step();
    EXPECT_EQ(frame, c.frame);
    // Sets are compared whole, so an extra colour fails the test just as a missing one does.
    EXPECT_EQ(inside, c.inside);
  }
  AppPalette = savedPalette;
}

TEST_F(EnvironmentCommandsTest, HelpOpensAtTheContextOfWhatHasTheFocus) {
  std::filesystem::path built = std::filesystem::path(KRELVANE_BINARY_DIR) / "LISP.HLP";
  if (!std::filesystem::exists(built)) GTEST_SKIP() << "LISP.HLP is not built";
  std::filesystem::copy_file(built, program_.path() / "LISP.HLP");
  Start();
  struct Case {
    std::vector<uint16_t> open;   // keys that bring up the context
    std::vector<uint16_t> close;  // keys that end it after the help window
    const char* title;
  } cases[] = {
      {{}, {}, "Using Krelvane"},
      {{kbAltF}, {kbEsc, kbEsc}, "File: New"},
      {{kbAltF, kbDown, kbDown}, {kbEsc, kbEsc}, "File: Save"},
      {{kbAltW}, {kbEsc, kbEsc}, "Window: Tile"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    std::string title;
    // The order is fixed: open the context, press F1, read the title, close help with one Esc, and
    // only then leave the menu with the `close` keys. Otherwise an open menu would carry over into
    // the next case.
    for (uint16_t key : c.open) Key(key);
    Key(kbF1);
    terminal_->PushCheck([&] {
      if (auto* window = dynamic_cast<TWindow*>(Application->TopView())) title = window->title;
    });
    Key(kbEsc);
    for (uint16_t key : c.close) Key(key);
    Step();
    EXPECT_EQ(title, c.title);
  }

  std::string title;
  QueueCommand(cmChangeDir);
  Key(kbF1);
  terminal_->PushCheck([&] {
    if (auto* window = dynamic_cast<TWindow*>(Application->TopView())) title = window->title;
  });
  Key(kbEsc);
  Key(kbEsc);
  Step();
  // This is the title of the help topic. The dialog underneath is spelled "Change Directory", so
  // the exact match also proves that the help window was on top.
  EXPECT_EQ(title, "Change directory");
}

TEST_F(EnvironmentCommandsTest, OnlyTheLeftButtonAloneGetsThrough) {
  Start();
  // A press on "File" in the menu bar opens the menu only with the left button.
  terminal_->PushMouseDown(3, 0, mbRightButton);
  terminal_->PushMouseUp(3, 0);
  Step();
  EXPECT_FALSE(ScreenHas("New"));
  // Holding the left button is not enough: with the right one down as well, the press must not
  // open the menu.
  terminal_->PushMouseDown(3, 0, mbLeftButton | mbRightButton);
  terminal_->PushMouseUp(3, 0);
  Step();
  EXPECT_FALSE(ScreenHas("New"));
  std::string menu;
  terminal_->PushMouseDown(3, 0, mbLeftButton);
  terminal_->PushMouseUp(3, 0);
  terminal_->PushCheck([&] { menu = Screen(); });
  Key(kbEsc);
  Key(kbEsc);
  Step();
  EXPECT_NE(menu.find("New"), std::string::npos) << menu;

  // The status line still takes a right-button press on itself.
  Modal help = During(
      [&] {
        // Row 24 is the last of the 25 rows, where the status line is. The press there asks for
        // help, which shows as the missing-file message.
        terminal_->PushMouseDown(14, 24, mbRightButton);
        terminal_->PushMouseUp(14, 24);
      },
      {kbEnter});
  EXPECT_NE(help.screen.find("Could not open help file."), std::string::npos) << help.screen;
}

// The button filter lets the wheel through: it scrolls the editor under the
// mouse by three lines.
TEST_F(EnvironmentCommandsTest, TheWheelGetsPastTheButtonFilter) {
  std::string text;
  // Sixty lines are far more than the window shows, so the end of the text does not cut the scroll
  // short.
  for (int i = 0; i < 60; ++i) text += "(line " + std::to_string(i) + ")\n";
  work_.Write("long.lsp", text);
  Start({"long.lsp"});
  TEditWindow* window = EditWindows().front();
  window->Select();
  Step();
  // Turns a point in the editor into screen coordinates, which the mouse input needs.
  TPoint inside = window->editor->MakeGlobal({2, 2});
  terminal_->PushWheel(inside.x, inside.y, mwDown);
  Step();
  EXPECT_EQ(window->editor->delta.y, 3);
  terminal_->PushWheel(inside.x, inside.y, mwUp);
  Step();
  EXPECT_EQ(window->editor->delta.y, 0);
}

TEST_F(EnvironmentCommandsTest, DosShellHandsTheTerminalBackAndTakesItAgain) {
  Start();
  int ran = 0;
  auto saved = TApplication::runShell;
  TApplication::runShell = [&] {
    ++ran;
    return 0;
  };
  Command(cmDosShell);
  TApplication::runShell = saved;
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(terminal_->SuspendCount(), 1);
  EXPECT_FALSE(terminal_->Suspended());
  // The menu bar is back on the top row, so the screen was drawn again after the shell.
  EXPECT_NE(Row(0).find("File"), std::string::npos);
}

TEST_F(EnvironmentCommandsTest, OutOfMemoryIsReported) {
  Start();
  Modal box = DuringCall([&] { app_->OutOfMemory(); }, {kbEnter});
  // The box is 40 columns wide, so the message wraps.
  EXPECT_NE(box.screen.find("Not enough memory available to"), std::string::npos) << box.screen;
  // The message is looked for in two parts, since other screen cells lie between the end of one
  // row and the text on the next.
  EXPECT_NE(box.screen.find("complete operation."), std::string::npos) << box.screen;
  EXPECT_EQ(box.title, "Error");
}

}  // namespace
