// The environment's questions are answered only by what the user typed after
// seeing them: a paste presses no button, and keys typed ahead of a question
// (while the program was still starting, say) are dropped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/robustness/recovery_record_files.h"
#include "tests/ide/ide_fixture.h"
#include "tv/driver/keys.h"
#include "tests/support/read_file.h"

namespace {

namespace fs = std::filesystem;

class QuestionInputTest : public IdeFixture {};

TEST_F(QuestionInputTest, APasteAtTheSaveQuestionOnQuitDiscardsNothing) {
  const std::string file = work_.Write("p.lsp", "(OLD)\n");
  Start({file});
  TEditWindow* window = EditWindows().front();
  window->Select();
  Type("(NEW) ");
  Key(kbAltX);
  terminal_->PushPaste("banana");
  bool stillAsking = false;
  terminal_->PushCheck([&] { stillAsking = ScreenHas(" Information ") && ScreenHas("Save?"); });
  Key(kbEsc);
  Step();
  EXPECT_TRUE(stillAsking) << Screen();
  EXPECT_EQ(app_->endState, 0);
  ASSERT_EQ(EditWindows().size(), 2u);
  EXPECT_EQ(window->editor->GetText(), "(NEW) (OLD)\n");
  EXPECT_TRUE(window->editor->IsModified());
  EXPECT_EQ(ReadFile(file), "(OLD)\n");
}

// The untitled text of an earlier session is offered while the program
// starts; whatever the user typed or pasted before the question showed, or
// pasted at it, leaves the recovery file alone, and Enter restores the text.
TEST_F(QuestionInputTest, TheRecoveryQuestionAtStartTakesOnlyKeysTypedAtIt) {
  struct Case {
    const char* name;
    std::vector<uint16_t> typedAhead;
    const char* pasted;
    uint16_t answer;
    bool restored;
  };
  const Case cases[] = {
      {"typed-ahead No", {'n'}, nullptr, kbEsc, false},
      {"typed-ahead Enter", {kbEnter}, nullptr, kbEsc, false},
      {"paste typed ahead", {}, nullptr, kbEsc, false},
      {"pasted No", {}, "banana", kbEsc, false},
      {"Enter is Yes", {}, nullptr, kbEnter, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string recovery = work_.Write(".untitled.krelvane-recover", "scratch text");
    for (uint16_t key : c.typedAhead) Key(key);
    if (c.typedAhead.empty() && c.pasted == nullptr && !c.restored) terminal_->PushPaste("banana");
    terminal_->MarkTypedAhead();
    if (c.pasted != nullptr) terminal_->PushPaste(c.pasted);
    std::string question;
    terminal_->PushCheck([&] { question = Screen(); });
    Key(c.answer);
    app_.reset();
    Start();
    EXPECT_NE(question.find("Unsaved text of an untitled window"), std::string::npos) << question;
    bool restored = false;
    for (TEditWindow* window : EditWindows()) restored |= window->editor->GetText() == "scratch text";
    EXPECT_EQ(restored, c.restored);
    // Kept for the next start after Cancel (restored, it stays as the
    // editor's until that is saved).
    EXPECT_TRUE(fs::exists(recovery));
    fs::remove(recovery);
  }
}

// The same for the copy of a file named on the command line: keys typed while
// the program started never answer it, and Enter at it is Yes.
TEST_F(QuestionInputTest, TheRecoveryQuestionOfANamedFileTakesOnlyKeysTypedAtIt) {
  struct Case {
    const char* name;
    std::vector<uint16_t> typedAhead;
    uint16_t answer;
    const char* text;
  };
  const Case cases[] = {
      {"typed-ahead No, then Enter", {'n'}, kbEnter, "(NEW)\n"},
      {"typed-ahead Yes, then Esc", {'y'}, kbEsc, "(OLD)\n"},
      {"typed-ahead Enter, then Esc", {kbEnter}, kbEsc, "(OLD)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = work_.Write("prog.lsp", "(OLD)\n");
    const std::string recovery = (work_.path() / ".prog.lsp.krelvane-recover").string();
    PlantRecoveryFile(recovery, file, "(NEW)\n");
    for (uint16_t key : c.typedAhead) Key(key);
    terminal_->MarkTypedAhead();
    std::string question;
    terminal_->PushCheck([&] { question = Screen(); });
    Key(c.answer);
    app_.reset();
    Start({file});
    EXPECT_NE(question.find("Unsaved text of prog.lsp"), std::string::npos) << question;
    TEditWindow* window = WindowOn(file);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->editor->GetText(), c.text);
    app_.reset();
    fs::remove(recovery);
  }
}

// A box that opens while the mouse button is held (F1 during a drag in an
// editor, the help file missing) drops what was typed ahead and takes the
// release itself; the editor must not go on tracking the mouse after it,
// swallowing every key until the next click.
TEST_F(QuestionInputTest, KeysAfterABoxThatOpenedDuringADragAreTyped) {
  Start();
  TEditWindow* window = NewEditorWith("");
  Step();
  const TPoint inside = window->editor->MakeGlobal({2, 1});
  terminal_->PushMouseDown(inside.x, inside.y);
  Key(kbF1);
  terminal_->PushMouseMove(inside.x + 3, inside.y);
  terminal_->PushMouseUp(inside.x + 3, inside.y);
  Key('q');
  terminal_->MarkTypedAhead();
  bool asked = false;
  terminal_->PushCheck([&] { asked = ScreenHas("Could not open help file."); });
  Key(kbEnter);
  Type("typed");
  EXPECT_TRUE(asked);
  EXPECT_EQ(window->editor->GetText(), "typed");
}

}  // namespace
