// The autosave on the terminal's clock: when a modified editor's text goes to
// its recovery file, and that a kill which no handler sees loses no more.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "ide/recovery_files.h"
#include "tests/robustness/child_process.h"
#include "tests/robustness/recovery_record_files.h"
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

// The autosave looks at the editors only when something changed or a copy
// fell due: an editor that becomes modified while another's copy is pending
// is still copied on its own time, whatever made it modified.
TEST_F(AutosaveTest, AnEditorModifiedBetweenDeadlinesIsCopiedOnItsOwnTime) {
  struct Case {
    const char* name;
    std::function<void()> modify;
    std::string copied;
  };
  const Case cases[] = {
      {"typing", [this] { Type("b"); }, "xb(B)\n"},
      {"undo after a save", [this] { Command(cmUndo); }, "(B)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app_.reset();
    const std::string a = work_.Write("a.lsp", "(A)\n");
    const std::string b = work_.Write("b.lsp", "(B)\n");
    const fs::path aRecovery = work_.path() / ".a.lsp.krelvane-recover";
    const fs::path bRecovery = work_.path() / ".b.lsp.krelvane-recover";
    // The previous case's copies, which would be offered at the start.
    RemoveRecoveryFile(aRecovery);
    RemoveRecoveryFile(bRecovery);
    Start({a, b});
    // b.lsp saved with an edit, so that undo makes it modified again.
    WindowOn(b)->Select();
    Type("x");
    Press(kbF2);
    ASSERT_FALSE(WindowOn(b)->editor->IsModified());
    WindowOn(a)->Select();
    Type("a");
    Pause(1000);
    WindowOn(b)->Select();
    Step();
    c.modify();
    ASSERT_TRUE(WindowOn(b)->editor->IsModified());
    Pause(1600);
    EXPECT_EQ(Copied(aRecovery), "a(A)\n");
    EXPECT_EQ(Copied(bRecovery), "<none>") << "b.lsp changed 1.6 s ago";
    Pause(1000);
    EXPECT_EQ(Copied(bRecovery), c.copied);
  }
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
