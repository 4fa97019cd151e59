#include "tv/editor/text_document.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// Applies one replace as its own step of the given kind.
void edit(TextDocument& doc, EditKind kind, std::size_t from, std::size_t to, const std::string& text) {
  doc.BeginStep(kind, {from, to});
  doc.replace(from, to, text);
  doc.EndStep({from + text.size(), from + text.size()});
}

TEST(TextDocument, UndoAndRedoRestoreTextAndCaretStepByStep) {
  TextDocument doc;
  doc.load("hello\r\nworld");
  edit(doc, EditKind::Other, 0, 5, "HELLO");
  edit(doc, EditKind::Other, 7, 12, "there");
  EXPECT_EQ(doc.buffer().text(), "HELLO\r\nthere");

  CaretState caret;
  ASSERT_TRUE(doc.undo(caret));
  EXPECT_EQ(doc.buffer().text(), "HELLO\r\nworld");
  EXPECT_EQ(caret.cursor, 7u);
  EXPECT_EQ(caret.anchor, 12u);
  ASSERT_TRUE(doc.undo(caret));
  EXPECT_EQ(doc.buffer().text(), "hello\r\nworld");
  EXPECT_FALSE(doc.undo(caret));

  ASSERT_TRUE(doc.redo(caret));
  EXPECT_EQ(doc.buffer().text(), "HELLO\r\nworld");
  EXPECT_EQ(caret.cursor, 5u);
  ASSERT_TRUE(doc.redo(caret));
  EXPECT_EQ(doc.buffer().text(), "HELLO\r\nthere");
  EXPECT_FALSE(doc.redo(caret));
}

TEST(TextDocument, TypingMergesUntilBrokenAndANewEditDropsRedo) {
  TextDocument doc;
  for (std::size_t i = 0; i < 3; ++i) edit(doc, EditKind::Typing, i, i, std::string(1, static_cast<char>('a' + i)));
  doc.BreakMerging();
  edit(doc, EditKind::Typing, 3, 3, "d");
  CaretState caret;
  ASSERT_TRUE(doc.undo(caret));
  EXPECT_EQ(doc.buffer().text(), "abc");
  ASSERT_TRUE(doc.undo(caret));
  EXPECT_EQ(doc.buffer().text(), "");
  EXPECT_EQ(caret.cursor, 0u);

  ASSERT_TRUE(doc.redo(caret));
  edit(doc, EditKind::Other, 0, 0, "X");
  EXPECT_FALSE(doc.CanRedo());
  EXPECT_EQ(doc.buffer().text(), "Xabc");
}

TEST(TextDocument, ModifiedFollowsTheSavedState) {
  TextDocument doc;
  doc.load("text");
  EXPECT_FALSE(doc.modified());
  edit(doc, EditKind::Typing, 4, 4, "!");
  EXPECT_TRUE(doc.modified());
  CaretState caret;
  doc.undo(caret);
  EXPECT_FALSE(doc.modified());
  doc.redo(caret);
  EXPECT_TRUE(doc.modified());
  edit(doc, EditKind::Typing, 5, 5, "?");
  doc.MarkSaved();
  EXPECT_FALSE(doc.modified());
  // Typing that merges into the saved step still counts as a change, and
  // undoing the merged step goes past the saved text.
  edit(doc, EditKind::Typing, 6, 6, "#");
  EXPECT_TRUE(doc.modified());
  doc.undo(caret);
  EXPECT_EQ(doc.buffer().text(), "text!");
  EXPECT_TRUE(doc.modified());
}

TEST(TextDocument, WithoutUndoEditsStillMarkModified) {
  TextDocument doc;
  doc.SetUndoEnabled(false);
  edit(doc, EditKind::Other, 0, 0, "clip");
  EXPECT_TRUE(doc.modified());
  EXPECT_FALSE(doc.CanUndo());
  CaretState caret;
  EXPECT_FALSE(doc.undo(caret));
  EXPECT_EQ(doc.buffer().text(), "clip");
}

TEST(TextDocument, SeveralEditsInOneStepUndoTogether) {
  TextDocument doc;
  doc.load("a-b-c");
  doc.BeginStep(EditKind::Other, {0, 0});
  doc.replace(1, 2, "+++");
  doc.replace(5, 6, "");
  doc.EndStep({0, 0});
  EXPECT_EQ(doc.buffer().text(), "a+++bc");
  CaretState caret;
  doc.undo(caret);
  EXPECT_EQ(doc.buffer().text(), "a-b-c");
  doc.redo(caret);
  EXPECT_EQ(doc.buffer().text(), "a+++bc");
}

}  // namespace
}  // namespace tv
