// The environment's windows and the operations that make them: editor
// windows, the output window that receives everything a program prints, the
// hidden clipboard window, and the About, open-file and change-directory
// dialogs.
#include "ide/ide_application.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "ide/colourings.h"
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

namespace {

// Rows the editor windows leave free at the bottom of the desktop: one of
// them shows the desktop between the editors and the output window.
constexpr int kOutputRows = 8;

bool OnDesktop(const TView* view) {
  return view != nullptr && Desktop != nullptr && Desktop->IndexOf(view) >= 0;
}

}  // namespace

TEditWindow* IdeApplication::OutputWindow() {
  if (!OnDesktop(outputWindow_)) outputWindow_ = nullptr;
  return outputWindow_;
}

TEditWindow* IdeApplication::OpenEditWindow(const std::string& fileName, bool visible) {
  if (Desktop == nullptr) return nullptr;
  TRect bounds = Desktop->GetExtent();
  bounds.b.y = std::max(bounds.a.y + 1, bounds.b.y - kOutputRows);
  auto* window = static_cast<TEditWindow*>(ValidView(new TEditWindow(bounds, fileName, wnNoNumber)));
  if (window == nullptr) return nullptr;
  if (!visible) window->Hide();
  window->editor->SetColouring(MakeSourceColouring());
  Desktop->Insert(window);
  OfferRecoveredText(window->editor, programDir_);
  return window;
}

void IdeApplication::PromptOpenFile(const std::string& wildcard) {
  std::vector<char> fileName(kFileNameRecordSize, '\0');
  std::strncpy(fileName.data(), "*.lsp", fileName.size() - 1);
  auto* dialog = new TFileDialog(wildcard, "Open a file", "~N~ame", fdOpenButton | fdHelpButton, hlOpenFile);
  if (ExecuteDialog(dialog, fileName.data()) != cmCancel) OpenEditWindow(fileName.data(), true);
}

void IdeApplication::ShowOutputWindow() {
  if (Desktop == nullptr) return;
  // Always (0, 16)-(80, 23), whatever the screen size. On a desktop smaller
  // than that the window is moved up and cut to the desktop, so that it stays
  // reachable instead of opening out of sight.
  TRect bounds(0, 16, 80, 23);
  const TRect extent = Desktop->GetExtent();
  if (bounds.b.y > extent.b.y) {
    const int overhang = bounds.b.y - extent.b.y;
    bounds.a.y = std::max(extent.a.y, bounds.a.y - overhang);
    bounds.b.y = extent.b.y;
  }
  bounds.b.x = std::min(bounds.b.x, extent.b.x);
  auto* window =
      static_cast<TEditWindow*>(ValidView(new TEditWindow(bounds, OutputFileIn(programDir_), wnNoNumber)));
  if (window == nullptr) {
    outputWindow_ = nullptr;
    return;
  }
  window->editor->SetColouring(MakeOutputColouring());
  Desktop->Insert(window);
  outputWindow_ = window;
  window->SetState(sfActive, true);
}

void IdeApplication::ShowAboutBox() {
  if (Desktop == nullptr) return;
  auto* dialog = new TDialog(TRect(0, 0, 40, 11), "About");
  dialog->options |= ofCentered;
  TRect text = dialog->GetExtent();
  text.Grow(-1, -1);
  text.b.y -= 3;
  dialog->Insert(new TStaticText(text,
                                 "\n"
                                 "\x03Krelvane\n"
                                 "\n"
                                 "\x03" "A small Lisp and its workbench\n"
                                 "\n"
                                 "\x03Written by the Krelvane developers"));
  dialog->Insert(new TButton(TRect(15, 8, 25, 10), "O~K", cmOK, bfDefault));
  if (ValidView(dialog) != nullptr) {
    Desktop->ExecView(dialog);
    Destroy(dialog);
  }
}

void IdeApplication::ChangeDirectory() {
  auto* dialog = new TChDirDialog(cdHelpButton, hlFileName);
  dialog->helpCtx = hcChangeDirDialog;
  ExecuteDialog(dialog, nullptr);
}

void IdeApplication::ShowClipboard() {
  if (!OnDesktop(clipboardWindow_)) return;
  clipboardWindow_->Select();
  clipboardWindow_->Show();
}

bool IdeApplication::SaveAll() {
  if (Desktop == nullptr) return true;
  std::vector<TEditWindow*> windows;
  for (TView* view : Desktop->Subviews()) {
    auto* window = dynamic_cast<TEditWindow*>(view);
    if (window != nullptr && window != clipboardWindow_ && window->editor != nullptr) windows.push_back(window);
  }
  bool allSaved = true;
  for (TEditWindow* window : windows) {
    if (!OnDesktop(window) || !window->editor->IsModified()) continue;
    if (!window->editor->Save()) allSaved = false;
  }
  return allSaved;
}
