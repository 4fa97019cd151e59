/*
 * Checks how command-line words become startup requests: ClassifyArgument turns one word into a
 * kind and a text, and ClassifyArguments applies the same sorting to an argv array. Plain names
 * become editor requests with a full path, while wildcards and a trailing slash become file dialog
 * requests whose text stays relative.
 */
#include "ide/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

namespace {

using Kind = StartupRequest::Kind;

TEST(CommandLine, ClassifiesEachArgument) {
  TempDir dir;
  // Must come before cwd is read: the expected editor paths are built on the directory that
  // relative names resolve against.
  dir.MakeCurrent();
  std::string cwd = std::filesystem::current_path().string();

  struct Case {
    const char* argument;
    Kind kind;
    std::string text;
  } cases[] = {
      {"hello.lsp", Kind::kEditor, cwd + "/hello.lsp"},
      {"sub/../other.lsp", Kind::kEditor, cwd + "/other.lsp"},
      {"./x", Kind::kEditor, cwd + "/x"},
      {"/abs/path/file.lsp", Kind::kEditor, "/abs/path/file.lsp"},
      {"missing-dot-name", Kind::kEditor, cwd + "/missing-dot-name"},
      {"*.lsp", Kind::kFileDialog, "*.lsp"},
      {"src/f?o.lsp", Kind::kFileDialog, "src/f?o.lsp"},
      {"src/", Kind::kFileDialog, "src/*"},
      {"/", Kind::kFileDialog, "/*"},
  };
  for (const Case& c : cases) {
    std::optional<StartupRequest> request = ClassifyArgument(c.argument);
    ASSERT_TRUE(request.has_value()) << c.argument;
    EXPECT_EQ(request->kind, c.kind) << c.argument;
    EXPECT_EQ(request->text, c.text) << c.argument;
  }
  EXPECT_FALSE(ClassifyArgument("").has_value());
}

TEST(CommandLine, LongArgumentsAreKeptWhole) {
  std::string longName = "/tmp/" + std::string(200, 'n') + ".lsp";
  EXPECT_EQ(ClassifyArgument(longName)->text, longName);
}

TEST(CommandLine, KeepsTheOrderAndSkipsProgramNameAndEmptyArguments) {
  // The count of 5 leaves out the closing nullptr; dropping index 0 and the empty index 2 leaves
  // three requests.
  const char* argv[] = {"krelvane", "/a.lsp", "", "*.lsp", "/b.lsp", nullptr};
  std::vector<StartupRequest> expected = {
      {Kind::kEditor, "/a.lsp"},
      {Kind::kFileDialog, "*.lsp"},
      {Kind::kEditor, "/b.lsp"},
  };
  EXPECT_EQ(ClassifyArguments(5, argv), expected);
  EXPECT_TRUE(ClassifyArguments(1, argv).empty());
}

}  // namespace
