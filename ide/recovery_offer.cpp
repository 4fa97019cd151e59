#include "ide/recovery_offer.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ide/program_dir.h"
#include "ide/recovery_files.h"
#include "ide/shell_windows.h"
#include "tv/core/program.h"
#include "tv/editor/edit_window.h"
#include "tv/editor/file_io.h"
#include "tv/widgets/message_box.h"

namespace {

namespace fs = std::filesystem;

// Asks about one recovery file; `target` receives the text (made on demand
// for untitled text). A recovery file that cannot be read is left alone.
void Offer(const std::string& recoveryFile, const std::string& shownName,
           const std::function<TFileEditor*()>& target) {
  std::string text;
  if (tv::ReadTextFile(recoveryFile, text).error != tv::FileError::None) return;
  const uint16_t answer = MessageBox(
      "Unsaved text of %s from a session that ended abnormally was kept. Restore it? (No deletes it.)",
      {shownName}, mfConfirmation | mfYesNoCancel);
  if (answer == cmCancel) return;
  if (answer == cmYes) {
    TFileEditor* editor = target();
    if (editor == nullptr) return;
    editor->SetSelect(0, editor->TextSize());
    if (!editor->InsertText(text, false)) return;
    editor->SetSelect(0, 0);
  }
  std::error_code ignored;
  fs::remove(recoveryFile, ignored);
}

}  // namespace

void OfferRecoveredText(TFileEditor* editor) {
  if (editor == nullptr || editor->fileName.empty() || editor->fileName == OutputFileName()) return;
  for (const std::string& file : FindRecoveryFiles(editor->fileName)) {
    Offer(file, fs::path(editor->fileName).filename().string(), [editor] { return editor; });
  }
}

void OfferRecoveredUntitledText() {
  std::vector<std::string> dirs;
  std::error_code error;
  for (const fs::path& dir : {fs::current_path(error), fs::path(ProgramDir)}) {
    if (dir.empty()) continue;
    const std::string canonical = fs::weakly_canonical(dir, error).string();
    if (!error && std::find(dirs.begin(), dirs.end(), canonical) == dirs.end()) dirs.push_back(canonical);
  }
  for (const std::string& file : FindRecoveryFiles("", dirs)) {
    Offer(file, "an untitled window", [] {
      TEditWindow* window = OpenEditWindow("", true);
      return window != nullptr ? window->editor : nullptr;
    });
  }
}
