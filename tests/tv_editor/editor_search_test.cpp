/*
 * Tests Find, Replace and Search Again by sending commands to an editor while scripted answers
 * stand in for the dialogs. A test queues its answers first, then sends the command; the dialog
 * hook uses up the answers while the command runs, and its record of calls shows which dialogs
 * were opened. The search text, replacement and options are static members of TEditor, so they are
 * shared between editors and outlive a window.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "editor_fixture.h"
#include "tv/core/commands.h"
#include "tv/editor/search_records.h"
#include "tv/editor/text_search.h"

namespace {

class EditorSearchTest : public EditorTest {
 protected:
  // Clears the static search state, which would otherwise carry the last text and options of one
  // test into the next test of the same process.
  EditorSearchTest() {
    TEditor::findStr.clear();
    TEditor::replaceStr.clear();
    TEditor::editorFlags = 0;
  }
  // The Find dialog answers with this text and these options.
  void AnswerFind(const std::string& text, std::uint16_t options) {
    // The lambda runs later, when the command opens the dialog and AnswerFind has returned, so it
    // must hold copies of the arguments. The record type it casts to has to match the code: edFind
    // passes a FindDialogRecord.
    dialogs.Expect(edFind, cmOK, [text, options](void* info) {
      auto* record = static_cast<FindDialogRecord*>(info);
      SetSearchText(record->find, text);
      record->options = options;
    });
  }
  void AnswerReplace(const std::string& find, const std::string& replacement, std::uint16_t options) {
    // The copies made by [=] serve the same purpose as in AnswerFind, but edReplace passes a
    // ReplaceDialogRecord, which has a second text field.
    dialogs.Expect(edReplace, cmOK, [=](void* info) {
      auto* record = static_cast<ReplaceDialogRecord*>(info);
      SetSearchText(record->find, find);
      SetSearchText(record->replace, replacement);
      record->options = options;
    });
  }
  // Returns once the application is idle, so the command and the dialogs it opened are finished
  // and results can be checked at once. Answers must be queued before the call.
  void Command(std::uint16_t command) {
    terminal.PushEvent(CommandEvent(command));
    Run();
  }
};

TEST_F(EditorSearchTest, FindWithEachOption) {
  struct Case {
    const char* name;
    const char* before;
    const char* find;
    std::uint16_t options;
    const char* after;
  };
  // A match is left selected with the cursor at its end. In "both", "cars" fails as a whole word
  // and "Car" fails on case, so the third word is found. In "whole words", '-' counts as part of a
  // word, which rules out "cdr-car".
  const Case cases[] = {
      {"from the cursor, any case", "(car x) |(CAR y) (car z)", "car", 0, "(car x) (^CAR| y) (car z)"},
      {"case sensitive", "|(CAR x) (car y)", "car", efCaseSensitive, "(CAR x) (^car| y)"},
      {"whole words", "|(cdr-car x) (car y)", "car", efWholeWordsOnly, "(cdr-car x) (^car| y)"},
      {"both", "|cars Car car", "car", efCaseSensitive | efWholeWordsOnly, "cars Car ^car|"},
      {"UTF-8 text", "|(princ \"héllo\")", "héllo", 0, "(princ \"^héllo|\")"},
  };
  // The cases share one fixture, so the static search state carries over between them; each answer
  // sets both text and options and so depends on nothing from the case before.
  for (const Case& c : cases) {
    TFileEditor* editor = EditorWith(c.before);
    AnswerFind(c.find, c.options);
    Command(cmFind);
    EXPECT_EQ(Marked(*editor), c.after) << c.name;
    EXPECT_EQ(TEditor::findStr, c.find) << c.name;
    EXPECT_EQ(TEditor::editorFlags, c.options) << c.name;
  }
}

TEST_F(EditorSearchTest, SearchAgainAndNotFound) {
  TFileEditor* editor = EditorWith("|a x a x a");
  AnswerFind("a", 0);
  Command(cmFind);
  // Ctrl+L repeats the search without a dialog. It goes on from the cursor at offset 1, behind the
  // first match, and selects the "a" at offset 4.
  Press({K(kbCtrlL)});
  EXPECT_EQ(Marked(*editor), "a x ^a| x a");
  Command(cmSearchAgain);
  Command(cmSearchAgain);  // no more: reported, the selection stays
  EXPECT_EQ(Marked(*editor), "a x a x ^a|");
  // One edFind for three repeats shows that repeating opens no dialog; only the last repeat, with
  // no "a" left after the cursor, adds edSearchFailed.
  EXPECT_EQ(dialogs.Codes(), (std::vector<int>{edFind, edSearchFailed}));

  // The next Find dialog opens with the last text and options.
  TEditor::editorFlags = efCaseSensitive;
  dialogs.Expect(edFind, cmCancel);
  Command(cmFind);
  EXPECT_EQ(dialogs.calls.back().text, "a");
  Press({K(kbCtrlQ), T("f")});  // Find again; the hook's default answer searches
  // The cursor is still behind the last "a", so this search fails too and its edSearchFailed is
  // the last call, which puts edFind second to last.
  EXPECT_EQ(dialogs.calls[dialogs.calls.size() - 2].code, edFind);
}

TEST_F(EditorSearchTest, ReplaceOnceAndReplaceAll) {
  TFileEditor* editor = EditorWith("|(setq x 1) (setq x 2)");
  AnswerReplace("x", "count", 0);
  Command(cmReplace);
  EXPECT_EQ(Marked(*editor), "(setq count| 1) (setq x 2)");

  // Replacing starts at the cursor, which stands after "count"; without going back to the start
  // the first "setq" would be missed.
  editor->SetSelect(0, 0);
  AnswerReplace("setq", "SETQ", efReplaceAll | efCaseSensitive);
  Command(cmReplace);
  EXPECT_EQ(editor->GetText(), "(SETQ count 1) (SETQ x 2)");
  EXPECT_EQ(dialogs.Codes(), (std::vector<int>{edReplace, edReplace}));  // no "not found" after all
  Press({K(kbCtrlZ)});                                                   // one undo takes back every replacement
  EXPECT_EQ(editor->GetText(), "(setq count 1) (setq x 2)");

  // A replacement that contains the text is not searched again.
  editor->SetSelect(0, 0);
  AnswerReplace("x", "xx", efReplaceAll);
  Command(cmReplace);
  EXPECT_EQ(editor->GetText(), "(setq count 1) (setq xx 2)");
}

TEST_F(EditorSearchTest, PromptOnReplaceAnswersAndCursorPosition) {
  TFileEditor* editor = EditorWith("|a1 a2 a3 a4");
  // Answers are matched by code, so these may be queued before the edReplace answer although that
  // dialog opens first. Among themselves they are used in this order.
  dialogs.Expect(edReplacePrompt, cmYes);
  dialogs.Expect(edReplacePrompt, cmNo);
  dialogs.Expect(edReplacePrompt, cmCancel);
  AnswerReplace("a", "b", efReplaceAll | efPromptOnReplace);
  Command(cmReplace);
  // Yes replaces a1, No keeps a2 and goes on, and Cancel at a3 ends the run, so there is no fourth
  // prompt for a4.
  EXPECT_EQ(editor->GetText(), "b1 a2 a3 a4");
  EXPECT_EQ(dialogs.Codes(), (std::vector<int>{edReplace, edReplacePrompt, edReplacePrompt, edReplacePrompt}));
  // Each prompt gets the screen position of the cursor, at the end of the match.
  TPoint origin = editor->MakeGlobal({0, 0});
  // Call 0 is the Replace dialog. The matches start at columns 0, 3 and 6, so the cursor behind
  // each is at 1, 4 and 7; "b" is as long as "a", so the first replacement shifts nothing.
  EXPECT_EQ(dialogs.calls[1].where, (TPoint{origin.x + 1, origin.y}));
  EXPECT_EQ(dialogs.calls[2].where, (TPoint{origin.x + 4, origin.y}));
  EXPECT_EQ(dialogs.calls[3].where, (TPoint{origin.x + 7, origin.y}));
}

TEST_F(EditorSearchTest, PromptSeesTheMatchScrolledIntoView) {
  std::string text = "|";
  // Sixty lines put the target far below the rows the window can show, so the editor has to scroll
  // to reach it.
  for (int i = 0; i < 60; ++i) text += "filler\n";
  text += "target\n";
  TFileEditor* editor = EditorWith(text);
  TPoint origin = editor->MakeGlobal({0, 0});
  // The checks run inside the hook because the match is on the screen only until the prompt is
  // answered. Capturing by reference works since Command finishes before these locals go out of
  // scope.
  dialogs.Expect(edReplacePrompt, cmYes, [&](void* info) {
    TPoint where = *static_cast<const TPoint*>(info);
    EXPECT_GE(where.y, origin.y);
    EXPECT_LT(where.y, origin.y + editor->size.y);
    // The position is just behind the match, so the six cells to its left must already show the
    // six letters of "target".
    EXPECT_EQ(terminal.Text(where.x - 6, where.y, 6), "target");
  });
  AnswerReplace("target", "done", efPromptOnReplace);
  Command(cmReplace);
  EXPECT_NE(editor->GetText().find("done"), std::string::npos);
}

TEST_F(EditorSearchTest, CancelledDialogsChangeNothing) {
  TFileEditor* editor = EditorWith("|abc abc");
  // Gives the editor a text that does occur, so a search run despite the cancel would move the
  // cursor or select a match and show up in the marked text.
  TEditor::findStr = "abc";
  dialogs.Expect(edReplace, cmCancel);
  Command(cmReplace);
  EXPECT_EQ(Marked(*editor), "|abc abc");
  EXPECT_EQ(dialogs.Codes(), (std::vector<int>{edReplace}));
}

}  // namespace
