// Save As in the whole environment: the file dialog, the question before an
// existing file is replaced, and what each answer leaves on screen and disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/ide/ide_fixture.h"
#include "tv/core/commands.h"
#include "tv/driver/keys.h"

namespace {

class SaveAsTest : public IdeFixture {
 protected:
  // What the modal view on top shows: its title and the text inside its
  // frame, all white space removed (so a name broken over lines still reads
  // whole).
  struct TopView {
    std::string title;
    std::string text;
  };
  TopView ReadTop() const {
    TopView seen;
    TView* top = Application->TopView();
    if (top == Application) return seen;
    if (auto* window = dynamic_cast<TWindow*>(top)) seen.title = window->title;
    TPoint corner = top->MakeGlobal(TPoint{0, 0});
    for (int y = 1; y + 1 < top->size.y; ++y) {
      for (char c : terminal_->Text(corner.x + 1, corner.y + y, top->size.x - 2))
        if (c != ' ') seen.text += c;
    }
    return seen;
  }
  static std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
  }
};

TEST_F(SaveAsTest, AnExistingFileIsReplacedOnlyAfterYes) {
  Start();
  // A '%' in the name is shown as it is, not taken as a format.
  const std::string name = "50%s.lsp";
  const std::string path = work_.Write(name, "theirs");
  TEditWindow* window = NewEditorWith("(mine)");

  struct Answer {
    const char* name;
    uint16_t answer;       // the key that answers the question
    bool dialogAgain;      // No brings the file dialog back (then cancelled)
    const char* onDisk;
    bool named;            // the editor now carries the file's name
  };
  const Answer answers[] = {
      {"no returns to the file dialog", 'n', true, "theirs", false},
      {"esc gives up", kbEsc, false, "theirs", false},
      {"yes replaces", 'y', false, "(mine)", true},
  };
  for (const Answer& s : answers) {
    SCOPED_TRACE(s.name);
    TopView question;
    TopView afterAnswer;
    QueueCommand(cmSaveAs);
    terminal_->PushText(name);
    Key(kbEnter);
    terminal_->PushCheck([&] { question = ReadTop(); });
    Key(s.answer);
    terminal_->PushCheck([&] { afterAnswer = ReadTop(); });
    if (s.dialogAgain) Key(kbEsc);
    Step();

    EXPECT_EQ(question.title, "Warning");
    EXPECT_NE(question.text.find(path + "alreadyexists.Overwrite?"), std::string::npos) << question.text;
    EXPECT_NE(question.text.find("Yes"), std::string::npos) << question.text;
    EXPECT_NE(question.text.find("No"), std::string::npos) << question.text;
    EXPECT_EQ(question.text.find("Cancel"), std::string::npos) << question.text;
    EXPECT_EQ(afterAnswer.title, s.dialogAgain ? "Save file as" : "");
    if (s.dialogAgain) {
      EXPECT_NE(afterAnswer.text.find(name), std::string::npos) << "the refused name is offered: " << afterAnswer.text;
    }

    EXPECT_EQ(Bytes(path), s.onDisk);
    EXPECT_EQ(window->editor->GetText(), "(mine)");
    EXPECT_EQ(window->editor->fileName, s.named ? path : "");
    EXPECT_EQ(window->editor->IsModified(), !s.named);
    EXPECT_EQ(ScreenHas(" " + path + " "), s.named) << Screen();  // the window's title
    EXPECT_EQ(Application->TopView(), Application);
  }
}

}  // namespace
