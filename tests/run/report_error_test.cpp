/*
 * Checks the text looked up for an error code and the line a failing run prints with it. The code
 * is a line number, counted from one, in error.lst. The last test goes through RunSelection, so
 * lookup and formatting are checked together.
 */
#include "run/report_error.h"

#include <gtest/gtest.h>

#include <string>

#include "interp/interpreter.h"
#include "interp/output_sink.h"
#include "run/run_selection.h"
#include "scratch_dir.h"

namespace krelvane {
namespace {

TEST(ErrorMessage, ReadsTheCodesLineAnew) {
  test_support::ScratchDir dir;
  // The carriage returns must not reach the message, and the last line counts although no newline
  // ends it.
  dir.Write("error.lst", "first\r\nsecond\r\nthird");
  EXPECT_EQ(ErrorMessage(dir.path() / "error.lst", 1), "first");
  EXPECT_EQ(ErrorMessage(dir.path() / "error.lst", 2), "second");
  EXPECT_EQ(ErrorMessage(dir.path() / "error.lst", 3), "third");
  // The same path is rewritten between calls, so a message remembered from the first read would
  // fail here.
  dir.Write("error.lst", "changed\n");
  EXPECT_EQ(ErrorMessage(dir.path() / "error.lst", 1), "changed");
}

TEST(ErrorMessage, ShortMissingOrOverlongFiles) {
  test_support::ScratchDir dir;
  EXPECT_EQ(ErrorMessage(dir.path() / "error.lst", 4), " ") << "no file: a single space";
  EXPECT_EQ(ErrorMessage({}, 4), " ") << "no file named: a single space";
  std::filesystem::create_directory(dir.path() / "listing");
  EXPECT_EQ(ErrorMessage(dir.path() / "listing", 4), " ") << "a directory cannot be read: a single space";
  dir.Write("error.lst", "one\ntwo\n");
  EXPECT_EQ(ErrorMessage(dir.path() / "error.lst", 3), "") << "past the end: empty";
  EXPECT_EQ(ErrorMessage(dir.path() / "error.lst", 9), "");
  // A 300-character line comes back cut to its first 255 characters.
  dir.Write("error.lst", std::string(300, 'x') + "\n");
  EXPECT_EQ(ErrorMessage(dir.path() / "error.lst", 1), std::string(255, 'x'));
}

TEST(ReportError, WholeLineAsTheRunWritesIt) {
  // A file too short for code 4 gives an empty message, leaving one space after the colon; a
  // missing file gives a single space, making two.
  struct Case {
    const char* file;  // nullptr: no error.lst
    const char* line;
  } cases[] = {
      {"a\nb\nc\nunbound\n", "Error 4: unbound\r\n"},
      {"a\n", "Error 4: \r\n"},
      {nullptr, "Error 4:  \r\n"},
  };
  for (const Case& c : cases) {
    test_support::ScratchDir dir;
    if (c.file != nullptr) dir.Write("error.lst", c.file);
    Interpreter interp;
    StringSink sink;
    // NOWHERE has no value, which raises error 4 and ends the run, so the 1 after it prints
    // nothing.
    RunOutcome outcome = RunSelection(interp, "NOWHERE 1", sink, dir.path() / "error.lst");
    EXPECT_TRUE(outcome.errorReported);
    EXPECT_EQ(sink.text, c.line);
  }
}

}  // namespace
}  // namespace krelvane
