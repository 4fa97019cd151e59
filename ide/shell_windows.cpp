/*
 * Opens the shell's editor windows and dialogs and saves what the editors hold. A window is built,
 * passed through ValidView and inserted only when it comes back, so a refused one never reaches
 * the desktop. The desktop owns the inserted windows and the two global pointers merely refer to
 * them, so a pointer is checked against the desktop's views before it is followed.
 */
#include "ide/shell_windows.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "ide/ide_commands.h"
#include "ide/program_dir.h"
#include "ide/recovery_offer.h"
#include "tv/core/program.h"
#include "tv/editor/edit_window.h"
#include "tv/files/chdir_dialog.h"
#include "tv/files/file_dialog.h"
#include "tv/widgets/button.h"
#include "tv/widgets/dialog.h"
#include "tv/widgets/static_text.h"

TEditWindow* OutputWindow = nullptr;
TEditWindow* ClipboardWindow = nullptr;

namespace {

// Rows the editor windows leave free at the bottom of the desktop: one of
// them shows the desktop between the editors and the output window.
constexpr int kOutputRows = 8;

// Looks the pointer up among the desktop's views; callers ask this before following a pointer that
// closing the window may have left stale.
bool OnDesktop(const TView* view) {
  return view != nullptr && Desktop != nullptr && Desktop->IndexOf(view) >= 0;
}

}  // namespace

std::string OutputFileName() {
  return ProgramDir + "LISP.OUT";
}

TEditWindow* LiveOutputWindow() {
  if (!OnDesktop(OutputWindow)) OutputWindow = nullptr;
  return OutputWindow;
}

TEditWindow* OpenEditWindow(const std::string& fileName, bool visible) {
  if (Desktop == nullptr || Application == nullptr) return nullptr;
  TRect bounds = Desktop->GetExtent();
  // A desktop 23 rows high leaves 15 for the window; the max keeps one row when there are 8 or
  // fewer.
  bounds.b.y = std::max(bounds.a.y + 1, bounds.b.y - kOutputRows);
  auto* window = static_cast<TEditWindow*>(Application->ValidView(new TEditWindow(bounds, fileName, wnNoNumber)));
  if (window == nullptr) return nullptr;
  // Hidden before insertion, so the window does not flash up on the desktop.
  if (!visible) window->Hide();
  Desktop->Insert(window);
  OfferRecoveredText(window->editor);
  return window;
}

void PromptOpenFile(const std::string& wildcard) {
  if (Application == nullptr) return;
  // The buffer carries the initial filter in and the chosen name out. Zero filling and copying at
  // most size - 1 bytes keep the initial text terminated.
  std::vector<char> fileName(kFileNameRecordSize, '\0');
  std::strncpy(fileName.data(), "*.lsp", fileName.size() - 1);
  auto* dialog = new TFileDialog(wildcard, "Open a file", "~N~ame", fdOpenButton | fdHelpButton, hlOpenFile);
  if (Application->ExecuteDialog(dialog, fileName.data()) != cmCancel) OpenEditWindow(fileName.data(), true);
}

void ShowOutputWindow() {
  if (Desktop == nullptr || Application == nullptr) return;
  // Always (0, 16)-(80, 23), whatever the screen size. On a desktop smaller
  // than that the window is moved up and cut to the desktop, so that it stays
  // reachable instead of opening out of sight.
  TRect bounds(0, 16, 80, 23);
  const TRect extent = Desktop->GetExtent();
  if (bounds.b.y > extent.b.y) {
    // On a desktop 20 rows high the overhang is 3 and the window takes rows 13 to 19; at 5 rows
    // the top would be 16 - 18 = -2 and is raised to 0.
    const int overhang = bounds.b.y - extent.b.y;
    bounds.a.y = std::max(extent.a.y, bounds.a.y - overhang);
    bounds.b.y = extent.b.y;
  }
  bounds.b.x = std::min(bounds.b.x, extent.b.x);
  auto* window =
      static_cast<TEditWindow*>(Application->ValidView(new TEditWindow(bounds, OutputFileName(), wnNoNumber)));
  // The pointer is dropped even when an earlier output window is still on the desktop.
  if (window == nullptr) {
    OutputWindow = nullptr;
    return;
  }
  Desktop->Insert(window);
  OutputWindow = window;
  window->SetState(sfActive, true);
}

void ShowAboutBox() {
  if (Desktop == nullptr || Application == nullptr) return;
  auto* dialog = new TDialog(TRect(0, 0, 40, 11), "About");
  dialog->options |= ofCentered;
  TRect text = dialog->GetExtent();
  text.grow(-1, -1);
  text.b.y -= 3;
  // \x03 centres its line. The literal is split before the A because the hex escape would
  // otherwise take that letter as another digit.
  dialog->Insert(new TStaticText(text,
                                 "\n"
                                 "\x03Krelvane\n"
                                 "\n"
                                 "\x03" "A small Lisp and its workbench\n"
                                 "\n"
                                 "\x03Written by the Krelvane developers"));
  dialog->Insert(new TButton(TRect(15, 8, 25, 10), "O~K", cmOK, bfDefault));
  if (Application->ValidView(dialog) != nullptr) {
    Desktop->ExecView(dialog);
    // ExecView does not free the dialog when it closes, so that is done here.
    Destroy(dialog);
  }
}

void ChangeDirectory() {
  if (Application == nullptr) return;
  auto* dialog = new TChDirDialog(cdHelpButton, hlFileName);
  dialog->helpCtx = hcChangeDirDialog;
  Application->ExecuteDialog(dialog, nullptr);
}

void ShowClipboard() {
  if (ClipboardWindow == nullptr || !OnDesktop(ClipboardWindow)) return;
  ClipboardWindow->Select();
  ClipboardWindow->Show();
}

bool SaveAll() {
  if (Desktop == nullptr) return true;
  std::vector<TEditWindow*> windows;
  // The windows are gathered first because a save can open a dialog, which changes the list of
  // views being walked.
  for (TView* view : Desktop->Subviews()) {
    auto* window = dynamic_cast<TEditWindow*>(view);
    if (window != nullptr && window != ClipboardWindow && window->editor != nullptr) windows.push_back(window);
  }
  bool allSaved = true;
  for (TEditWindow* window : windows) {
    // Checked again because the window may have left the desktop during an earlier save. A failure
    // is remembered, but the remaining windows still get their turn.
    if (!OnDesktop(window) || !window->editor->IsModified()) continue;
    if (!window->editor->Save()) allSaved = false;
  }
  return allSaved;
}
