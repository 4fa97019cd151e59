// Unsaved text written by the signal handlers (in a forked child that is
// sent the signal), and where it goes when a location fails.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "ide/recovery_files.h"
#include "tests/beyond/child_process.h"
#include "tests/beyond/recovery_record_files.h"
#include "tests/ide/temp_dir.h"
#include "tv/editor/file_editor.h"

namespace {

namespace fs = std::filesystem;

// Checks what is left on disk after a process dies or a write fails, mostly by doing the dangerous
// part in a forked child and reading the files from the parent. The child creates editors, changes
// their text and installs the handlers; then a signal, a stack overflow or a direct call to
// WriteRecoveryFiles makes the copies. The child's findings reach the parent only as an exit
// status or a terminating signal, so each setup failure has a number of its own. The record format
// itself is tested without a child.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// In the child: editors as a session would have them, and the handlers
// installed. The editors live on until the signal comes.
void PrepareChild(const TempDir& dir) {
  // Unnamed text has no directory of its own; the test looks for its copy in the directory made
  // current here.
  if (chdir(dir.path().c_str()) != 0) _exit(90);
  const TRect bounds(0, 0, 40, 10);
  auto* modified = new TFileEditor(bounds, nullptr, nullptr, nullptr, (dir.path() / "prog.lsp").string());
  // Selecting everything makes the insertion replace the old text, so (OLD) must not appear in the
  // copy.
  modified->SetSelect(0, modified->TextSize());
  modified->InsertText("(DEFUN NEW () 1)\n  (NEW)\n");
  auto* untitled = new TFileEditor(bounds, nullptr, nullptr, nullptr, "");
  untitled->InsertText("scratch text");
  new TFileEditor(bounds, nullptr, nullptr, nullptr, (dir.path() / "other.lsp").string());
  // This editor is changed too, but it shows the program's output file, for which no copy is
  // expected.
  auto* output = new TFileEditor(bounds, nullptr, nullptr, nullptr, (dir.path() / "bin/LISP.OUT").string());
  output->InsertText("program output");
  InstallRecoveryHandlers((dir.path() / "bin").string() + "/");
}

TEST(RecoveryFilesTest, EveryEndingSignalWritesTheModifiedTextBesideItsFileWithoutOverwriting) {
  for (int signal : {SIGHUP, SIGTERM, SIGSEGV, SIGABRT}) {
    SCOPED_TRACE(strsignal(signal));
    TempDir dir;
    dir.Write("prog.lsp", "(OLD)\n");
    dir.Write("other.lsp", "(OTHER)\n");
    dir.Write("bin/LISP.OUT", "");
    // A file of the user's that happens to carry the first recovery name.
    dir.Write(".prog.lsp.krelvane-recover", "the user's own file");
    const int status = SignalAfter([&] { PrepareChild(dir); }, signal);
    // The handler has to let the signal end the process after saving. A child that exits normally
    // fails here, and so does the -1 that SignalAfter returns when the setup went wrong.
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), signal);

    EXPECT_EQ(ReadFile(dir.path() / ".prog.lsp.krelvane-recover"), "the user's own file");
    const fs::path recovery = dir.path() / ".prog.lsp.krelvane-recover.1";
    EXPECT_EQ(RecoveredText(recovery), "(DEFUN NEW () 1)\n  (NEW)\n");
    RecoveryRecord record;
    ASSERT_TRUE(ReadRecoveryRecord(recovery, record));
    EXPECT_EQ(record.path, (dir.path() / "prog.lsp").string());
    EXPECT_EQ(ReadFile(dir.path() / "prog.lsp"), "(OLD)\n");
    EXPECT_EQ(RecoveredText(dir.path() / ".untitled.krelvane-recover"), "scratch text");
    EXPECT_FALSE(fs::exists(dir.path() / ".other.lsp.krelvane-recover"));
    EXPECT_FALSE(fs::exists(dir.path() / "bin/.LISP.OUT.krelvane-recover"));
    // The text may be private, so the copy is readable and writable by its owner only.
    EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write,
              fs::status(dir.path() / ".untitled.krelvane-recover").permissions());
  }
}

// Endless recursion: the stack runs out and the fault comes with no stack
// left for an ordinary handler.
volatile int overflowLimit = 1 << 30;
// The limit is volatile, so the compiler cannot work out how the recursion ends, and the addition
// after the inner call keeps that call from becoming a loop. At 512 bytes or more a call, a stack
// of 8 MiB is gone in fewer than 16,384 calls, far below the limit of 1 << 30.
int Overflow(int depth) {
  volatile char frame[512];
  frame[0] = static_cast<char>(depth);
  if (depth >= overflowLimit) return 0;
  return Overflow(depth + 1) + frame[0];
}

TEST(RecoveryFilesTest, AStackOverflowOnAnotherThreadStillSavesTheText) {
  TempDir dir;
  const std::string file = dir.Write("prog.lsp", "(OLD)\n");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto editor = std::make_unique<TFileEditor>(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr, file);
    editor->InsertText("(SAVED) ");
    InstallRecoveryHandlers(dir.Dir());
    std::thread([] {
      // An alternate signal stack belongs to a single thread, so the new thread needs its own
      // before it overflows; the handler could not run on the exhausted one.
      EnsureAlternateSignalStack();
      Overflow(0);
    }).join();
    // Reached only if the overflow did not kill the process, and then the parent's WIFSIGNALED
    // check fails.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  EXPECT_EQ(RecoveredText(dir.path() / ".prog.lsp.krelvane-recover"), "(SAVED) (OLD)\n");
}

TEST(RecoveryFilesTest, FindsOnlyTheRecoveryNamesOfTheFileInNumberOrder) {
  TempDir dir;
  // The list is out of order on purpose. Plain string order would put 10 before 2, and the other
  // names each differ slightly from a valid one: a suffix that is no number, a trailing tilde,
  // another base name or no leading dot.
  for (const char* name : {".a.lsp.krelvane-recover.10", ".a.lsp.krelvane-recover", ".a.lsp.krelvane-recover.2",
                           ".a.lsp.krelvane-recover.x", ".a.lsp.krelvane-recover~", ".a.lsp.krelvane-recover.2~signal", ".ab.lsp.krelvane-recover",
                           "a.lsp.krelvane-recover"}) {
    dir.Write(name, "t");
  }
  std::vector<std::string> names;
  for (const std::string& found : FindRecoveryFiles("a.lsp", {dir.Dir()})) {
    names.push_back(fs::path(found).filename().string());
  }
  EXPECT_EQ(names, (std::vector<std::string>{".a.lsp.krelvane-recover", ".a.lsp.krelvane-recover.2",
                                             ".a.lsp.krelvane-recover.10"}));
}


TEST(RecoveryRecordTest, EveryCutOfAWholeRecordIsSeenAsDamagedAndKeepsWhatItHas) {
  TempDir dir;
  const std::string file = (dir.path() / "record").string();
  // The line break in the path checks that the header can hold one without the record being split
  // at the wrong place.
  const std::string forPath = "/home/user/with\nnewline/p.lsp";
  const std::string text = "(DEFUN F (X)\n  X)\n";
  PlantRecoveryFile(file, forPath, text);
  std::string bytes = ReadFile(file);
  const RecoveryRecord whole = ParseRecoveryRecord(bytes);
  EXPECT_EQ(whole.state, RecoveryRecord::State::kWhole);
  EXPECT_EQ(whole.path, forPath);
  EXPECT_EQ(whole.text, text);
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    SCOPED_TRACE(size);
    const RecoveryRecord cut = ParseRecoveryRecord(std::string_view(bytes).substr(0, size));
    EXPECT_NE(cut.state, RecoveryRecord::State::kWhole);
    // A cut may lose the path, but a path reported as known has to be complete.
    if (cut.knowsPath) {
      EXPECT_EQ(cut.path, forPath);
    }
    // An empty text passes as well. What must not happen is that bytes of a cut header come back
    // as text.
    EXPECT_EQ(text.compare(0, cut.text.size(), cut.text), 0) << "not the start of the text: " << cut.text;
  }
  // One more byte is damage too.
  EXPECT_EQ(ParseRecoveryRecord(bytes + "x").state, RecoveryRecord::State::kDamaged);
}

// InChild's status when the child could not set up what the test needs.
constexpr int kCannotSetUp = 77;

// A mount namespace of the calling process's own, so that it can mount a
// small file system nobody else sees.
bool EnterPrivateMounts() {
  // Creating a mount namespace takes privileges. Without them the process tries a user namespace
  // as well, in which it may mount.
  if (unshare(CLONE_NEWNS) != 0) {
    // Read before entering the user namespace, where the ids are not mapped yet and would read as
    // the overflow id.
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    // An unprivileged process may write gid_map only after setgroups has been denied. Each
    // temporary stream closes at the end of its statement, which keeps the writes in this order.
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
    std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
  }
  // Makes the mounts private all the way down, so that what is mounted later does not spread to
  // the rest of the system.
  return mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Builds at least the given number of bytes from whole lines, each carrying its own offset: LINE0
// is 23 bytes long, so LINE23 follows. As no two lines are alike, a lost or misplaced piece shows
// up in a comparison.
std::string LongText(std::size_t size) {
  std::string text;
  while (text.size() < size) text += "(DEFUN LINE" + std::to_string(text.size()) + " () 'TEXT)\n";
  return text;
}

TEST(RecoveryFilesTest, AWriteCutShortByAFullDiskMovesOnToTheNextLocation) {
  TempDir dir;
  const fs::path full = dir.path() / "full";
  fs::create_directories(full);
  const std::string text = LongText(40 * 1024);
  const int status = InChild([&] {
    if (!EnterPrivateMounts() || mount("tmpfs", full.c_str(), "tmpfs", 0, "size=64k") != 0) return kCannotSetUp;
    // 16 KB left free: the write starts, and stops a third of the way in.
    std::ofstream(full / "p.lsp") << "(OLD)\n";
    // With 4 KB pages p.lsp takes one page and the filler eleven, 48 of the 64 KB, so the 40 KB
    // text cannot fit into the rest.
    std::ofstream(full / "filler") << std::string(44 * 1024, 'x');
    if (chdir(dir.path().c_str()) != 0) return 90;
    auto editor = std::make_unique<TFileEditor>(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr,
                                                (full / "p.lsp").string());
    editor->SetSelect(0, editor->TextSize());
    editor->InsertText(text);
    InstallRecoveryHandlers((dir.path() / "bin").string() + "/");
    if (WriteRecoveryFiles() != 1) return 1;
    // The cut copy does not stay beside the file.
    return FindRecoveryFiles("p.lsp", {full.string() + "/"}).empty() ? 0 : 2;
  });
  if (status == kCannotSetUp) GTEST_SKIP() << "no private mount of a small file system here";
  EXPECT_EQ(status, 0);
  const fs::path recovery = dir.path() / ".p.lsp.krelvane-recover";
  EXPECT_EQ(RecoveredText(recovery), text);
  RecoveryRecord record;
  ASSERT_TRUE(ReadRecoveryRecord(recovery, record));
  EXPECT_EQ(record.path, (full / "p.lsp").string());
}

// A file-size limit cuts the write in every location alike.
TEST(RecoveryFilesTest, WhenEveryLocationCutsTheWriteTheBestCopyThereIsStays) {
  struct Case {
    const char* name;
    bool hadCopy;  // a whole copy of earlier text was there
  };
  for (const Case& c : {Case{"first write", false}, Case{"over an earlier copy", true}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string file = dir.Write("p.lsp", "(OLD)\n");
    const std::string earlier = dir.path() / ".p.lsp.krelvane-recover";
    if (c.hadCopy) PlantRecoveryFile(earlier, file, "(EARLIER)\n");
    const std::string text = LongText(40 * 1024);
    const int status = InChild([&] {
      if (chdir(dir.path().c_str()) != 0) return 90;
      // Going over the limit raises SIGXFSZ, which would kill the child; ignored, it lets the
      // write fail with an error instead.
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{16 * 1024, 16 * 1024};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return kCannotSetUp;
      auto editor = std::make_unique<TFileEditor>(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr, file);
      editor->SetSelect(0, editor->TextSize());
      editor->InsertText(text);
      // Ties the earlier copy to this editor, so that the failing write is up against its own
      // older copy.
      if (c.hadCopy) SetRecoveryFileOf(editor.get(), earlier);
      InstallRecoveryHandlers((dir.path() / "bin").string() + "/");
      return WriteRecoveryFiles() == 0 ? 0 : 1;
    });
    if (status == kCannotSetUp) GTEST_SKIP() << "no file-size limit here";
    EXPECT_EQ(status, 0);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // The directory must hold exactly one copy, with no second numbered file and no half-written
    // leftover.
    EXPECT_EQ(names, (std::vector<std::string>{".p.lsp.krelvane-recover", "p.lsp"}));
    const std::string kept = RecoveredText(earlier);
    if (c.hadCopy) {
      EXPECT_EQ(kept, "(EARLIER)\n");
    } else {
      EXPECT_EQ(kept.substr(0, 9), "<damaged>");
      // The marker <damaged> is 9 characters long, so the comparison skips it and checks the rest
      // against the start of the text.
      EXPECT_EQ(text.compare(0, kept.size() - 9, kept, 9), 0) << "not the start of the text";
    }
  }
}

}  // namespace
