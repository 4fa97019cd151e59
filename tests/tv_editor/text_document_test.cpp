/*
 * Runs a document through edits grouped into steps and checks text, caret and modified flag as the
 * steps are undone and redone. A step is BeginStep with the caret before it, one or more Replace
 * calls, then EndStep with the caret after it. The helper edit wraps a single Replace this way;
 * the last test makes the calls itself to put two in one step.
 */
#include "tv/editor/text_document.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// Applies one replace as its own step of the given kind.
void edit(TextDocument& doc, EditKind kind, std::size_t from, std::size_t to, const std::string& text) {
  // The replaced range serves as the selection before the step, which Undo hands back. The caret
  // given to EndStep sits after the new text, and Redo hands that back.
  doc.BeginStep(kind, {from, to});
  doc.Replace(from, to, text);
  doc.EndStep({from + text.size(), from + text.size()});
}

TEST(TextDocument, UndoAndRedoRestoreTextAndCaretStepByStep) {
  TextDocument doc;
  doc.Load("hello\r\nworld");
  edit(doc, EditKind::Other, 0, 5, "HELLO");
  edit(doc, EditKind::Other, 7, 12, "there");
  EXPECT_EQ(doc.Buffer().Text(), "HELLO\r\nthere");

  CaretState caret;
  ASSERT_TRUE(doc.Undo(caret));
  EXPECT_EQ(doc.Buffer().Text(), "HELLO\r\nworld");
  // The second edit replaced 7 to 12, so Undo selects that range again.
  EXPECT_EQ(caret.cursor, 7u);
  EXPECT_EQ(caret.anchor, 12u);
  ASSERT_TRUE(doc.Undo(caret));
  EXPECT_EQ(doc.Buffer().Text(), "hello\r\nworld");
  EXPECT_FALSE(doc.Undo(caret));

  ASSERT_TRUE(doc.Redo(caret));
  EXPECT_EQ(doc.Buffer().Text(), "HELLO\r\nworld");
  // Redo puts the cursor after "HELLO", at 0 + 5.
  EXPECT_EQ(caret.cursor, 5u);
  ASSERT_TRUE(doc.Redo(caret));
  EXPECT_EQ(doc.Buffer().Text(), "HELLO\r\nthere");
  EXPECT_FALSE(doc.Redo(caret));
}

TEST(TextDocument, TypingMergesUntilBrokenAndANewEditDropsRedo) {
  TextDocument doc;
  // Each letter goes in where the previous one ended, so the three steps merge and one Undo
  // removes "abc".
  for (std::size_t i = 0; i < 3; ++i) edit(doc, EditKind::Typing, i, i, std::string(1, static_cast<char>('a' + i)));
  doc.BreakMerging();
  edit(doc, EditKind::Typing, 3, 3, "d");
  CaretState caret;
  ASSERT_TRUE(doc.Undo(caret));
  EXPECT_EQ(doc.Buffer().Text(), "abc");
  ASSERT_TRUE(doc.Undo(caret));
  EXPECT_EQ(doc.Buffer().Text(), "");
  EXPECT_EQ(caret.cursor, 0u);

  ASSERT_TRUE(doc.Redo(caret));
  // "d" is still waiting to be redone here; the new edit discards it.
  edit(doc, EditKind::Other, 0, 0, "X");
  EXPECT_FALSE(doc.CanRedo());
  EXPECT_EQ(doc.Buffer().Text(), "Xabc");
}

TEST(TextDocument, ModifiedFollowsTheSavedState) {
  TextDocument doc;
  doc.Load("text");
  EXPECT_FALSE(doc.Modified());
  edit(doc, EditKind::Typing, 4, 4, "!");
  EXPECT_TRUE(doc.Modified());
  CaretState caret;
  doc.Undo(caret);
  EXPECT_FALSE(doc.Modified());
  doc.Redo(caret);
  EXPECT_TRUE(doc.Modified());
  // This does not merge with the "!" that was undone and redone: the last Undo below stops at
  // "text!".
  edit(doc, EditKind::Typing, 5, 5, "?");
  doc.MarkSaved();
  EXPECT_FALSE(doc.Modified());
  // Typing that merges into the saved step still counts as a change, and
  // undoing the merged step goes past the saved text.
  edit(doc, EditKind::Typing, 6, 6, "#");
  EXPECT_TRUE(doc.Modified());
  doc.Undo(caret);
  EXPECT_EQ(doc.Buffer().Text(), "text!");
  EXPECT_TRUE(doc.Modified());
}

TEST(TextDocument, WithoutUndoEditsStillMarkModified) {
  TextDocument doc;
  doc.SetUndoEnabled(false);
  edit(doc, EditKind::Other, 0, 0, "clip");
  EXPECT_TRUE(doc.Modified());
  EXPECT_FALSE(doc.CanUndo());
  CaretState caret;
  EXPECT_FALSE(doc.Undo(caret));
  EXPECT_EQ(doc.Buffer().Text(), "clip");
}

TEST(TextDocument, SeveralEditsInOneStepUndoTogether) {
  TextDocument doc;
  doc.Load("a-b-c");
  doc.BeginStep(EditKind::Other, {0, 0});
  doc.Replace(1, 2, "+++");
  // Offsets count in the text as the first Replace left it: in "a+++b-c" the second dash is at 5.
  doc.Replace(5, 6, "");
  doc.EndStep({0, 0});
  EXPECT_EQ(doc.Buffer().Text(), "a+++bc");
  CaretState caret;
  doc.Undo(caret);
  EXPECT_EQ(doc.Buffer().Text(), "a-b-c");
  doc.Redo(caret);
  EXPECT_EQ(doc.Buffer().Text(), "a+++bc");
}

}  // namespace
}  // namespace tv
