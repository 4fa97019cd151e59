#pragma once
// The shell's windows and the operations that make them: editor windows, the
// output window that receives everything a program prints, the hidden
// clipboard window, and the About, open-file and change-directory dialogs.
//
// The shell keeps references to two windows the desktop owns. OutputWindow
// can be closed by the user at any time; every use goes through
// LiveOutputWindow, which forgets a window that is no longer on the desktop.
#include <string>

class TEditWindow;

// The newest output window (set by ShowOutputWindow); null when there is none.
extern TEditWindow* OutputWindow;
// The hidden window whose editor is the editors' shared Clipboard.
extern TEditWindow* ClipboardWindow;

// OutputWindow while it is still on the desktop; otherwise forgets it and
// returns null.
TEditWindow* LiveOutputWindow();

// An editor window on `fileName` ("" for an untitled one) on the desktop's
// upper part (all but its bottom 8 rows), hidden unless `visible`. Null when
// the window cannot be made or its file cannot be read (the editor has
// reported why).
TEditWindow* OpenEditWindow(const std::string& fileName, bool visible);

// The "Open a file" dialog on `wildcard`, then an editor on the chosen file.
// The name field starts with "*.lsp", which the dialog applies as its
// filter, whatever the wildcard (F3's "*", or a wildcard or directory named
// on the command line, which gives the directory the dialog opens in).
void PromptOpenFile(const std::string& wildcard);

// A new output window on "LISP.OUT" in the program's directory, on the
// desktop's bottom 7 rows (rows 16 to 22 of an 80 by 25 screen) across its
// whole width; it becomes OutputWindow. When the file cannot be read there
// is no output window afterwards.
void ShowOutputWindow();

void ShowAboutBox();
// The change-directory dialog (help context 32, history list 101).
void ChangeDirectory();
// Brings the clipboard window up, visible and selected.
void ShowClipboard();

// Saves every modified file editor on the desktop (untitled ones through the
// save-as dialog); each failure is reported by its editor. Returns false when
// any save failed or was cancelled.
bool SaveAll();

// The name of the output window's file: ProgramDir + "LISP.OUT".
std::string OutputFileName();
