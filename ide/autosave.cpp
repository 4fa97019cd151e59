#include "ide/autosave.h"

#include <pthread.h>
#include <signal.h>

#include <cstring>
#include <new>
#include <unordered_set>

#include "ide/shell_windows.h"
#include "tv/editor/editor.h"
#include "tv/editor/file_editor.h"
#include "tv/editor/live_editors.h"

namespace {

std::unordered_set<TFileEditor*> LiveEditors() {
  std::unordered_set<TFileEditor*> editors;
  for (std::size_t i = 0; i < tv::kLiveEditorSlots; ++i) {
    if (TFileEditor* editor = tv::LiveEditorAt(i)) editors.insert(editor);
  }
  return editors;
}

bool NeedsCopy(const TFileEditor& editor) {
  return editor.IsModified() && static_cast<const TEditor*>(&editor) != Clipboard && editor.fileName != OutputFileName();
}

}  // namespace

Autosave::Autosave() {
  // The signals that end the program are the main thread's to handle: a
  // handler that ran here would read the editors while that thread edits
  // them. A file-size limit is reported to this thread as EFBIG, not as a
  // signal that ends the program.
  sigset_t blocked;
  sigset_t previous;
  sigfillset(&blocked);
  for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS}) sigdelset(&blocked, fault);
  pthread_sigmask(SIG_BLOCK, &blocked, &previous);
  writer_ = std::thread([this] { WriterLoop(); });
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

Autosave::~Autosave() {
  Finish();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
  }
  changed_.notify_all();
  writer_.join();
  // The editors are about to go; their recovery files stay on disk.
  for (const auto& [editor, file] : RecoveryFilesInUse()) SetRecoveryFileOf(editor, "");
}

void Autosave::WriterLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return quit_ || (busy_ && !written_); });
    if (quit_) return;
    // job_ is the writer's until written_ is set.
    lock.unlock();
    std::vector<const char*> dirs;
    for (const std::string& dir : job_.dirs) dirs.push_back(dir.c_str());
    WriteRecoveryFile(job_.forPath.c_str(), RecoveryText{job_.text, {}}, dirs.data(), static_cast<int>(dirs.size()),
                      job_.current, kAutosaveTempSuffix);
    lock.lock();
    written_ = true;
    changed_.notify_all();
  }
}

void Autosave::Start(TFileEditor* editor) {
  job_.editor = editor;
  job_.forPath = editor->fileName;
  const tv::TextBuffer& buffer = editor->Buffer();
  // Room to grow: a text that outgrows the copy would cost a fresh
  // allocation, and a page fault per page, at the next copy.
  if (job_.text.capacity() < buffer.size()) job_.text.reserve(buffer.size() + buffer.size() / 4);
  job_.text.assign(buffer.before());
  job_.text.append(buffer.after());
  job_.dirs = RecoveryDirs(editor->fileName);
  std::string current = RecoveryFileOf(editor);
  if (current.size() >= sizeof job_.current) current.clear();
  std::memcpy(job_.current, current.c_str(), current.size() + 1);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    busy_ = true;
    written_ = false;
  }
  changed_.notify_all();
}

void Autosave::TakeOutcome() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!busy_ || !written_) return;
    busy_ = false;
    written_ = false;
  }
  if (job_.current[0] == '\0') return;
  // An editor closed while its text was being written no longer needs it.
  if (LiveEditors().count(job_.editor) == 0) {
    RemoveRecoveryFile(job_.current);
  } else {
    SetRecoveryFileOf(job_.editor, job_.current);
  }
}

void Autosave::Finish() {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !busy_ || written_; });
  }
  TakeOutcome();
}

void Autosave::Tick(std::uint64_t nowMs) {
  TakeOutcome();
  const std::unordered_set<TFileEditor*> live = LiveEditors();
  for (const auto& [editor, file] : RecoveryFilesInUse()) {
    if (live.count(editor) == 0 || !editor->IsModified()) {
      RemoveRecoveryFile(file);
      SetRecoveryFileOf(editor, "");
    }
  }
  for (auto it = progress_.begin(); it != progress_.end();) {
    it = live.count(it->first) == 0 || !NeedsCopy(*it->first) ? progress_.erase(it) : std::next(it);
  }
  if (stopped_) return;
  TFileEditor* due = nullptr;
  for (TFileEditor* editor : live) {
    if (!NeedsCopy(*editor)) continue;
    Progress& progress = progress_[editor];
    const std::uint64_t version = editor->Buffer().version();
    if (!progress.seen || version != progress.version) {
      progress.seen = true;
      progress.version = version;
      progress.changedMs = nowMs;
      if (!progress.pending) progress.firstMs = nowMs;
      progress.pending = true;
    }
    if (progress.pending && due == nullptr &&
        (nowMs - progress.changedMs >= kPauseMs || nowMs - progress.firstMs >= kLongestMs)) {
      due = editor;
    }
  }
  bool idle = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    idle = !busy_;
  }
  if (due != nullptr && idle) {
    try {
      Start(due);
      progress_[due].pending = false;
    } catch (const std::bad_alloc&) {
      // No room for the copy now: try again after another pause.
      progress_[due].changedMs = nowMs;
      progress_[due].firstMs = nowMs;
    }
  }
}

void Autosave::DiscardAll() {
  Finish();
  stopped_ = true;
  for (const auto& [editor, file] : RecoveryFilesInUse()) {
    RemoveRecoveryFile(file);
    SetRecoveryFileOf(editor, "");
  }
}
