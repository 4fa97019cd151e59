/*
 * Drives IdeEditorDialog, the function behind the editor's dialog hook, with a code and an info
 * pointer whose type depends on the code: a file name, a search record or a point. Since a box
 * holds the call until it is answered, Ask queues its input first, then makes the call and returns
 * the command that closed the box. A Seen record keeps what the box showed while it was open. The
 * message table and the hook pointer are also checked directly, without opening a box.
 */
#include "ide/editor_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <vector>

#include "tests/ide/ide_fixture.h"
#include "tv/driver/keys.h"
#include "tv/editor/editor_dialog.h"
#include "tv/editor/search_records.h"
#include "tv/widgets/message_box.h"

namespace {

class EditorDialogTest : public IdeFixture {
 protected:
  // Filled while the box is open, because the box is gone once the call returns. The text is
  // appended to, so each box needs a fresh Seen.
  struct Seen {
    std::string title;
    std::string text;  // the box's cells, whitespace folded to single spaces
    TRect bounds;
  };

  // Calls the hook with the box or dialog answered by `keys`.
  uint16_t Ask(int code, void* info, std::initializer_list<uint16_t> keys, Seen* seen = nullptr,
               const std::string& typed = "") {
    // Queued ahead of the text and keys, so it sees the box as it opened, before any input changes
    // it. It captures by reference and so has to run before Ask returns. If no box is open, the
    // top view is the application itself and seen stays blank.
    terminal_->pushCheck([&] {
      TView* top = Application->TopView();
      if (seen == nullptr || top == Application) return;
      if (auto* window = dynamic_cast<TWindow*>(top)) seen->title = window->title;
      seen->bounds = top->GetBounds();
      // The terminal is read by screen cell, so the box's own origin is converted to screen
      // coordinates first.
      TPoint corner = top->MakeGlobal(TPoint{0, 0});
      std::string cells;
      // Leaves out the frame: the first and last rows, and one column on each side. The space
      // added after each row keeps the last word of one row apart from the first of the next, so a
      // message that wraps can still be found as one string.
      for (int y = 1; y + 1 < top->size.y; ++y) {
        cells += terminal_->text(corner.x + 1, corner.y + y, top->size.x - 2) + " ";
      }
      std::istringstream words(cells);
      std::string word;
      while (words >> word) seen->text += (seen->text.empty() ? "" : " ") + word;
    });
    // Typed text goes in before the keys, since a key such as Enter closes the dialog.
    if (!typed.empty()) terminal_->pushText(typed);
    for (uint16_t key : keys) Key(key);
    uint16_t result = IdeEditorDialog(code, info);
    Step();
    return result;
  }
};

// Esc gives cmCancel even for the write error, where Enter on the other error boxes gives cmOK,
// and for the overwrite question. The untitled case passes a file name too, but its message does
// not show it.
TEST_F(EditorDialogTest, MessageBoxesForEveryCodeThatReportsOrAsks) {
  Start();
  char fileName[] = "/w/prog.lsp";
  struct Case {
    int code;
    void* info;
    const char* title;
    const char* message;
    uint16_t key;
    uint16_t result;
  } cases[] = {
      {edOutOfMemory, nullptr, "Error", "Not enough memory for this operation.", kbEnter, cmOK},
      {edReadError, fileName, "Error", "Error reading file /w/prog.lsp.", kbEnter, cmOK},
      {edWriteError, fileName, "Error", "Error writing file /w/prog.lsp.", kbEsc, cmCancel},
      {edCreateError, fileName, "Error", "Error creating file /w/prog.lsp.", kbEnter, cmOK},
      {edSaveModify, fileName, "Information", "/w/prog.lsp has been modified. Save?", 'y', cmYes},
      {edSaveModify, fileName, "Information", "/w/prog.lsp has been modified. Save?", 'n', cmNo},
      {edSaveModify, fileName, "Information", "/w/prog.lsp has been modified. Save?", kbEsc, cmCancel},
      {edSaveUntitled, fileName, "Information", "Save untitled file?", 'n', cmNo},
      {edSearchFailed, nullptr, "Error", "Search string not found.", kbEnter, cmOK},
      {edOverwrite, fileName, "Warning", "/w/prog.lsp already exists. Overwrite?", 'y', cmYes},
      {edOverwrite, fileName, "Warning", "/w/prog.lsp already exists. Overwrite?", 'n', cmNo},
      {edOverwrite, fileName, "Warning", "/w/prog.lsp already exists. Overwrite?", kbEsc, cmCancel},
      {edChangedOnDisk, fileName, "Warning", "/w/prog.lsp has been changed by another program. Overwrite?", 'y', cmYes},
      {edChangedOnDisk, fileName, "Warning", "/w/prog.lsp has been changed by another program. Overwrite?", 'n', cmNo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Seen seen;
    EXPECT_EQ(Ask(c.code, c.info, {c.key}, &seen), c.result);
    EXPECT_EQ(seen.title, c.title);
    EXPECT_NE(seen.text.find(c.message), std::string::npos) << seen.text;
  }
}

// Needs no Start, since it only reads the table. Rows with the same options share a title in the
// test above: 0x0401 goes with Error, 0x0B02 with Information and 0x0300 with Warning.
TEST_F(EditorDialogTest, TheTableBehindTheBoxes) {
  struct Case {
    int code;
    const char* format;
    bool takesFileName;
    uint16_t options;
  } cases[] = {
      {0, "Not enough memory for this operation.", false, 0x0401},
      {1, "Error reading file %s.", true, 0x0401},
      {2, "Error writing file %s.", true, 0x0401},
      {3, "Error creating file %s.", true, 0x0401},
      {4, "%s has been modified. Save?", true, 0x0B02},
      {5, "Save untitled file?", false, 0x0B02},
      {8, "Search string not found.", false, 0x0401},
      {11, "%s already exists. Overwrite?", true, 0x0300},
      {12, "%s has been changed by another program. Overwrite?", true, 0x0300},
  };
  for (const Case& c : cases) {
    const EditorMessage* message = EditorMessageFor(c.code);
    ASSERT_NE(message, nullptr) << c.code;
    EXPECT_STREQ(message->format, c.format);
    EXPECT_EQ(message->takesFileName, c.takesFileName) << c.code;
    EXPECT_EQ(message->options, c.options) << c.code;
  }
  // Codes 6, 7, 9 and 10 are save as, find, replace and the replace prompt, which have no entry in
  // this table; 13 and -1 lie just outside the range of codes.
  for (int code : {6, 7, 9, 10, 13, -1}) EXPECT_EQ(EditorMessageFor(code), nullptr) << code;

  // Listed in numeric order, so each constant must equal its index. This ties the names to the
  // bare numbers used in the table above.
  const int codes[] = {edOutOfMemory, edReadError, edWriteError,   edCreateError, edSaveModify,    edSaveUntitled,
                       edSaveAs,      edFind,      edSearchFailed, edReplace,     edReplacePrompt, edOverwrite,
                       edChangedOnDisk};
  for (int i = 0; i <= 12; ++i) EXPECT_EQ(codes[i], i);
  // Each option is a separate bit, so they can be combined: prompt and replace all together give
  // 0x0004 | 0x0008 = 0x000C.
  EXPECT_EQ(efCaseSensitive, 0x0001);
  EXPECT_EQ(efWholeWordsOnly, 0x0002);
  EXPECT_EQ(efPromptOnReplace, 0x0004);
  EXPECT_EQ(efReplaceAll, 0x0008);
}

TEST_F(EditorDialogTest, FindAndReplaceDialogsReadAndWriteTheEditorsRecords) {
  Start();
  FindDialogRecord find{};
  std::strcpy(find.find, "old");
  find.options = efCaseSensitive;
  Seen seen;
  // The check sees "old" before "new" is typed. The result is "new" and not "oldnew", so typing
  // replaces the text the dialog opened with.
  EXPECT_EQ(Ask(edFind, &find, {kbEnter}, &seen, "new"), cmOK);
  EXPECT_EQ(seen.title, "Find");
  EXPECT_NE(seen.text.find("old"), std::string::npos) << "opens with the previous text: " << seen.text;
  EXPECT_EQ(SearchText(find.find), "new");
  EXPECT_EQ(uint16_t{find.options}, efCaseSensitive);

  FindDialogRecord untouched{};
  std::strcpy(untouched.find, "keep");
  // Cancelling must leave the caller's record as it was.
  EXPECT_EQ(Ask(edFind, &untouched, {kbEsc}), cmCancel);
  EXPECT_EQ(SearchText(untouched.find), "keep");

  ReplaceDialogRecord replace{};
  std::strcpy(replace.find, "a");
  std::strcpy(replace.replace, "b");
  replace.options = efPromptOnReplace | efReplaceAll;
  Seen replaceSeen;
  // Enter alone, with nothing typed, has to bring both strings and both option bits back unchanged
  // through the dialog.
  EXPECT_EQ(Ask(edReplace, &replace, {kbEnter}, &replaceSeen), cmOK);
  EXPECT_EQ(replaceSeen.title, "Replace");
  EXPECT_EQ(SearchText(replace.find), "a");
  EXPECT_EQ(SearchText(replace.replace), "b");
  EXPECT_EQ(uint16_t{replace.options}, efPromptOnReplace | efReplaceAll);
}

TEST_F(EditorDialogTest, SaveAsOffersTheFileDialog) {
  Start();
  // The info pointer carries no length, so the buffer is given the full record size.
  std::vector<char> name(kFileNameRecordSize, '\0');
  Seen seen;
  EXPECT_EQ(Ask(edSaveAs, name.data(), {kbEsc}, &seen), cmCancel);
  EXPECT_EQ(seen.title, "Save file as");
}

TEST_F(EditorDialogTest, TheReplacePromptAvoidsTheFoundText) {
  Start();
  TPoint nearTop{10, 4};
  Seen low;
  EXPECT_EQ(Ask(edReplacePrompt, &nearTop, {'y'}, &low), cmYes);
  // The box is 40 wide and 7 high in both cases. For a point at y 4 it takes rows 14 to 20; y 15
  // would fall within those rows, so the second box moves up to rows 1 to 7.
  EXPECT_EQ(low.bounds, TRect(20, 14, 60, 21));
  EXPECT_NE(low.text.find("Replace this occurence?"), std::string::npos) << low.text;
  EXPECT_EQ(low.title, "Information");

  TPoint nearBottom{10, 15};
  Seen high;
  EXPECT_EQ(Ask(edReplacePrompt, &nearBottom, {'n'}, &high), cmNo);
  EXPECT_EQ(high.bounds, TRect(20, 1, 60, 8));
}

TEST_F(EditorDialogTest, UnknownCodesAreCancelledWithoutAsking) {
  Start();
  // Called directly with no answer queued, so the call has to return by itself. The null info also
  // means the code must be rejected before info is used.
  EXPECT_EQ(IdeEditorDialog(13, nullptr), cmCancel);
  EXPECT_EQ(IdeEditorDialog(-1, nullptr), cmCancel);
}

TEST_F(EditorDialogTest, TheHookIsInstalled) {
  Start();
  // The other tests call IdeEditorDialog by name and would pass even if the editor's hook pointed
  // elsewhere.
  EXPECT_EQ(EditorDialog, &IdeEditorDialog);
}

}  // namespace
