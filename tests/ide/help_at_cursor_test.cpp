// Ctrl+F1: help on the word at the cursor; and typing in the help window to
// reach a cross reference.
#include "ide/help_at_cursor.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/ide/ide_fixture.h"
#include "tests/support/prerequisite.h"
#include "tv/driver/keys.h"
#include "tv/help/help_window.h"

namespace {

TEST(HelpTitleAt, OperatorsErrorLinesAndOtherWords) {
  struct Case {
    const char* marked;  // '|' is the cursor
    const char* title;
  } cases[] = {
      {"(|LOOP (PRINC 1))", "LOOP"},
      {"(LO|OP (PRINC 1))", "LOOP"},
      {"(LOOP| (PRINC 1))", "LOOP"},  // just after the word
      {"(loop| 1)", "LOOP"},
      {"(CARS| 1)", ""},  // not CAR
      {"(FACT |5)", ""},
      {"(|<= 1 2)", "<="},
      {"'(A |) B", ""},
      {"3\r\nError 4: Unbound| symbol\r\n", "Error 4"},
      {"Error 12: x|", "Error 12"},
      {"|Error: no number", ""},
      {"(SETQ X \"Error 4: in a text|\")", ""},
      {"|", ""},
  };
  for (const Case& c : cases) {
    std::string text = c.marked;
    const std::size_t cursor = text.find('|');
    text.erase(cursor, 1);
    EXPECT_EQ(HelpTitleAt(text, cursor), c.title) << c.marked;
  }
}

class HelpAtCursorTest : public IdeFixture {
 protected:
  void SetUp() override {
    const std::filesystem::path built = std::filesystem::path(KRELVANE_BINARY_DIR) / "LISP.HLP";
    SKIP_OR_FAIL_UNLESS(std::filesystem::exists(built)) << "LISP.HLP is not built";
    std::filesystem::copy_file(built, program_.path() / "LISP.HLP");
    Start();
  }

  // Presses `key`, then types `typed` into the help window it opens, and
  // returns the window's title and the text of its selected reference.
  struct Seen {
    std::string title;
    std::string selected;
  };
  Seen HelpAfter(uint16_t key, const std::string& typed = "") {
    Seen seen;
    Key(key);
    if (!typed.empty()) terminal_->PushText(typed);
    terminal_->PushCheck([&] {
      auto* window = dynamic_cast<THelpWindow*>(Application->TopView());
      if (window == nullptr) return;
      seen.title = window->title;
      const THelpViewer& viewer = *window->Viewer();
      if (viewer.SelectedCrossRef() < 0) return;
      const THelpCrossRef& ref = viewer.Topic().crossRefs[static_cast<std::size_t>(viewer.SelectedCrossRef())];
      seen.selected = viewer.Topic().paragraphs[ref.paragraph].text.substr(ref.offset, ref.length);
    });
    Key(kbEsc);
    Step();
    return seen;
  }
};

TEST_F(HelpAtCursorTest, CtrlF1OpensTheTopicOfTheWordAtTheCursor) {
  TFileEditor* editor = NewEditorWith("(LOOP (UNTIL T)) (FACT 5)")->editor;
  editor->SetSelect(2, 2);
  EXPECT_EQ(HelpAfter(kbCtrlF1).title, "LOOP");
  editor->SetSelect(19, 19);
  EXPECT_EQ(HelpAfter(kbCtrlF1).title, std::string(kLanguageIndexTitle));

  // On an error line of the output window: that error's topic.
  editor->SetSelect(18, 24);
  Press(kbF5);
  ASSERT_NE(OutputText().find("Error 4:"), std::string::npos) << OutputText();
  app_->OutputWindow()->Select();
  app_->OutputWindow()->editor->SetSelect(2, 2);
  Step();
  EXPECT_EQ(HelpAfter(kbCtrlF1).title, "Error 4");
}

TEST_F(HelpAtCursorTest, TypingInTheHelpWindowMovesToTheReferenceThatStartsSo) {
  NewEditorWith("(FACT 5)")->editor->SetSelect(1, 1);
  EXPECT_EQ(HelpAfter(kbCtrlF1, "LO").selected, "LOOP");
  EXPECT_EQ(HelpAfter(kbCtrlF1, "car").selected, "CAR");
  // The same letter again moves on to the next reference with it.
  const std::string first = HelpAfter(kbCtrlF1, "S").selected;
  const std::string second = HelpAfter(kbCtrlF1, "SS").selected;
  EXPECT_EQ(first[0], 'S');
  EXPECT_EQ(second[0], 'S');
  EXPECT_NE(first, second);
  // Enter follows it.
  Key(kbCtrlF1);
  terminal_->PushText("LO");
  Key(kbEnter);
  std::string title;
  terminal_->PushCheck([&] { title = dynamic_cast<THelpWindow*>(Application->TopView())->title; });
  Key(kbEsc);
  Step();
  EXPECT_EQ(title, "LOOP");
}

}  // namespace
