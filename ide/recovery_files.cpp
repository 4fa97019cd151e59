#include "ide/recovery_files.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include "tv/editor/editor.h"
#include "tv/editor/file_editor.h"
#include "tv/editor/live_editors.h"

namespace {

constexpr std::size_t kPathCapacity = 4096;
constexpr int kMaxSuffix = 99;
constexpr int kSignals[] = {SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL};

// Prepared before any signal can come.
char fallbackDir[kPathCapacity];   // the program's directory, with its "/"
char outputFile[kPathCapacity];    // the output window's file, never recovered
struct sigaction previousActions[NSIG];
volatile sig_atomic_t recoveryWritten = 0;

// A bounded string builder on a caller's buffer: no allocation.
struct PathBuilder {
  char* text;
  std::size_t used = 0;
  bool overflow = false;
  void Append(const char* s, std::size_t n) {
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
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + n % 10);
      n /= 10;
    } while (n > 0 && count < 11);
    while (count > 0) Append(&digits[--count], 1);
  }
};

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Makes dir + "." + base + suffix (+ ".N") with O_EXCL; -1 when no name is free
// or the directory cannot be written.
int CreateRecoveryFile(const char* dir, std::size_t dirLength, const char* base, std::size_t baseLength) {
  for (int number = 0; number <= kMaxSuffix; ++number) {
    char buffer[kPathCapacity];
    PathBuilder path{buffer};
    buffer[0] = '\0';
    path.Append(dir, dirLength);
    path.Append(".");
    path.Append(base, baseLength);
    path.Append(kRecoverySuffix);
    if (number > 0) {
      path.Append(".");
      path.AppendNumber(number);
    }
    if (path.overflow) return -1;
    const int fd = open(buffer, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    if (errno != EEXIST) return -1;
  }
  return -1;
}

bool SaveEditor(TFileEditor& editor) {
  const std::string& name = editor.fileName;
  int fd = -1;
  if (name.empty()) {
    // Relative to the current directory at this moment.
    fd = CreateRecoveryFile("", 0, kUntitledRecoveryBase, std::strlen(kUntitledRecoveryBase));
    if (fd < 0) fd = CreateRecoveryFile(fallbackDir, std::strlen(fallbackDir), kUntitledRecoveryBase,
                                        std::strlen(kUntitledRecoveryBase));
  } else {
    const char* text = name.data();
    std::size_t slash = name.size();
    while (slash > 0 && text[slash - 1] != '/') --slash;
    fd = CreateRecoveryFile(text, slash, text + slash, name.size() - slash);
    // A directory that cannot be written still must not lose the text: it
    // goes where untitled text goes, under the file's own name.
    if (fd < 0) fd = CreateRecoveryFile("", 0, text + slash, name.size() - slash);
    if (fd < 0) fd = CreateRecoveryFile(fallbackDir, std::strlen(fallbackDir), text + slash, name.size() - slash);
  }
  if (fd < 0) return false;
  const tv::TextBuffer& buffer = editor.Buffer();
  const std::size_t size = buffer.size();
  char chunk[4096];
  bool ok = true;
  for (std::size_t pos = 0; pos < size && ok;) {
    std::size_t n = 0;
    while (n < sizeof chunk && pos < size) chunk[n++] = static_cast<char>(buffer.at(pos++));
    ok = WriteAll(fd, chunk, n);
  }
  fsync(fd);
  close(fd);
  return ok;
}

bool IsOutputFile(const std::string& name) {
  const std::size_t length = std::strlen(outputFile);
  return length > 0 && name.size() == length && std::memcmp(name.data(), outputFile, length) == 0;
}

void OnEndingSignal(int signal) {
  if (!recoveryWritten) {
    recoveryWritten = 1;
    WriteRecoveryFiles();
  }
  const struct sigaction& previous = previousActions[signal];
  if ((previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
    previous.sa_handler(signal);
  }
  struct sigaction fallback = {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  raise(signal);
}

}  // namespace

int WriteRecoveryFiles() {
  int written = 0;
  for (std::size_t i = 0; i < tv::kLiveEditorSlots; ++i) {
    TFileEditor* editor = tv::LiveEditorAt(i);
    if (editor == nullptr || !editor->IsModified()) continue;
    if (static_cast<TEditor*>(editor) == Clipboard || IsOutputFile(editor->fileName)) continue;
    if (SaveEditor(*editor)) ++written;
  }
  return written;
}

void EnsureAlternateSignalStack() {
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
  for (int signal : kSignals) sigaddset(&action.sa_mask, signal);
  action.sa_flags = SA_ONSTACK;
  for (int signal : kSignals) sigaction(signal, &action, &previousActions[signal]);
}

std::vector<std::string> FindRecoveryFiles(const std::string& path, const std::vector<std::string>& untitledDirs) {
  namespace fs = std::filesystem;
  std::vector<std::pair<int, std::string>> found;
  auto scan = [&found](const fs::path& dir, const std::string& base) {
    const std::string stem = "." + base + kRecoverySuffix;
    std::error_code error;
    for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, error), end; !error && it != end;
         it.increment(error)) {
      const std::string name = it->path().filename().string();
      if (name.compare(0, stem.size(), stem) != 0) continue;
      int number = 0;
      if (name.size() > stem.size()) {
        const std::string rest = name.substr(stem.size());
        if (rest.size() < 2 || rest.size() > 3 || rest[0] != '.' ||
            !std::all_of(rest.begin() + 1, rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
          continue;
        number = std::stoi(rest.substr(1));
      }
      std::error_code ignored;
      if (!it->is_regular_file(ignored)) continue;
      found.emplace_back(number, it->path().string());
    }
  };
  if (!path.empty()) {
    const fs::path file(path);
    scan(file.parent_path(), file.filename().string());
  } else {
    for (const std::string& dir : untitledDirs) {
      scan(fs::path(dir), kUntitledRecoveryBase);
    }
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> names;
  for (auto& entry : found) {
    if (std::find(names.begin(), names.end(), entry.second) == names.end()) names.push_back(entry.second);
  }
  return names;
}
