/*
 * Checks the Find and Replace dialogs from three sides: which controls they hold, what data passes
 * through them and how they look on screen. For the first, each subview is reduced to a pair of
 * strings and compared in order with a table, so a moved, relinked or renamed control shows up as
 * a text difference. The data test sends a filled record in and reads a zeroed one back. The
 * screen test opens each dialog by its command over an editor, captures it while it is modal and
 * compares the drawn rows and its corner.
 */
#include "ide/search_dialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "ide/ide_commands.h"
#include "tests/ide/ide_fixture.h"
#include "tests/ide/screen_text.h"
#include "tv/core/frame.h"
#include "tv/driver/keys.h"
#include "tv/editor/search_records.h"
#include "tv/widgets/button.h"
#include "tv/widgets/cluster.h"
#include "tv/widgets/dialog.h"
#include "tv/widgets/history.h"
#include "tv/widgets/input_line.h"
#include "tv/widgets/label.h"

namespace {

// One control of a dialog as the test expects it: its kind and the text,
// history list, items or command that tell it apart. Where it is drawn is
// checked on the screen.
struct Control {
  std::string kind;
  std::string detail;
};

// A link is written as the position of its target in `all`, which ControlsOf passes without the
// frame. In the Replace dialog the second input is at position 3, so its label gives "~N~ew text
// -> 3". A link to a view outside the list gives "?", and a view of another kind gives an empty
// detail.
std::string Describe(TView* view, const std::vector<TView*>& all) {
  auto indexOf = [&](TView* target) {
    for (size_t i = 0; i < all.size(); ++i) {
      if (all[i] == target) return std::to_string(i);
    }
    return std::string("?");
  };
  if (auto* input = dynamic_cast<TInputLine*>(view)) return "max " + std::to_string(input->maxLen);
  if (auto* label = dynamic_cast<TLabel*>(view)) return label->text + " -> " + indexOf(label->link);
  if (auto* history = dynamic_cast<THistory*>(view)) {
    return "list " + std::to_string(history->historyId) + " -> " + indexOf(history->link);
  }
  if (auto* boxes = dynamic_cast<TCheckBoxes*>(view)) {
    std::string items;
    for (const std::string& item : boxes->strings) items += item + ";";
    return items;
  }
  if (auto* button = dynamic_cast<TButton*>(view)) {
    // The parentheses are needed because ?: binds more loosely than +. The default button gives
    // "O~K~ 10 default", the other one "Cancel 11".
    return button->title + " " + std::to_string(button->command) + (button->flags & bfDefault ? " default" : "");
  }
  return "";
}

std::string KindOf(TView* view) {
  if (dynamic_cast<TInputLine*>(view)) return "input";
  if (dynamic_cast<TLabel*>(view)) return "label";
  if (dynamic_cast<THistory*>(view)) return "history";
  if (dynamic_cast<TCheckBoxes*>(view)) return "checkboxes";
  if (dynamic_cast<TButton*>(view)) return "button";
  // An unexpected control gets its runtime type name, which matches no expected kind and tells in
  // the failure message what was found.
  return typeid(*view).name();
}

// The dialog's controls in insertion (tab and data) order; the frame aside.
std::vector<Control> ControlsOf(TDialog* dialog) {
  std::vector<TView*> views;
  for (TView* view : dialog->Subviews()) {
    if (dynamic_cast<TFrame*>(view) == nullptr) views.push_back(view);
  }
  std::vector<Control> controls;
  for (TView* view : views) controls.push_back({KindOf(view), Describe(view, views)});
  return controls;
}

void ExpectControls(TDialog* dialog, const std::vector<Control>& expected) {
  std::vector<Control> actual = ControlsOf(dialog);
  // Stops before the loop could index past the shorter list. ASSERT_EQ leaves only this helper, so
  // the calling test still goes on to its focus check.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("control " + std::to_string(i));
    EXPECT_EQ(actual[i].kind, expected[i].kind);
    EXPECT_EQ(actual[i].detail, expected[i].detail);
  }
}

// In the Replace dialog, which has two input lines, this is the one for the text to find, since it
// was inserted first.
TView* FirstInputLine(TDialog* dialog) {
  for (TView* view : dialog->Subviews()) {
    if (dynamic_cast<TInputLine*>(view) != nullptr) return view;
  }
  return nullptr;
}

const std::string kMax = "max " + std::to_string(kSearchTextSize - 1);

TEST(FindDialog, ControlsInTabOrderAndFocus) {
  std::unique_ptr<TDialog> dialog(BuildFindDialog());
  EXPECT_EQ(dialog->title, "Find");
  ExpectControls(dialog.get(), {
                                   {"input", kMax},
                                   {"label", "~T~ext to find -> 0"},
                                   {"history", "list 10 -> 0"},
                                   {"checkboxes", "~C~ase sensitive;~W~hole words only;"},
                                   {"button", "O~K~ 10 default"},
                                   {"button", "Cancel 11"},
                               });
  EXPECT_EQ(dialog->current, FirstInputLine(dialog.get()));
}

TEST(ReplaceDialog, ControlsInTabOrderAndFocus) {
  std::unique_ptr<TDialog> dialog(BuildReplaceDialog());
  EXPECT_EQ(dialog->title, "Replace");
  ExpectControls(dialog.get(), {
                                   {"input", kMax},
                                   {"label", "~T~ext to find -> 0"},
                                   {"history", "list 10 -> 0"},
                                   {"input", kMax},
                                   {"label", "~N~ew text -> 3"},
                                   {"history", "list 11 -> 3"},
                                   {"checkboxes", "~C~ase sensitive;~W~hole words only;~P~rompt on replace;~R~eplace all;"},
                                   {"button", "O~K~ 10 default"},
                                   {"button", "Cancel 11"},
                               });
  EXPECT_EQ(dialog->current, FirstInputLine(dialog.get()));
}

// SetData and GetData get a bare pointer without a size, so the size is asserted before either is
// called. The output records start zeroed, so the values compared must have come out of the
// dialog.
TEST(SearchDialogs, DataRecordsAreTheEditorsRecords) {
  std::unique_ptr<TDialog> find(BuildFindDialog());
  ASSERT_EQ(find->DataSize(), sizeof(FindDialogRecord));
  FindDialogRecord findIn{};
  std::strcpy(findIn.find, "needle");
  findIn.options = 0x0003;
  find->SetData(&findIn);
  FindDialogRecord findOut{};
  find->GetData(&findOut);
  EXPECT_EQ(SearchText(findOut.find), "needle");
  EXPECT_EQ(uint16_t{findOut.options}, 0x0003);

  std::unique_ptr<TDialog> replace(BuildReplaceDialog());
  ASSERT_EQ(replace->DataSize(), sizeof(ReplaceDialogRecord));
  ReplaceDialogRecord replaceIn{};
  std::strcpy(replaceIn.find, "old");
  std::strcpy(replaceIn.replace, "new");
  // Bits 2 and 3 stand for the third and fourth check boxes, which the Find dialog lacks; its own
  // test value 0x0003 covers the first two.
  replaceIn.options = 0x000C;
  replace->SetData(&replaceIn);
  ReplaceDialogRecord replaceOut{};
  replace->GetData(&replaceOut);
  EXPECT_EQ(SearchText(replaceOut.find), "old");
  EXPECT_EQ(SearchText(replaceOut.replace), "new");
  EXPECT_EQ(uint16_t{replaceOut.options}, 0x000C);
}

// Both dialogs as they open over an editor, centred on the desktop.
class SearchDialogsOnScreen : public IdeFixture {};

TEST_F(SearchDialogsOnScreen, FindAndReplaceShowTheirControls) {
  struct Case {
    uint16_t command;
    // Centring on the 80 by 23 desktop gives these: Find is 38 by 12, so (80 - 38) / 2 = 21 and
    // (23 - 12) / 2 = 5 rounded down; Replace is 40 by 16, which gives 20 and 3.
    TPoint corner;  // on the desktop
    std::vector<std::string> rows;
  } cases[] = {
      {cmFind, {21, 5},
       {"╔═[■]═══════════ Find ═══════════════╗",
        "║                                    ║",
        "║  Text to find                      ║",
        "║                               ▐↓▌  ║",
        "║                                    ║",
        "║   [ ] Case sensitive               ║",
        "║   [ ] Whole words only             ║",
        "║                                    ║",
        "║                                    ║",
        "║                OK    ▄   Cancel  ▄ ║",
        "║              ▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀ ║",
        "╚════════════════════════════════════╝"}},
      {cmReplace, {20, 3},
       {"╔═[■]══════════ Replace ═══════════════╗",
        "║                                      ║",
        "║  Text to find                        ║",
        "║                                 ▐↓▌  ║",
        "║                                      ║",
        "║  New text                            ║",
        "║                                 ▐↓▌  ║",
        "║                                      ║",
        "║   [ ] Case sensitive                 ║",
        "║   [ ] Whole words only               ║",
        "║   [ ] Prompt on replace              ║",
        "║   [ ] Replace all                    ║",
        "║                                      ║",
        "║                   OK    ▄  Cancel  ▄ ║",
        "║                 ▀▀▀▀▀▀▀▀▀  ▀▀▀▀▀▀▀▀▀ ║",
        "╚══════════════════════════════════════╝"}},
  };
  Start();
  NewEditorWith("");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    std::vector<std::string> shown;
    // No dialog can open at this corner, so the comparison fails if the check below never runs.
    TPoint corner{-1, -1};
    // Command, check and Esc are all queued before Step, because the dialog handles events in its
    // own modal loop: the check has to run while it is open, and Esc then closes it so that the
    // next case starts from the editor.
    QueueCommand(c.command);
    terminal_->PushCheck([&] {
      // BoxOnScreen returns the top-most match, so this relies on the editor window behind the
      // dialog not showing double-line corners at that moment.
      shown = BoxOnScreen(*terminal_, U'╔', U'╗', U'╚', false);
      corner = Application->TopView()->GetBounds().a;
    });
    Key(kbEsc);
    Step();
    std::string all;
    for (const std::string& row : shown) all += row + "\n";
    EXPECT_EQ(shown, c.rows) << all;
    EXPECT_EQ(corner, c.corner);
  }
}

}  // namespace
