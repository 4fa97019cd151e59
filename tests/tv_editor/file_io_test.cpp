#include "tv/editor/file_io.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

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

TEST_F(FileIoTest, WriteFailureHalfwayLeavesTheOldFile) {
  // A file size limit makes write() fail part way, as a full disk does.
  std::string path = Path("big.lsp");
  Put(path, "old text");
  struct rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  FileResult result = WriteTextFileSafely(path, std::string(100000, 'x'), false);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(result.error, FileError::Write);
  EXPECT_EQ(result.systemError, EFBIG);
  EXPECT_EQ(Bytes(path), "old text");
  EXPECT_EQ(FileCount(), 1u);
}

}  // namespace
}  // namespace tv
