#pragma once
// The Find and Replace dialogs the editors ask for through the dialog hook.
// Both return a new, not yet inserted dialog whose data record is the
// editors' FindDialogRecord or ReplaceDialogRecord: the input lines' texts
// (80 characters each) and one word of check boxes, in insertion order.
class TDialog;

// "Find": text to find (history list 10), case sensitive, whole words only.
TDialog* BuildFindDialog();
// "Replace": text to find (list 10), new text (list 11), and the four options.
TDialog* BuildReplaceDialog();
