#include "ide/recovery_offer.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ide/recovery_files.h"
#include "ide/recovery_record.h"
#include "ide/shell_windows.h"
#include "tv/core/program.h"
#include "tv/editor/edit_window.h"
#include "tv/widgets/message_box.h"

namespace {

namespace fs = std::filesystem;

bool SameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code error;
  return !a.empty() && !b.empty() && fs::equivalent(a, b, error) && !error;
}

bool InUse(const std::string& file) {
  for (const auto& entry : RecoveryFilesInUse()) {
    if (SameFile(entry.second, file)) return true;
  }
  return false;
}

// Whether the recovery file `file` (found in `dir`), holding `record`,
// carries the text of `forPath`: its header says so; a file without a
// readable path counts only where that file's own recovery files go.
bool BelongsTo(const RecoveryRecord& record, const std::string& dir, const std::string& forPath) {
  if (record.knowsPath) return SameFile(record.path, forPath);
  return forPath.empty() || SameFile(dir, RecoveryDirs(forPath).front());
}

// Asks about one recovery file; `target` receives the text (made on demand
// for untitled text). Restored, the file stays as the editor's recovery file
// until the editor is saved or its text given up.
void Offer(const std::string& recoveryFile, const RecoveryRecord& record, const std::string& shownName,
           const std::function<TFileEditor*()>& target) {
  const bool whole = record.state == RecoveryRecord::State::kWhole;
  // A cut copy with nothing in it has nothing to give back.
  if (!whole && record.text.empty()) return;
  const uint16_t answer =
      whole ? MessageBox("Unsaved text of %s from a session that ended abnormally was kept. Restore it? (No deletes "
                         "it.)",
                         {shownName}, mfConfirmation | mfYesNoCancel)
            : MessageBox("Unsaved text of %s from a session that ended abnormally was kept, but it may be "
                         "incomplete. Restore what there is? (No deletes it.)",
                         {shownName}, mfWarning | mfYesNoCancel);
  if (answer == cmCancel) return;
  if (answer == cmYes) {
    TFileEditor* editor = target();
    if (editor == nullptr) return;
    editor->SetSelect(0, editor->TextSize());
    if (!editor->InsertText(record.text, false)) return;
    editor->SetSelect(0, 0);
    // A copy restored before this one (a second window's, say) was replaced.
    const std::string replaced = RecoveryFileOf(editor);
    if (!replaced.empty()) RemoveRecoveryFile(replaced);
    SetRecoveryFileOf(editor, recoveryFile);
    return;
  }
  RemoveRecoveryFile(recoveryFile);
}

// Offers each recovery file of `forPath` (empty: untitled text) that no
// editor of this session has.
void OfferAll(const std::string& forPath, const std::string& shownName,
              const std::function<TFileEditor*()>& target) {
  const std::string base = forPath.empty() ? kUntitledRecoveryBase : fs::path(forPath).filename().string();
  for (const std::string& dir : RecoveryDirs(forPath)) {
    for (const std::string& file : FindRecoveryFiles(base, {dir})) {
      RecoveryRecord record;
      if (InUse(file) || !ReadRecoveryRecord(file, record) || !BelongsTo(record, dir, forPath)) continue;
      Offer(file, record, shownName, target);
    }
  }
}

}  // namespace

void OfferRecoveredText(TFileEditor* editor) {
  if (editor == nullptr || editor->fileName.empty() || editor->fileName == OutputFileName()) return;
  OfferAll(editor->fileName, fs::path(editor->fileName).filename().string(), [editor] { return editor; });
}

void OfferRecoveredUntitledText() {
  OfferAll("", "an untitled window", [] {
    TEditWindow* window = OpenEditWindow("", true);
    return window != nullptr ? window->editor : nullptr;
  });
}
