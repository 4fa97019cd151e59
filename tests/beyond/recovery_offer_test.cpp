// Recovery files of an earlier session offered back: which ones, with what
// warning, and how long they stay after their text is restored.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>
#include <string>

#include "ide/recovery_files.h"
#include "tests/beyond/recovery_record_files.h"
#include "tests/ide/ide_fixture.h"

namespace {

namespace fs = std::filesystem;

// Plants recovery files on disk, starts the desktop on the file they belong to, and checks the
// question asked, the text in the editor and which recovery files remain. Answers are queued
// before the start, because the question comes up while the desktop is starting. Tests that loop
// over cases reuse one fixture, so each round drops the previous desktop before starting the next
// and clears or overwrites the recovery file, or the next case would see leftovers.
class RecoveryOfferTest : public IdeFixture {
 protected:
  // Starts on `file`, answering the first question with `answer`; the question.
  std::string StartAnswering(const std::string& file, uint16_t answer) {
    // Stays as it is if the check never runs, so callers can compare with this value to learn that
    // nothing was asked.
    std::string question = "<none>";
    terminal_->pushCheck([&] { question = Screen(); });
    Key(answer);
    Start({file});
    // An answer nobody asked for would be typed into the editor.
    if (question.find("Unsaved text") == std::string::npos) question = "<none>";
    return question;
  }
};

// Yes brings the text back as an unsaved change and keeps the copy, No deletes the copy, and Esc
// opens the file as it is on disk but leaves the copy for another start.
TEST_F(RecoveryOfferTest, TheNextStartRestoresDiscardsOrKeepsEachRecoveryFile) {
  struct Case {
    uint16_t answer;
    const char* text;
    bool modified;
    bool recoveryKept;
  };
  const Case cases[] = {
      {'y', "(NEW)\n  (INDENTED)\n", true, true},
      {'n', "(OLD)\n", false, false},
      {kbEsc, "(OLD)\n", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const std::string file = work_.Write("prog.lsp", "(OLD)\n");
    const std::string recovery = work_.path() / ".prog.lsp.krelvane-recover";
    PlantRecoveryFile(recovery, file, "(NEW)\n  (INDENTED)\n");
    app_.reset();
    const std::string question = StartAnswering(file, c.answer);
    EXPECT_NE(question.find("Unsaved text of prog.lsp"), std::string::npos) << question;
    // A whole record has to be offered without the warning that the damaged copies in the next
    // test get.
    EXPECT_EQ(question.find("incomplete"), std::string::npos) << question;
    TEditWindow* window = WindowOn(file);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->editor->GetText(), c.text);
    EXPECT_EQ(window->editor->IsModified(), c.modified);
    EXPECT_EQ(fs::exists(recovery), c.recoveryKept);
    // Removing a file that is already gone is no error, so this also serves the case where No has
    // deleted it.
    fs::remove(recovery);
  }
}

// Damages one good record in different ways and answers Yes each time. The warning must appear,
// yet the text that can still be read must come back and count as modified.
TEST_F(RecoveryOfferTest, ACopyThatDoesNotCheckOutIsOfferedOnlyWithAWarning) {
  const std::string file = work_.Write("prog.lsp", "(OLD)\n");
  const std::string recovery = work_.path() / ".prog.lsp.krelvane-recover";
  PlantRecoveryFile(recovery, file, "(NEW ONE)\n(NEW TWO)\n");
  std::string whole;
  {
    std::ifstream in(recovery, std::ios::binary);
    whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The text ends the file, so the third byte from the end is the O of TWO: the last two are the
  // closing parenthesis and the line break. The text becomes (NEW TWX) while the stored checksum
  // stays the same.
  std::string flipped = whole;
  flipped[flipped.size() - 3] = 'X';
  std::string garbled = whole;
  // The replacement is as long as the original, so nothing after it moves and only the header
  // becomes unreadable.
  garbled.replace(garbled.find("text "), 5, "tex? ");
  struct Case {
    const char* name;
    std::string bytes;
    std::string restored;
  };
  const Case cases[] = {
      {"cut short", whole.substr(0, whole.size() - 6), "(NEW ONE)\n(NEW"},
      {"wrong checksum", flipped, "(NEW ONE)\n(NEW TWX)\n"},
      {"garbled header", garbled, "(NEW ONE)\n(NEW TWO)\n"},
      {"no header (an older version's)", "(NEW ONE)\n", "(NEW ONE)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before the desktop starts.
    std::ofstream(recovery, std::ios::binary) << c.bytes;
    app_.reset();
    const std::string question = StartAnswering(file, 'y');
    EXPECT_NE(question.find("may be"), std::string::npos) << question;
    EXPECT_NE(question.find("incomplete"), std::string::npos) << question;
    TEditWindow* window = WindowOn(file);
    ASSERT_NE(window, nullptr);
    // What there is comes back, as it is.
    EXPECT_EQ(window->editor->GetText(), c.restored);
    EXPECT_TRUE(window->editor->IsModified());
  }
}

// ro/r.lsp stands for a file whose own directory could not take its
// recovery file, which then went to the current or the program's directory.
TEST_F(RecoveryOfferTest, ARecoveryFileIsOfferedForTheFileItsHeaderNamesWhereverItIs) {
  struct Case {
    const char* name;
    bool inProgramDir;  // else in the current directory
    bool header;
    const char* opened;
    bool offered;
  };
  // Both files are called r.lsp, so their recovery names are the same and only the path in the
  // header tells them apart. Without a header the copy counts for the r.lsp in its own directory,
  // which is why the last case is offered and the one before it is not.
  const Case cases[] = {
      {"ro/r.lsp's text in the current directory, ro/r.lsp opened", false, true, "ro/r.lsp", true},
      {"ro/r.lsp's text in the program's directory, ro/r.lsp opened", true, true, "ro/r.lsp", true},
      {"ro/r.lsp's text in the current directory, ./r.lsp opened", false, true, "r.lsp", false},
      {"ro/r.lsp's text in the program's directory, ./r.lsp opened", true, true, "r.lsp", false},
      {"no header in the current directory, ro/r.lsp opened", false, false, "ro/r.lsp", false},
      {"no header in the current directory, ./r.lsp opened", false, false, "r.lsp", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string owner = work_.Write("ro/r.lsp", "(RO)\n");
    const std::string unrelated = work_.Write("r.lsp", "(UNRELATED)\n");
    // The recovery file is never put into ro, the directory of its owner, so a match there depends
    // on the header and not on the place.
    const std::string recovery = (c.inProgramDir ? program_.path() : work_.path()) / ".r.lsp.krelvane-recover";
    if (c.header) {
      PlantRecoveryFile(recovery, owner, "(RECOVERED)\n");
    } else {
      std::ofstream(recovery) << "(RECOVERED)\n";
    }
    app_.reset();
    const std::string opened = (work_.path() / c.opened).string();
    const std::string question = StartAnswering(opened, 'y');
    EXPECT_EQ(question != "<none>", c.offered) << question;
    TEditWindow* window = WindowOn(opened);
    ASSERT_NE(window, nullptr);
    // Compares two truth values: the recovered text must be in the editor exactly when it was
    // offered. Since the answer is always Yes, an offer to the wrong file would show up here as
    // well.
    EXPECT_EQ(window->editor->GetText() == "(RECOVERED)\n", c.offered);
    EXPECT_TRUE(fs::exists(recovery)) << "restored or not, the file stays until the text is saved";
    fs::remove(recovery);
  }
}

TEST_F(RecoveryOfferTest, RestoredTextKeepsItsRecoveryFileUntilItIsSavedOrGivenUp) {
  struct Case {
    const char* name;
    std::vector<uint16_t> keys;
    bool kept;
  };
  // Saving, or answering No when closing or quitting, settles what becomes of the text, so its
  // copy goes. Typing on or cancelling with Esc leaves the text unsaved, so the copy must stay.
  const Case cases[] = {
      {"edited on", {'x'}, true},
      {"saved", {kbF2}, false},
      {"closed without saving", {kbAltF3, 'n'}, false},
      {"close cancelled", {kbAltF3, kbEsc}, true},
      {"quit without saving", {kbAltX, 'n'}, false},
      {"quit cancelled", {kbAltX, kbEsc}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = work_.Write("prog.lsp", "(OLD)\n");
    const std::string recovery = work_.path() / ".prog.lsp.krelvane-recover";
    PlantRecoveryFile(recovery, file, "(NEW)\n");
    app_.reset();
    StartAnswering(file, 'y');
    ASSERT_NE(WindowOn(file), nullptr);
    // The keys go to the focused window, so the file's window is selected first.
    WindowOn(file)->Select();
    for (uint16_t key : c.keys) Key(key);
    Step();
    // The autosave looks at the editors as the next event is fetched.
    Pause(1);
    app_->autosave().Finish();
    Pause(1);
    EXPECT_EQ(fs::exists(recovery), c.kept);
    fs::remove(recovery);
  }
}

// Two windows on one file left two copies.
TEST_F(RecoveryOfferTest, TwoCopiesOfOneFileAreOfferedInTurnAndOnlyTheRestoredOneStays) {
  struct Case {
    uint16_t second;  // the answer about the second copy (the first: Yes)
    const char* text;
    const char* kept;
  };
  // With Yes twice the second text replaces the first and the copy numbered 1 is the one left.
  // With Yes and then No the first text stays, and so does the copy without a number.
  for (const Case& c : {Case{'y', "(SECOND)\n", ".prog.lsp.krelvane-recover.1"},
                        Case{'n', "(FIRST)\n", ".prog.lsp.krelvane-recover"}}) {
    SCOPED_TRACE(c.second);
    const std::string file = work_.Write("prog.lsp", "(OLD)\n");
    PlantRecoveryFile(work_.path() / ".prog.lsp.krelvane-recover", file, "(FIRST)\n");
    PlantRecoveryFile(work_.path() / ".prog.lsp.krelvane-recover.1", file, "(SECOND)\n");
    app_.reset();
    // One answer is queued for each copy, in the order in which the copies are offered.
    Key('y');
    Key(c.second);
    Start({file});
    ASSERT_NE(WindowOn(file), nullptr);
    EXPECT_EQ(WindowOn(file)->editor->GetText(), c.text);
    EXPECT_EQ(FindRecoveryFiles("prog.lsp", {work_.Dir()}), std::vector<std::string>{work_.Dir() + c.kept});
    for (const std::string& left : FindRecoveryFiles("prog.lsp", {work_.Dir()})) fs::remove(left);
  }
}

TEST_F(RecoveryOfferTest, UntitledTextComesBackInANewWindow) {
  const std::string recovery = work_.path() / ".untitled.krelvane-recover";
  // An empty path in the record marks text that never had a file name.
  PlantRecoveryFile(recovery, "", "scratch text");
  Key('y');
  Start();
  TEditWindow* window = CurrentEditWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->editor->fileName.empty());
  EXPECT_EQ(window->editor->GetText(), "scratch text");
  EXPECT_TRUE(window->editor->IsModified());
  // The new editor takes over the planted file as its own recovery file instead of starting
  // another.
  EXPECT_EQ(RecoveryFileOf(window->editor), recovery);
}

TEST_F(RecoveryOfferTest, AFileOpenedLaterIsOfferedItsRecoveryToo) {
  Start();
  const std::string file = work_.Write("later.lsp", "(OLD)\n");
  const std::string recovery = work_.path() / ".later.lsp.krelvane-recover";
  PlantRecoveryFile(recovery, file, "(NEW)\n");
  // Queued ahead of the call, since the question is asked as a result of opening the window.
  Key('y');
  TEditWindow* window = OpenEditWindow(file, true);
  Step();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->editor->GetText(), "(NEW)\n");
  // A second window on the same file is not offered the first one's file.
  TEditWindow* second = OpenEditWindow(file, true);
  Step();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->editor->GetText(), "(OLD)\n");
  EXPECT_TRUE(fs::exists(recovery));
}

TEST_F(RecoveryOfferTest, AStartWithoutRecoveryFilesAsksNothing) {
  const std::string file = work_.Write("prog.lsp", "(OLD)\n");
  Start({file});
  EXPECT_FALSE(ScreenHas("Unsaved text")) << Screen();
}

}  // namespace
