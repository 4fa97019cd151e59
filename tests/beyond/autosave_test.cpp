// The autosave on the terminal's clock: when a modified editor's text goes to
// its recovery file, and that a kill which no handler sees loses no more.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ide/recovery_files.h"
#include "tests/beyond/child_process.h"
#include "tests/beyond/recovery_record_files.h"
#include "tests/ide/ide_fixture.h"

namespace {

namespace fs = std::filesystem;

class AutosaveTest : public IdeFixture {
 protected:
  // The recovery text there is once the writes under way are done.
  std::string Copied(const fs::path& file) {
    app_->autosave().Finish();
    return fs::exists(file) ? RecoveredText(file) : "<none>";
  }
};

TEST_F(AutosaveTest, TextGoesToItsRecoveryFileWhenTypingPausesAndWhileItGoesOn) {
  const std::string file = work_.Write("prog.lsp", "(OLD)\n");
  const fs::path recovery = work_.path() / ".prog.lsp.krelvane-recover";
  Start({file});
  WindowOn(file)->Select();
  Type("a");
  Pause(2000);
  EXPECT_EQ(Copied(recovery), "<none>") << "typing paused for 2 s only";
  Pause(600);
  EXPECT_EQ(Copied(recovery), "a(OLD)\n");

  // A key a second: no pause long enough, so the longest interval decides.
  std::string text = "a";
  int firstCopy = 0;
  for (int second = 1; second <= 32 && firstCopy == 0; ++second) {
    Type("b");
    text += "b";
    Pause(1000);
    if (Copied(recovery) != "a(OLD)\n") firstCopy = second;
  }
  EXPECT_GE(firstCopy, 29);
  EXPECT_LE(firstCopy, 31);
  EXPECT_EQ(Copied(recovery).substr(0, firstCopy - 1), text.substr(0, firstCopy - 1));

  Press(kbF2);
  Pause(1);
  EXPECT_EQ(Copied(recovery), "<none>") << "saved text needs no recovery file";
  Pause(5000);
  EXPECT_EQ(Copied(recovery), "<none>") << "an unmodified editor is not copied";
}

TEST_F(AutosaveTest, UntitledTextIsCopiedAndTheOutputWindowIsNot) {
  Start();
  NewEditorWith("scratch");
  Type("(+ 1 2)");
  Key(kbHome, kbShift);
  Press(kbF5);
  ASSERT_NE(OutputText().find("3"), std::string::npos) << OutputText();
  Pause(3000);
  app_->autosave().Finish();
  const fs::path untitled = work_.path() / ".untitled.krelvane-recover";
  EXPECT_EQ(Copied(untitled), "(+ 1 2)");
  RecoveryRecord record;
  ASSERT_TRUE(ReadRecoveryRecord(untitled, record));
  EXPECT_TRUE(record.knowsPath);
  EXPECT_EQ(record.path, "");
  EXPECT_TRUE(FindRecoveryFiles("LISP.OUT", {program_.Dir(), work_.Dir()}).empty());
}

// The text of an editor restored from a recovery file and edited on
// survives a second end that no handler sees.
TEST_F(AutosaveTest, ASigkillAfterTheAutosaveLosesNeitherTheRestoredTextNorTheNewEdits) {
  const std::string file = work_.Write("prog.lsp", "(OLD)\n");
  const fs::path recovery = work_.path() / ".prog.lsp.krelvane-recover";
  PlantRecoveryFile(recovery, file, "(RESTORED)\n");
  const int status = SignalAfter(
      [&] {
        Key('y');
        Start({file});
        WindowOn(file)->Select();
        Type("(NEW)");
        Pause(3000);
        app_->autosave().Finish();
      },
      SIGKILL);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(RecoveredText(recovery), "(NEW)(RESTORED)\n");

  Key('y');
  Start({file});
  ASSERT_NE(WindowOn(file), nullptr);
  EXPECT_EQ(WindowOn(file)->editor->GetText(), "(NEW)(RESTORED)\n");
}

}  // namespace
