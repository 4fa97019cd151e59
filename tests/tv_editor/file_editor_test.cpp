#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor_fixture.h"
#include "file_size_limit.h"
#include "tv/core/commands.h"
#include "tv/editor/file_io.h"
#include "tv/editor/search_records.h"
#include "tv/editor/text_search.h"

namespace {

namespace fs = std::filesystem;

class FileEditorTest : public EditorTest {
 protected:
  FileEditorTest() {
    char pattern[] = "/tmp/krelvane-editor-XXXXXX";
    if (::mkdtemp(pattern)) dir_ = pattern;
    TEditor::editorFlags = 0;
  }
  ~FileEditorTest() override {
    std::error_code ignored;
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
  void Command(std::uint16_t command) {
    terminal.pushEvent(CommandEvent(command));
    Run();
  }
  // The save-as dialog answers with this name.
  void AnswerSaveAs(const std::string& name) {
    dialogs.Expect(edSaveAs, cmOK, [name](void* info) {
      std::strncpy(static_cast<char*>(info), name.c_str(), kFileNameRecordSize - 1);
    });
  }

  fs::path dir_;
};

TEST_F(FileEditorTest, LoadsEditsAndSavesByteForByte) {
  const std::string contents[] = {
      "(+ 1 2)\n(car x)\n",
      "(+ 1 2)\r\n(car x)\r\n",
      "no final break\r\nmixed\nlone \r here",
      "(princ \"h\xC3\xA9llo \xE6\x97\xA5\xE6\x9C\xAC\")\n",
      "bad \xFF\xFE bytes \xC3( \x80 end",
  };
  for (const std::string& original : contents) {
    std::string path = Path("file.lsp");
    Put(path, original);
    TFileEditor* editor = OpenWindow(path)->editor;
    ASSERT_TRUE(editor->Valid(cmValid));
    EXPECT_EQ(editor->fileName, path);
    EXPECT_EQ(editor->GetText(), original);
    Press({K(kbCtrlPgDn), T("x"), K(kbBack), K(kbCtrlPgUp), K(kbDel), K(kbCtrlZ)});
    EXPECT_TRUE(editor->IsModified() || editor->GetText() == original);
    Press({T("!"), K(kbBack)});
    Command(cmSave);
    EXPECT_EQ(Bytes(path), original);
    EXPECT_FALSE(editor->IsModified());
    static_cast<TEditWindow*>(editor->owner)->Close();
    Run();
  }
  EXPECT_TRUE(dialogs.calls.empty());
}

// Bytes that are not UTF-8 (an overlong NUL, a surrogate, a value past
// U+10FFFF, bytes that never lead, a cut sequence) show as one replacement
// mark each, the cursor steps over them one at a time, and an edit elsewhere
// saves them back untouched.
TEST_F(FileEditorTest, KeepsBytesThatAreNotUtf8ThroughAnEditElsewhere) {
  const std::string bad = "\xC0\x80\xED\xA0\x80\xF4\x90\x80\x80\xF5\xFF\xC3";
  const std::string path = Path("bad.lsp");
  Put(path, "\"" + bad + "\"\n(car x)\n");
  TFileEditor* editor = OpenWindow(path)->editor;
  std::string marks;
  for (int i = 0; i < 12; ++i) marks += "\uFFFD";
  EXPECT_EQ(terminal.text(1, 1, 15), "\"" + marks + "\" ");
  std::vector<Key> keys(13, K(kbRight));
  keys.push_back(T("!"));
  keys.insert(keys.end(), {K(kbDown), K(kbHome), T(";")});
  Press(keys);
  Command(cmSave);
  EXPECT_EQ(Bytes(path), "\"" + bad + "!\"\n;(car x)\n");
  EXPECT_FALSE(editor->IsModified());
}

TEST_F(FileEditorTest, EnterInACrLfFileWritesCrLf) {
  std::string path = Path("dos.lsp");
  Put(path, "(a)\r\n(b)");
  OpenWindow(path);
  Press({K(kbCtrlPgDn), K(kbEnter), T("(c)")});
  Command(cmSave);
  EXPECT_EQ(Bytes(path), "(a)\r\n(b)\r\n(c)");
}

TEST_F(FileEditorTest, MissingOrUnreadableFileIsReportedAndNotValid) {
  TEditWindow* window = OpenWindow(Path("missing.lsp"));
  EXPECT_FALSE(window->editor->Valid(cmValid));
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].code, edReadError);
  EXPECT_EQ(dialogs.calls[0].text, Path("missing.lsp"));
  EXPECT_EQ(app->ValidView(new TEditWindow(TRect(0, 0, 80, 20), dir_.string(), 0)), nullptr);
  EXPECT_EQ(dialogs.calls.back().code, edReadError);
}

TEST_F(FileEditorTest, RelativeNamesBecomeFullPaths) {
  Put(Path("rel.lsp"), "x");
  char* cwd = ::getcwd(nullptr, 0);
  ASSERT_EQ(::chdir(dir_.c_str()), 0);
  TEditWindow* window = OpenWindow("rel.lsp");
  ASSERT_EQ(::chdir(cwd), 0);
  std::free(cwd);
  EXPECT_EQ(window->editor->fileName, Path("rel.lsp"));
  EXPECT_NE(window->GetTitle(70).find("rel.lsp"), std::string::npos);
}

TEST_F(FileEditorTest, SaveAsAsksForANameAndRetitles) {
  TFileEditor* editor = OpenWindow()->editor;
  Press({T("(defun f (x) x)")});
  AnswerSaveAs(Path("new.lsp"));
  Command(cmSave);  // untitled: Save asks for a name
  EXPECT_EQ(Bytes(Path("new.lsp")), "(defun f (x) x)");
  EXPECT_EQ(editor->fileName, Path("new.lsp"));
  EXPECT_EQ(static_cast<TEditWindow*>(editor->owner)->GetTitle(70), Path("new.lsp"));
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].text, "");  // the record started empty

  AnswerSaveAs("copy.lsp");  // relative to the current directory
  dialogs.Expect(edSaveAs, cmCancel);
  Command(cmSaveAs);
  EXPECT_EQ(dialogs.calls.back().text, Path("new.lsp"));
  EXPECT_EQ(editor->fileName.substr(editor->fileName.rfind('/')), "/copy.lsp");
  std::error_code ignored;
  fs::remove(editor->fileName, ignored);
  Command(cmSaveAs);  // cancelled: nothing changes
  EXPECT_EQ(editor->fileName.substr(editor->fileName.rfind('/')), "/copy.lsp");
}

// Save As onto a file that exists asks first. Yes replaces it; No asks for a
// name again (the refused one offered); Esc gives up. Whatever is answered,
// nothing is written until a name is settled, and a save that does not happen
// leaves the editor's text, name and modified mark as they were.
TEST_F(FileEditorTest, SaveAsOntoAnExistingFileAsksFirst) {
  struct Case {
    const char* name;
    std::vector<std::uint16_t> overwriteAnswers;  // in order
    const char* afterNo;                          // the name given after a No; nullptr: that dialog is cancelled
    std::vector<int> codes;
    const char* takenAfter;    // the existing file's bytes afterwards
    const char* savedAs;       // the editor's name afterwards (relative to the test directory)
    bool modifiedAfter;
  };
  const Case cases[] = {
      {"yes replaces", {cmYes}, nullptr, {edSaveAs, edOverwrite}, "mine", "taken.lsp", false},
      {"no, then cancel", {cmNo}, nullptr, {edSaveAs, edOverwrite, edSaveAs}, "theirs", "own.lsp", true},
      {"no, then a free name", {cmNo}, "free.lsp", {edSaveAs, edOverwrite, edSaveAs}, "theirs", "free.lsp", false},
      {"no twice, then yes", {cmNo, cmNo, cmYes}, "taken.lsp",
       {edSaveAs, edOverwrite, edSaveAs, edOverwrite, edSaveAs, edOverwrite}, "mine", "taken.lsp", false},
      {"esc gives up", {cmCancel}, nullptr, {edSaveAs, edOverwrite}, "theirs", "own.lsp", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ignored;
    fs::remove(Path("free.lsp"), ignored);
    Put(Path("taken.lsp"), "theirs");
    Put(Path("own.lsp"), "");
    TEditWindow* window = OpenWindow(Path("own.lsp"));
    TFileEditor* editor = window->editor;
    Press({T("mine")});
    dialogs.calls.clear();
    AnswerSaveAs(Path("taken.lsp"));
    for (std::uint16_t answer : c.overwriteAnswers) {
      dialogs.Expect(edOverwrite, answer);
      if (answer != cmNo) continue;
      if (c.afterNo)
        AnswerSaveAs(Path(c.afterNo));
      else
        dialogs.Expect(edSaveAs, cmCancel);
    }
    Command(cmSaveAs);
    ASSERT_EQ(dialogs.Codes(), c.codes);
    EXPECT_EQ(dialogs.calls[1].text, Path("taken.lsp"));  // the question names the full path
    if (c.codes.size() > 2) {
      EXPECT_EQ(dialogs.calls[2].text, Path("taken.lsp"));  // offered again after No
    }
    EXPECT_EQ(Bytes(Path("taken.lsp")), c.takenAfter);
    EXPECT_EQ(editor->fileName, Path(c.savedAs));
    EXPECT_EQ(editor->GetText(), "mine");
    EXPECT_EQ(editor->IsModified(), c.modifiedAfter);
    EXPECT_EQ(window->GetTitle(200), Path(c.savedAs));
    EXPECT_EQ(Bytes(Path("own.lsp")), "");  // the editor's old file is never written
    EXPECT_EQ(fs::exists(Path("free.lsp")), std::string(c.savedAs) == "free.lsp");
    dialogs.Expect(edSaveModify, cmNo);
    window->Close();
    Run();
  }

  // Save As onto the editor's own file is no question.
  Put(Path("self.lsp"), "old");
  TFileEditor* editor = OpenWindow(Path("self.lsp"))->editor;
  Press({K(kbCtrlPgDn), T("!")});
  dialogs.calls.clear();
  AnswerSaveAs(Path("self.lsp"));
  Command(cmSaveAs);
  EXPECT_EQ(dialogs.Codes(), (std::vector<int>{edSaveAs}));
  EXPECT_EQ(Bytes(Path("self.lsp")), "old!");
  EXPECT_FALSE(editor->IsModified());
}

TEST_F(FileEditorTest, CreateErrorKeepsTheTextModifiedAndTheName) {
  std::string path = Path("keep.lsp");
  Put(path, "old");
  Put(Path("plain"), "not a directory");
  TFileEditor* editor = OpenWindow(path)->editor;
  Press({T("new ")});
  AnswerSaveAs(Path("plain/child.lsp"));
  Command(cmSaveAs);
  ASSERT_EQ(dialogs.calls.back().code, edCreateError);
  EXPECT_EQ(dialogs.calls.back().text, Path("plain/child.lsp"));
  EXPECT_TRUE(editor->IsModified());
  EXPECT_EQ(editor->fileName, path);
  EXPECT_EQ(Bytes(path), "old");
}

TEST_F(FileEditorTest, WriteErrorLeavesTheOldFileIntact) {
  std::string path = Path("big.lsp");
  Put(path, "old text");
  TFileEditor* editor = OpenWindow(path)->editor;
  editor->InsertText(std::string(100000, 'x'));
  bool saved_ok;
  {
    FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.active());
    saved_ok = editor->Save();
  }
  EXPECT_FALSE(saved_ok);
  ASSERT_EQ(dialogs.Codes(), (std::vector<int>{edWriteError}));
  EXPECT_EQ(dialogs.calls[0].text, path);
  EXPECT_EQ(Bytes(path), "old text");
  EXPECT_TRUE(editor->IsModified());
}

// A save the file system refuses is reported; the file and the editor's
// modified text stay. A directory that takes no new file is a create error
// (root writes into any directory, so that case needs another user); a file
// the user may not write, a write error.
TEST_F(FileEditorTest, ARefusedSaveReportsAndKeepsTheFile) {
  struct Case {
    const char* name;
    mode_t directoryMode;
    mode_t fileMode;
    int reported;
  };
  const Case cases[] = {
      {"read-only directory", 0555, 0644, edCreateError},
      {"read-only file", 0755, 0444, edWriteError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.directoryMode != 0755 && ::geteuid() == 0) continue;
    std::string path = Path("refused.lsp");
    Put(path, "old");
    ::chmod(path.c_str(), c.fileMode);
    TEditWindow* window = OpenWindow(path);
    Press({T("new ")});
    dialogs.calls.clear();
    ::chmod(dir_.c_str(), c.directoryMode);
    Command(cmSave);
    ::chmod(dir_.c_str(), 0755);
    ASSERT_EQ(dialogs.Codes(), (std::vector<int>{c.reported}));
    EXPECT_EQ(dialogs.calls[0].text, path);
    EXPECT_EQ(Bytes(path), "old");
    EXPECT_TRUE(window->editor->IsModified());
    dialogs.Expect(edSaveModify, cmNo);
    window->Close();
    Run();
    ::unlink(path.c_str());
  }
}

// Another program wrote the file after it was loaded: saving asks first.
// Yes replaces it; No or Esc cancel the save and keep the editor modified,
// through F2 and through the question at closing alike. After a save of its
// own the editor no longer asks.
TEST_F(FileEditorTest, AFileChangedByAnotherProgramAsksBeforeItIsReplaced) {
  struct Case {
    const char* name;
    std::uint16_t command;
    std::uint16_t answer;
    bool replaced;
  };
  const Case cases[] = {
      {"yes", cmSave, cmYes, true},
      {"no", cmSave, cmNo, false},
      {"esc", cmSave, cmCancel, false},
      {"yes, at closing", cmClose, cmYes, true},
      {"no, at closing", cmClose, cmNo, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = Path("shared.lsp");
    Put(path, "loaded");
    TEditWindow* window = OpenWindow(path);
    TFileEditor* editor = window->editor;
    Press({K(kbCtrlPgDn), T(" and edited")});
    // The same length, so only the time or the file itself tells.
    Put(path, "theirs");
    struct timespec later[2] = {{0, UTIME_OMIT}, {tv::StampOf(path).modifiedSeconds + 5, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), later, 0), 0);
    dialogs.calls.clear();
    if (c.command == cmClose) dialogs.Expect(edSaveModify, cmYes);
    dialogs.Expect(edChangedOnDisk, c.answer);
    Command(c.command);
    std::vector<int> codes = {edChangedOnDisk};
    if (c.command == cmClose) codes.insert(codes.begin(), edSaveModify);
    ASSERT_EQ(dialogs.Codes(), codes);
    EXPECT_EQ(dialogs.calls.back().text, path);
    EXPECT_EQ(Bytes(path), c.replaced ? "loaded and edited" : "theirs");
    EXPECT_EQ(Desktop->IndexOf(window) >= 0, c.command != cmClose || !c.replaced);
    if (Desktop->IndexOf(window) < 0) continue;
    EXPECT_EQ(editor->IsModified(), !c.replaced);
    if (c.replaced) {
      Press({T("!")});
      dialogs.calls.clear();
      Command(cmSave);
      EXPECT_TRUE(dialogs.calls.empty());
      EXPECT_EQ(Bytes(path), "loaded and edited!");
    }
    if (editor->IsModified()) dialogs.Expect(edSaveModify, cmNo);
    window->Close();
    Run();
  }
}

TEST_F(FileEditorTest, BackupWhenAskedFor) {
  std::string path = Path("b.lsp");
  Put(path, "v1");
  TFileEditor* editor = OpenWindow(path)->editor;
  Press({K(kbCtrlPgDn), T("2")});
  TEditor::editorFlags = efBackupFiles;
  EXPECT_TRUE(editor->Save());
  TEditor::editorFlags = 0;
  EXPECT_EQ(Bytes(path), "v12");
  EXPECT_EQ(Bytes(path + ".bak"), "v1");
}

TEST_F(FileEditorTest, ClosingAModifiedEditorAsks) {
  struct Case {
    std::uint16_t answer;
    bool closes;
    const char* onDisk;
  };
  const Case cases[] = {
      {cmYes, true, "old!"},
      {cmNo, true, "old"},
      {cmCancel, false, "old"},
  };
  for (const Case& c : cases) {
    std::string path = Path("ask.lsp");
    Put(path, "old");
    TEditWindow* window = OpenWindow(path);
    Press({K(kbEnd), T("!")});
    dialogs.calls.clear();
    dialogs.Expect(edSaveModify, c.answer);
    Command(cmClose);
    EXPECT_EQ(dialogs.Codes(), (std::vector<int>{edSaveModify}));
    EXPECT_EQ(dialogs.calls[0].text, path);
    EXPECT_EQ(Desktop->IndexOf(window) >= 0, !c.closes) << c.answer;  // a closed window is gone
    EXPECT_EQ(Bytes(path), c.onDisk) << c.answer;
    if (!c.closes) {
      dialogs.Expect(edSaveModify, cmNo);
      Command(cmClose);
    }
  }
}

TEST_F(FileEditorTest, ClosingAnUntitledEditorAsksForANameOnYes) {
  TEditWindow* window = OpenWindow();
  Press({T("text")});
  dialogs.Expect(edSaveUntitled, cmYes);
  dialogs.Expect(edSaveAs, cmCancel);  // cancelling the name keeps the window
  Command(cmClose);
  EXPECT_EQ(dialogs.Codes(), (std::vector<int>{edSaveUntitled, edSaveAs}));
  EXPECT_GE(Desktop->IndexOf(window), 0);
  dialogs.Expect(edSaveUntitled, cmYes);
  AnswerSaveAs(Path("named.lsp"));
  Command(cmClose);
  EXPECT_EQ(Bytes(Path("named.lsp")), "text");
  EXPECT_LT(Desktop->IndexOf(window), 0);
}

TEST_F(FileEditorTest, QuitAsksEveryModifiedEditorButNotTheClipboard) {
  TFileEditor* editor = EditorWith("^copied|");
  Press({K(kbCtrlC), K(kbEnd), T("!")});  // the clipboard holds modified text too
  dialogs.calls.clear();
  dialogs.Expect(edSaveUntitled, cmCancel);
  EXPECT_FALSE(app->Valid(cmQuit));
  EXPECT_EQ(dialogs.Codes(), (std::vector<int>{edSaveUntitled}));
  // "No" leaves the text marked modified, so a quit cancelled elsewhere
  // asks again.
  dialogs.Expect(edSaveUntitled, cmNo);
  EXPECT_TRUE(app->Valid(cmQuit));
  EXPECT_TRUE(editor->IsModified());
  EXPECT_TRUE(Clipboard->Valid(cmQuit));
}

TEST_F(FileEditorTest, FiveMegabyteFile) {
  std::string line = "(defun square (x) (* x x))   ; the usual example\r\n";
  std::string original;
  while (original.size() < 5u << 20) original += line;
  original += "(final-form)\r\n";
  std::string path = Path("big.lsp");
  Put(path, original);
  TFileEditor* editor = OpenWindow(path)->editor;
  ASSERT_EQ(editor->TextSize(), original.size());
  std::size_t lines = editor->Buffer().lineCount();

  Press({K(kbCtrlPgDn), K(kbUp), K(kbEnd)});
  EXPECT_EQ(editor->CursorLine(), lines - 1);
  Press({K(kbCtrlPgUp), K(kbPgDn), K(kbPgDn), T("(new)")});
  EXPECT_EQ(editor->CursorLine(), 35u);

  dialogs.Expect(edFind, cmOK, [](void* info) {
    auto* record = static_cast<FindDialogRecord*>(info);
    SetSearchText(record->find, "final-form");
    record->options = efWholeWordsOnly;
  });
  Command(cmFind);
  EXPECT_EQ(editor->SelectedText(), "final-form");
  EXPECT_EQ(editor->CursorLine(), lines - 1);

  editor->SetSelect(0, 0);
  dialogs.Expect(edReplace, cmOK, [](void* info) {
    auto* record = static_cast<ReplaceDialogRecord*>(info);
    SetSearchText(record->find, "square");
    SetSearchText(record->replace, "sq");
    record->options = efReplaceAll | efCaseSensitive;
  });
  Command(cmReplace);
  std::size_t count = (original.size() - 14) / line.size();
  EXPECT_EQ(editor->TextSize(), original.size() + 5 - count * 4);
  Command(cmSave);
  EXPECT_EQ(fs::file_size(path), editor->TextSize());
  Press({K(kbCtrlZ), K(kbCtrlZ)});
  EXPECT_EQ(editor->GetText(), original);
}

}  // namespace
