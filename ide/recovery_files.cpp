/*
 * Saves the text of modified editors to recovery files, from a signal handler or on request, and
 * finds and removes such files later. On an ending signal OnEndingSignal calls WriteRecoveryFiles,
 * which passes each editor worth saving to SaveEditor; that gathers the directories and lets
 * WriteRecoveryFile do the writing. This path keeps to fixed buffers and atomics, so
 * InstallRecoveryHandlers must fill the static paths beforehand. The functions that return strings
 * or vectors allocate and are for ordinary code. Both sides share editorFiles, where a path counts
 * only while its ready flag is set.
 */
#include "ide/recovery_files.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include "ide/program_dir.h"
#include "tv/editor/editor.h"
#include "tv/editor/file_editor.h"
#include "tv/editor/live_editors.h"

namespace {

constexpr std::size_t kPathCapacity = kRecoveryPathCapacity;
constexpr int kMaxSuffix = 99;
constexpr int kSignals[] = {SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL};

// Prepared before any signal can come.
char fallbackDir[kPathCapacity];   // the program's directory, with its "/"
char outputFile[kPathCapacity];    // the output window's file, never recovered
// Indexed by signal number, so that OnEndingSignal can find the action it displaced.
struct sigaction previousActions[NSIG];
volatile sig_atomic_t recoveryWritten = 0;

// A bounded string builder on a caller's buffer: no allocation.
struct PathBuilder {
  // The caller must set the first byte to null, because nothing is terminated until an Append
  // succeeds.
  char* text;
  std::size_t used = 0;
  bool overflow = false;
  void Append(const char* s, std::size_t n) {
    // The extra 1 is the terminating null, so 4096 bytes hold at most 4095 characters. A piece
    // that does not fit is left out whole, yet a shorter one after it may still go in; callers
    // must therefore check overflow before using the text.
    if (used + n + 1 > kPathCapacity) {
      overflow = true;
      return;
    }
    std::memcpy(text + used, s, n);
    used += n;
    text[used] = '\0';
  }
  void Append(const char* s) { Append(s, std::strlen(s)); }
  void AppendNumber(int n) {
    char digits[12];
    // Digits come out lowest first and are appended from the back: 42 is stored as '2', '4' and
    // written as "42".
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + n % 10);
      n /= 10;
    } while (n > 0 && count < 11);
    while (count > 0) Append(&digits[--count], 1);
  }
};

// Makes dir + "." + base + suffix (+ ".N") with O_EXCL, its name in `made`;
// -1 when no name is free or the directory cannot be written.
int CreateRecoveryFile(const char* dir, const char* base, std::size_t baseLength, char (&made)[kPathCapacity]) {
  for (int number = 0; number <= kMaxSuffix; ++number) {
    PathBuilder path{made};
    made[0] = '\0';
    path.Append(dir);
    path.Append(".");
    path.Append(base, baseLength);
    path.Append(kRecoverySuffix);
    if (number > 0) {
      path.Append(".");
      path.AppendNumber(number);
    }
    if (path.overflow) return -1;
    const int fd = open(made, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    // Only a taken name is worth trying with the next number; after any other error the caller
    // moves on to its next directory.
    if (errno != EEXIST) return -1;
  }
  return -1;
}

bool Copy(const char* from, char (&to)[kPathCapacity]) {
  PathBuilder path{to};
  to[0] = '\0';
  path.Append(from);
  // A shortened path would name some other file, so the result is emptied instead.
  if (path.overflow) to[0] = '\0';
  return !path.overflow;
}

// The slots of RecoveryFileOf: written by the main thread only, read by the
// handlers, which may interrupt a write (`ready` is cleared around it). The
// paths live apart, so that looking for an editor touches a few pages only.
struct EditorRecoveryFile {
  std::atomic<TFileEditor*> editor{nullptr};
  std::atomic<bool> ready{false};
};
EditorRecoveryFile editorFiles[tv::kLiveEditorSlots];
using PathBuffer = char[kPathCapacity];
PathBuffer editorFilePaths[tv::kLiveEditorSlots];

// The slot's position in editorFiles selects the path, so the argument must be an element of that
// array, not a copy.
PathBuffer& PathOf(const EditorRecoveryFile& slot) { return editorFilePaths[&slot - editorFiles]; }

EditorRecoveryFile* SlotOf(const TFileEditor* editor) {
  for (EditorRecoveryFile& slot : editorFiles) {
    if (slot.editor.load() == editor) return &slot;
  }
  return nullptr;
}

bool SaveEditor(TFileEditor& editor) {
  const std::string& name = editor.fileName;
  char current[kPathCapacity] = "";
  const EditorRecoveryFile* slot = SlotOf(&editor);
  // Works on a local copy, since WriteRecoveryFile may change the name it is given. With no ready
  // path, current stays empty and a new file is made.
  if (slot != nullptr && slot->ready.load()) Copy(PathOf(*slot), current);
  char ownDir[kPathCapacity] = "";
  const char* dirs[3];
  int dirCount = 0;
  if (!name.empty()) {
    std::size_t slash = name.size();
    while (slash > 0 && name[slash - 1] != '/') --slash;
    // For "/home/a/notes.txt" slash is 8 and the directory "/home/a/"; a name without a slash
    // gives "", the current directory.
    PathBuilder dir{ownDir};
    dir.Append(name.data(), slash);
    if (!dir.overflow) dirs[dirCount++] = ownDir;
  }
  // The current directory as it is at this moment.
  dirs[dirCount++] = "";
  // At most the third entry, which is what dirs has room for.
  if (fallbackDir[0] != '\0') dirs[dirCount++] = fallbackDir;
  const tv::TextBuffer& buffer = editor.Buffer();
  return WriteRecoveryFile(name.c_str(), RecoveryText{buffer.before(), buffer.after()}, dirs, dirCount, current,
                           kSignalTempSuffix);
}

bool IsOutputFile(const std::string& name) {
  // An empty outputFile matches nothing; otherwise untitled editors, whose name is empty too,
  // would be taken for the output window.
  const std::size_t length = std::strlen(outputFile);
  return length > 0 && name.size() == length && std::memcmp(name.data(), outputFile, length) == 0;
}

void OnEndingSignal(int signal) {
  if (!recoveryWritten) {
    // Set before the writing starts, so a further signal that gets here skips it and goes on to
    // end the program.
    recoveryWritten = 1;
    WriteRecoveryFiles();
  }
  const struct sigaction& previous = previousActions[signal];
  // Only a plain one-argument handler can be called this way; with SA_SIGINFO the handler has a
  // different signature.
  if ((previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
    previous.sa_handler(signal);
  }
  struct sigaction fallback = {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  // The signal is blocked while its handler runs, so this one stays pending and the default action
  // takes effect once the handler returns.
  raise(signal);
}

}  // namespace

int WriteRecoveryFiles() {
  int written = 0;
  for (std::size_t i = 0; i < tv::kLiveEditorSlots; ++i) {
    TFileEditor* editor = tv::LiveEditorAt(i);
    if (editor == nullptr || !editor->IsModified()) continue;
    // The clipboard is compared by address and the output window by file name.
    if (static_cast<TEditor*>(editor) == Clipboard || IsOutputFile(editor->fileName)) continue;
    if (SaveEditor(*editor)) ++written;
  }
  return written;
}

void EnsureAlternateSignalStack() {
  // Must hold the whole chain of handler calls: the path buffers in SaveEditor and
  // WriteRecoveryFile alone take four times 4096 bytes, 16 KiB of these 64.
  constexpr std::size_t kStackBytes = 1 << 16;
  thread_local std::unique_ptr<char[]> stackMemory;
  thread_local bool checked = false;
  if (checked) return;
  checked = true;
  // A stack someone else set up (a sanitizer's runtime does) is kept: it is
  // theirs to release when the thread ends.
  stack_t current = {};
  if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) == 0) return;
  stackMemory = std::make_unique<char[]>(kStackBytes);
  stack_t stack = {};
  stack.ss_sp = stackMemory.get();
  stack.ss_size = kStackBytes;
  sigaltstack(&stack, nullptr);
}

void InstallRecoveryHandlers(const std::string& programDir) {
  PathBuilder fallback{fallbackDir};
  fallbackDir[0] = '\0';
  fallback.Append(programDir.c_str());
  // A directory that does not fit is dropped, and SaveEditor then leaves out this location.
  if (fallback.overflow) fallbackDir[0] = '\0';
  PathBuilder output{outputFile};
  outputFile[0] = '\0';
  if (!programDir.empty()) output.Append((programDir + "LISP.OUT").c_str());
  if (output.overflow) outputFile[0] = '\0';
  recoveryWritten = 0;

  EnsureAlternateSignalStack();

  struct sigaction action = {};
  action.sa_handler = OnEndingSignal;
  sigemptyset(&action.sa_mask);
  // Blocks every ending signal while one is handled, so that a second one does not interrupt the
  // writing on the same thread.
  for (int signal : kSignals) sigaddset(&action.sa_mask, signal);
  action.sa_flags = SA_ONSTACK;
  for (int signal : kSignals) sigaction(signal, &action, &previousActions[signal]);
}

bool WriteRecoveryFile(const char* forPath, const RecoveryText& text, const char* const* dirs, int dirCount,
                       char (&current)[kPathCapacity], const char* tempSuffix) {
  if (current[0] != '\0') {
    char temp[kPathCapacity];
    PathBuilder path{temp};
    temp[0] = '\0';
    path.Append(current);
    path.Append(tempSuffix);
    // Truncating is right here, unlike for new files: the temporary name belongs to this kind of
    // writer, and a leftover may be replaced.
    const int fd = path.overflow ? -1 : open(temp, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      const bool written = WriteRecoveryRecord(fd, forPath, text);
      // close can still report a write error, so it is checked before the rename. The rename swaps
      // the copies in one step; until then the previous one is untouched.
      if (close(fd) == 0 && written && rename(temp, current) == 0) return true;
      unlink(temp);
    }
  }
  const std::size_t forLength = std::strlen(forPath);
  std::size_t slash = forLength;
  while (slash > 0 && forPath[slash - 1] != '/') --slash;
  // "/home/a/notes.txt" gives the base "notes.txt", hence the file ".notes.txt.krelvane-recover".
  const char* base = forLength == 0 ? kUntitledRecoveryBase : forPath + slash;
  const std::size_t baseLength = forLength == 0 ? std::strlen(kUntitledRecoveryBase) : forLength - slash;
  for (int i = 0; i < dirCount; ++i) {
    char made[kPathCapacity];
    const int fd = CreateRecoveryFile(dirs[i], base, baseLength, made);
    if (fd < 0) continue;
    const bool written = WriteRecoveryRecord(fd, forPath, text);
    if (close(fd) == 0 && written) {
      // The old copy goes only now that the new one is complete, so at least one exists at every
      // moment.
      if (current[0] != '\0') unlink(current);
      Copy(made, current);
      return true;
    }
    // A cut copy is better than none, and worse than any other.
    if (current[0] == '\0') {
      // The loop goes on: a whole copy in a later directory replaces this one, while a later cut
      // copy is deleted.
      Copy(made, current);
    } else {
      unlink(made);
    }
  }
  return false;
}

std::vector<std::string> RecoveryDirs(const std::string& forPath) {
  namespace fs = std::filesystem;
  std::vector<std::string> dirs;
  std::vector<fs::path> seen;
  auto add = [&](const fs::path& dir) {
    if (dir.empty()) return;
    std::error_code error;
    // The resolved form serves only to spot duplicates, such as a file's directory that is also
    // the current one; the list keeps the spelling it was given.
    const fs::path canonical = fs::weakly_canonical(dir, error);
    if (error || std::find(seen.begin(), seen.end(), canonical) != seen.end()) return;
    seen.push_back(canonical);
    std::string text = dir.string();
    if (text.back() != '/') text += '/';
    dirs.push_back(std::move(text));
  };
  // A bare name such as "notes.txt" has an empty parent, which add skips; the current directory
  // below covers it.
  if (!forPath.empty()) add(fs::path(forPath).parent_path());
  std::error_code error;
  add(fs::current_path(error));
  add(fs::path(ProgramDir));
  return dirs;
}

std::vector<std::string> FindRecoveryFiles(const std::string& base, const std::vector<std::string>& dirs) {
  namespace fs = std::filesystem;
  const std::string stem = "." + base + kRecoverySuffix;
  std::vector<std::string> names;
  for (const std::string& dir : dirs) {
    std::vector<std::pair<int, std::string>> found;
    std::error_code error;
    for (fs::directory_iterator it(dir.empty() ? fs::path(".") : fs::path(dir), error), end; !error && it != end;
         it.increment(error)) {
      const std::string name = it->path().filename().string();
      if (name.compare(0, stem.size(), stem) != 0) continue;
      int number = 0;
      if (name.size() > stem.size()) {
        const std::string rest = name.substr(stem.size());
        // Accepts a dot and one or two digits, ".7" or ".42". Temporary copies ending in "~signal"
        // or "~autosave" are refused, and stoi gets too few digits to overflow.
        if (rest.size() < 2 || rest.size() > 3 || rest[0] != '.' ||
            !std::all_of(rest.begin() + 1, rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
          continue;
        number = std::stoi(rest.substr(1));
      }
      std::error_code ignored;
      if (!it->is_regular_file(ignored)) continue;
      found.emplace_back(number, it->path().string());
    }
    // The file without a number counts as 0 and comes first; comparing numbers puts ".2" before
    // ".10".
    std::sort(found.begin(), found.end());
    for (auto& entry : found) names.push_back(std::move(entry.second));
  }
  return names;
}

void RemoveRecoveryFile(const std::string& file) {
  // Results are ignored, as the temporary copies usually do not exist.
  for (const std::string& name : {file, file + kSignalTempSuffix, file + kAutosaveTempSuffix}) unlink(name.c_str());
}

std::string RecoveryFileOf(const TFileEditor* editor) {
  const EditorRecoveryFile* slot = SlotOf(editor);
  return slot != nullptr && slot->ready.load() ? std::string(PathOf(*slot)) : std::string();
}

void SetRecoveryFileOf(TFileEditor* editor, const std::string& file) {
  EditorRecoveryFile* slot = SlotOf(editor);
  if (slot == nullptr) {
    if (file.empty()) return;
    for (EditorRecoveryFile& free : editorFiles) {
      // A free slot has a null editor and ready false, so claiming it exposes no path before one
      // is stored below.
      TFileEditor* expected = nullptr;
      if (free.editor.compare_exchange_strong(expected, editor)) {
        slot = &free;
        break;
      }
    }
    // With all slots taken the file is not recorded, and RecoveryFileOf returns "" for this
    // editor.
    if (slot == nullptr) return;
  }
  // Cleared before the path changes and set again after it, so a handler interrupting the copy
  // never reads half a path.
  slot->ready.store(false);
  if (file.empty() || !Copy(file.c_str(), PathOf(*slot))) {
    slot->editor.store(nullptr);
    return;
  }
  slot->ready.store(true);
}

std::vector<std::pair<TFileEditor*, std::string>> RecoveryFilesInUse() {
  std::vector<std::pair<TFileEditor*, std::string>> files;
  for (const EditorRecoveryFile& slot : editorFiles) {
    TFileEditor* editor = slot.editor.load();
    if (editor != nullptr && slot.ready.load()) files.emplace_back(editor, PathOf(slot));
  }
  return files;
}
