#include "tv/editor/file_io.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "file_size_limit.h"
#include "tv/editor/text_buffer.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

class FileIoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/krelvane-fileio-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir_, ignored);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
  }
  static void Put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
  std::size_t FileCount() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }

  fs::path dir_;
};

TEST_F(FileIoTest, LoadAndSaveKeepEveryByte) {
  static const char kWithNul[] = "bad \xFF\xFE bytes \xC3( and NUL \0 inside\x80\n";
  const std::string contents[] = {
      "",
      "(+ 1 2)\n(car x)\n",
      "(+ 1 2)\r\n(car x)\r\n",
      "mixed\r\nbreaks\nand a lone \r in a line\nno final break",
      "(princ \"h\xC3\xA9llo \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80\")\n",
      std::string(kWithNul, sizeof kWithNul - 1),
  };
  for (const std::string& original : contents) {
    std::string path = Path("file.lsp");
    Put(path, original);
    std::string text;
    ASSERT_TRUE(ReadTextFile(path, text).ok());
    TextBuffer buffer(text);
    buffer.insert(0, "x");
    buffer.erase(0, 1);
    ASSERT_TRUE(WriteTextFileSafely(path, buffer.text(), false).ok());
    EXPECT_EQ(Bytes(path), original);
    EXPECT_EQ(FileCount(), 1u);  // no temporary file left behind
  }
}

TEST_F(FileIoTest, ReadErrors) {
  std::string text = "kept";
  FileResult missing = ReadTextFile(Path("missing.lsp"), text);
  EXPECT_EQ(missing.error, FileError::Read);
  EXPECT_EQ(missing.systemError, ENOENT);
  EXPECT_EQ(ReadTextFile(dir_.string(), text).error, FileError::Read);
  // A named pipe with no writer would block the open (and the whole screen)
  // forever; like any file that is not a regular one, it is refused at once.
  ASSERT_EQ(::mkfifo(Path("pipe.lsp").c_str(), 0600), 0);
  EXPECT_EQ(ReadTextFile(Path("pipe.lsp"), text).error, FileError::Read);
  EXPECT_EQ(text, "kept");
}

TEST_F(FileIoTest, SaveKeepsPermissionsAndFollowsLinks) {
  std::string path = Path("script.lsp");
  Put(path, "old");
  ::chmod(path.c_str(), 0640);
  ASSERT_TRUE(WriteTextFileSafely(path, "new", false).ok());
  struct stat info;
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);

  std::string link = Path("link.lsp");
  ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
  ASSERT_TRUE(WriteTextFileSafely(link, "through the link", false).ok());
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Bytes(path), "through the link");
}

TEST_F(FileIoTest, BackupKeepsThePreviousText) {
  std::string path = Path("a.lsp");
  Put(path, "first");
  ASSERT_TRUE(WriteTextFileSafely(path, "second", true).ok());
  ASSERT_TRUE(WriteTextFileSafely(path, "third", true).ok());
  EXPECT_EQ(Bytes(path), "third");
  EXPECT_EQ(Bytes(path + ".bak"), "second");
  ASSERT_TRUE(WriteTextFileSafely(Path("new.lsp"), "fresh", true).ok());
  EXPECT_FALSE(fs::exists(Path("new.lsp.bak")));
}

TEST_F(FileIoTest, CreateErrorWhenTheDirectoryCannotTakeTheFile) {
  std::string notADirectory = Path("plain");
  Put(notADirectory, "x");
  FileResult result = WriteTextFileSafely(notADirectory + "/child.lsp", "text", false);
  EXPECT_EQ(result.error, FileError::Create);
  EXPECT_EQ(WriteTextFileSafely(Path("no/such/dir.lsp"), "text", false).error, FileError::Create);
  EXPECT_EQ(Bytes(notADirectory), "x");
}

TEST_F(FileIoTest, ReadOnlyDirectoryLeavesTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  std::string path = Path("kept.lsp");
  Put(path, "old text");
  ::chmod(dir_.c_str(), 0555);
  EXPECT_EQ(WriteTextFileSafely(path, "new text", false).error, FileError::Create);
  ::chmod(dir_.c_str(), 0755);
  EXPECT_EQ(Bytes(path), "old text");
}

// A file size limit makes write() fail part way, as a full disk does: the
// old text stays, under every name of a hard-linked file too, and nothing is
// left beside it.
TEST_F(FileIoTest, WriteFailureHalfwayLeavesTheOldFile) {
  for (bool hardLinked : {false, true}) {
    SCOPED_TRACE(hardLinked ? "hard-linked" : "one name");
    std::string path = Path("big.lsp");
    std::string other = Path("other-name.lsp");
    Put(path, "old text");
    if (hardLinked) {
      ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
    }
    FileResult result;
    {
      FileSizeLimit limit(4096);
      ASSERT_TRUE(limit.active());
      result = WriteTextFileSafely(path, std::string(100000, 'x'), false);
    }
    EXPECT_EQ(result.error, FileError::Write);
    EXPECT_EQ(result.systemError, EFBIG);
    EXPECT_EQ(Bytes(path), "old text");
    if (hardLinked) {
      EXPECT_EQ(Bytes(other), "old text");
    }
    EXPECT_EQ(FileCount(), hardLinked ? 2u : 1u);
    fs::remove(path);
    fs::remove(other);
  }
}

// Whether a file may be replaced is the user's permission on it, decided the
// way an editor decides a file is read-only: root too is refused a file
// without the write bit that applies.
TEST_F(FileIoTest, AFileTheUserMayNotWriteIsLeftAlone) {
  const bool root = ::geteuid() == 0;
  struct Case {
    mode_t mode;
    bool ownedByAnother;  // needs root to arrange
    bool replaced;
  };
  const Case cases[] = {
      {0444, false, false}, {0400, false, false}, {0464, false, false}, {0644, false, true},
      {0444, true, false},  {0644, true, true},   {0446, true, true},
  };
  for (const Case& c : cases) {
    if (c.ownedByAnother && !root) continue;
    SCOPED_TRACE(::testing::Message() << std::oct << c.mode << (c.ownedByAnother ? " another's" : " own"));
    std::string path = Path("locked.lsp");
    Put(path, "old text");
    if (c.ownedByAnother) {
      ASSERT_EQ(::chown(path.c_str(), 4321, 4321), 0);
    }
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    FileResult result = WriteTextFileSafely(path, "new text", false);
    EXPECT_EQ(result.ok(), c.replaced);
    EXPECT_EQ(Bytes(path), c.replaced ? "new text" : "old text");
    if (!c.replaced) {
      EXPECT_EQ(result.error, FileError::Write);
      EXPECT_EQ(result.systemError, EACCES);
    }
    struct stat info;
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, c.mode);
    EXPECT_EQ(FileCount(), 1u);
    ::unlink(path.c_str());
  }
}

// A file known under several names is written into itself, so every name
// sees the new text; a longer and a shorter text, with and without a backup.
TEST_F(FileIoTest, AHardLinkedFileIsWrittenInPlace) {
  struct Case {
    const char* text;
    bool keepBackup;
  };
  const Case cases[] = {{"a longer new text", false}, {"short", false}, {"with a backup", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string path = Path("shared.lsp");
    std::string other = Path("other-name.lsp");
    Put(path, "the old text");
    ::chmod(path.c_str(), 0640);
    ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
    struct stat before;
    ASSERT_EQ(::stat(path.c_str(), &before), 0);

    FileResult result = WriteTextFileSafely(path, c.text, c.keepBackup);
    ASSERT_TRUE(result.ok()) << result.systemError;
    EXPECT_EQ(Bytes(path), c.text);
    EXPECT_EQ(Bytes(other), c.text);
    struct stat after;
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(result.stamp, StampOf(path));
    if (c.keepBackup) {
      EXPECT_EQ(Bytes(path + ".bak"), "the old text");
      fs::remove(path + ".bak");
    }
    EXPECT_EQ(FileCount(), 2u);  // the copy of the old text is gone
    fs::remove(path);
    fs::remove(other);
  }
}

// A symbolic link is saved through to the file it names, which need not
// exist yet; the link stays a link. A loop of links is refused untouched.
TEST_F(FileIoTest, SymbolicLinksAreSavedThrough) {
  ASSERT_TRUE(fs::create_directory(dir_ / "sub"));
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> links;  // link name, what it names
    const char* written;  // the file that takes the text
  };
  const Case cases[] = {
      {"absolute", {{"link.lsp", "@/target.lsp"}}, "target.lsp"},
      {"relative, into a directory", {{"link.lsp", "sub/target.lsp"}}, "sub/target.lsp"},
      {"relative, from a directory", {{"sub/link.lsp", "../target.lsp"}}, "target.lsp"},
      {"a chain", {{"link.lsp", "middle.lsp"}, {"middle.lsp", "sub/target.lsp"}}, "sub/target.lsp"},
  };
  for (bool targetExists : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (targetExists ? "" : ", leading nowhere yet"));
      if (targetExists) Put(Path(c.written), "old");
      for (const auto& [name, names] : c.links) {
        std::string to = names[0] == '@' ? Path(names + 2) : names;
        ASSERT_EQ(::symlink(to.c_str(), Path(name).c_str()), 0);
      }
      std::string link = Path(c.links.front().first);
      FileResult result = WriteTextFileSafely(link, "through the link", false);
      ASSERT_TRUE(result.ok()) << result.systemError;
      EXPECT_EQ(Bytes(Path(c.written)), "through the link");
      for (const auto& each : c.links) EXPECT_TRUE(fs::is_symlink(Path(each.first))) << each.first;
      EXPECT_EQ(result.stamp, StampOf(link));
      for (const auto& each : c.links) fs::remove(Path(each.first));
      fs::remove(Path(c.written));
    }
  }

  ASSERT_EQ(::symlink("loop-b.lsp", Path("loop-a.lsp").c_str()), 0);
  ASSERT_EQ(::symlink("loop-a.lsp", Path("loop-b.lsp").c_str()), 0);
  EXPECT_EQ(WriteTextFileSafely(Path("loop-a.lsp"), "text", false).error, FileError::Create);
  EXPECT_TRUE(fs::is_symlink(Path("loop-a.lsp")));
  EXPECT_EQ(FileCount(), 3u);
}

// The stamp names one version of a file: what was read or written, until
// another program writes, truncates or replaces it.
TEST_F(FileIoTest, StampsTellAnotherProgramsChange) {
  std::string path = Path("watched.lsp");
  Put(path, "first");
  std::string text;
  FileResult read = ReadTextFile(path, text);
  ASSERT_TRUE(read.ok());
  EXPECT_TRUE(read.stamp.known);
  EXPECT_EQ(read.stamp, StampOf(path));
  FileResult written = WriteTextFileSafely(path, "second", false);
  ASSERT_TRUE(written.ok());
  EXPECT_EQ(written.stamp, StampOf(path));
  EXPECT_NE(written.stamp, read.stamp);

  // The same length written a moment later, and a new file renamed over it
  // with the very same time: both differ.
  FileStamp saved = StampOf(path);
  Put(path, "SECOND");
  struct timespec later[2] = {{0, UTIME_OMIT}, {saved.modifiedSeconds + 1, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), later, 0), 0);
  EXPECT_NE(StampOf(path), saved);
  saved = StampOf(path);
  Put(Path("replacement"), "SECOND");
  struct timespec same[2] = {{0, UTIME_OMIT}, {saved.modifiedSeconds, saved.modifiedNanoseconds}};
  ASSERT_EQ(::utimensat(AT_FDCWD, Path("replacement").c_str(), same, 0), 0);
  ASSERT_EQ(::rename(Path("replacement").c_str(), path.c_str()), 0);
  EXPECT_NE(StampOf(path), saved);
  EXPECT_FALSE(StampOf(Path("missing.lsp")).known);
}

}  // namespace
}  // namespace tv
