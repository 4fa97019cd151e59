/*
 * Builds the two search dialogs control by control and leaves running them to the caller.
 * Insertion order is the contract: it fixes both the tab order and the layout of the data record,
 * so the input lines come before the check boxes, while labels, history buttons and push buttons
 * add no data of their own.
 */
#include "ide/search_dialogs.h"

#include "ide/ide_commands.h"
#include "tv/editor/search_records.h"
#include "tv/widgets/button.h"
#include "tv/widgets/cluster.h"
#include "tv/widgets/dialog.h"
#include "tv/widgets/history.h"
#include "tv/widgets/input_line.h"
#include "tv/widgets/label.h"

namespace {

// The editors' records hold each text in kSearchTextSize bytes (the text and
// its NUL), and an input line transfers maxLen + 1.
constexpr int kTextLength = static_cast<int>(kSearchTextSize) - 1;

// An input line with its label and history button, inserted in that order.
TInputLine* InsertTextField(TDialog* dialog, int row, int inputRight, const char* label, int labelRight,
                            uint8_t historyId) {
  // The input line is made first because the label and the history button both take a pointer to
  // it.
  auto* input = new TInputLine(TRect(3, row, inputRight, row + 1), kTextLength);
  dialog->Insert(input);
  dialog->Insert(new TLabel(TRect(2, row - 1, labelRight, row), label, input));
  dialog->Insert(new THistory(TRect(inputRight, row, inputRight + 3, row + 1), input, historyId));
  return input;
}

}  // namespace

TDialog* BuildFindDialog() {
  auto* dialog = new TDialog(TRect(0, 0, 38, 12), "Find");
  dialog->options |= ofCentered;
  InsertTextField(dialog, 3, 32, "~T~ext to find", 15, hlFindText);
  dialog->Insert(
      new TCheckBoxes(TRect(3, 5, 35, 7), NewSItem("~C~ase sensitive", NewSItem("~W~hole words only", nullptr))));
  dialog->Insert(new TButton(TRect(14, 9, 24, 11), "O~K~", cmOK, bfDefault));
  dialog->Insert(new TButton(TRect(26, 9, 36, 11), "Cancel", cmCancel, bfNormal));
  // Moves the focus from the last control inserted to the first field, so typing goes into the
  // search text.
  dialog->SelectNext(false);
  return dialog;
}

TDialog* BuildReplaceDialog() {
  auto* dialog = new TDialog(TRect(0, 0, 40, 16), "Replace");
  dialog->options |= ofCentered;
  InsertTextField(dialog, 3, 34, "~T~ext to find", 15, hlFindText);
  InsertTextField(dialog, 6, 34, "~N~ew text", 12, hlNewText);
  // Item order sets the bits: 1 for case, 2 for whole words, 4 for the prompt, 8 for replace all.
  // The Find dialog lists the same first two, so they mean the same in both records.
  dialog->Insert(new TCheckBoxes(
      TRect(3, 8, 37, 12),
      NewSItem("~C~ase sensitive",
               NewSItem("~W~hole words only", NewSItem("~P~rompt on replace", NewSItem("~R~eplace all", nullptr))))));
  dialog->Insert(new TButton(TRect(17, 13, 27, 15), "O~K~", cmOK, bfDefault));
  dialog->Insert(new TButton(TRect(28, 13, 38, 15), "Cancel", cmCancel, bfNormal));
  dialog->SelectNext(false);
  return dialog;
}
