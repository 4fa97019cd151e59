// The environment's questions are answered only by what the user typed after
// seeing them: a paste presses no button, and keys typed ahead of a question
// (while the program was still starting, say) are dropped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/ide/ide_fixture.h"
#include "tv/driver/keys.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class QuestionInputTest : public IdeFixture {};

TEST_F(QuestionInputTest, APasteAtTheSaveQuestionOnQuitDiscardsNothing) {
  const std::string file = work_.Write("p.lsp", "(OLD)\n");
  Start({file});
  TEditWindow* window = EditWindows().front();
  window->Select();
  Type("(NEW) ");
  Key(kbAltX);
  terminal_->pushPaste("banana");
  bool stillAsking = false;
  terminal_->pushCheck([&] { stillAsking = ScreenHas(" Information ") && ScreenHas("Save?"); });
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
    if (c.typedAhead.empty() && c.pasted == nullptr && !c.restored) terminal_->pushPaste("banana");
    terminal_->markTypedAhead();
    if (c.pasted != nullptr) terminal_->pushPaste(c.pasted);
    std::string question;
    terminal_->pushCheck([&] { question = Screen(); });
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

// A box that opens while the mouse button is held (F1 during a drag in an
// editor, the help file missing) drops what was typed ahead and takes the
// release itself; the editor must not go on tracking the mouse after it,
// swallowing every key until the next click.
TEST_F(QuestionInputTest, KeysAfterABoxThatOpenedDuringADragAreTyped) {
  Start();
  TEditWindow* window = NewEditorWith("");
  Step();
  const TPoint inside = window->editor->MakeGlobal({2, 1});
  terminal_->pushMouseDown(inside.x, inside.y);
  Key(kbF1);
  terminal_->pushMouseMove(inside.x + 3, inside.y);
  terminal_->pushMouseUp(inside.x + 3, inside.y);
  Key('q');
  terminal_->markTypedAhead();
  bool asked = false;
  terminal_->pushCheck([&] { asked = ScreenHas("Could not open help file."); });
  Key(kbEnter);
  Type("typed");
  EXPECT_TRUE(asked);
  EXPECT_EQ(window->editor->GetText(), "typed");
}

}  // namespace
