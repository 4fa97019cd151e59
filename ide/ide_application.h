#pragma once
// The environment's application object: menu bar, status line, desktop of
// editor windows, output window, clipboard, help and the Run command.
//
// It holds all of the environment's state, so a test builds a fresh
// environment by building a fresh application: the program directory, the
// output window, the clipboard window, whether help is being served, and the
// error mark. The windows themselves belong to the desktop; the application
// keeps references to two of them. The output window can be closed by the
// user at any time: OutputWindow forgets one that is no longer on the desktop.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ide/autosave.h"
#include "ide/error_mark.h"
#include "ide/timed_notice.h"
#include "ide/output_window_sink.h"
#include "interp/interpreter.h"
#include "tv/core/application.h"

class TEditWindow;
class TFileEditor;
class THelpFile;

class IdeApplication : public TApplication {
 public:
  // Builds the screen, installs the editor dialog hook, makes the hidden
  // clipboard window, opens what the command line names (argv[1..]) and
  // finally the output window. `interpreter` runs every Run command; its
  // definitions persist from run to run. `programDir` (krelvane::
  // ProgramDirectory, with its trailing "/") holds LISP.OUT, LISP.HLP and
  // error.lst.
  IdeApplication(Terminal& terminal, krelvane::Interpreter& interpreter, std::string programDir, int argc,
                 const char* const* argv);
  ~IdeApplication() override;

  // The inherited fetch, then the autosave's turn, the help request (cmHelp)
  // and the mouse filter (only the left button alone gets through).
  void GetEvent(TEvent& event) override;
  // The inherited check; a quit that every window agreed to gives up the
  // session's recovery files (each text was saved or given up).
  bool Valid(uint16_t command) override;
  const TPalette* GetPalette() const override;
  // The inherited handling, then the environment's own commands.
  void HandleEvent(TEvent& event) override;
  // The inherited idle work; Tile and Cascade are enabled only while a
  // visible tileable window is on the desktop.
  void Idle() override;
  TView* InitMenuBar(TRect extent) override;
  TView* InitStatusLine(TRect extent) override;
  void OutOfMemory() override;

  // The Run command: the selection of the current editor window, form by
  // form, into the output window. With nothing selected it runs nothing and
  // the status line says what F4 does.
  void RunCommand();
  // The Run command over [from, to) of `source`: its output, error line and
  // error mark are those of a selection of that text.
  void RunText(TFileEditor* source, std::size_t from, std::size_t to);
  // F4: runs the top-level form at the cursor (or the next one after it) and
  // puts the cursor at the start of the form after it.
  void RunFormCommand();
  // Empties the output window's text in one step that Undo takes back.
  void ClearOutputCommand();

  // The environment's windows (environment_windows.cpp).

  // An editor window on `fileName` ("" for an untitled one) on the desktop's
  // upper part (all but its bottom 8 rows), hidden unless `visible`. Null when
  // the window cannot be made or its file cannot be read (the editor has
  // reported why).
  TEditWindow* OpenEditWindow(const std::string& fileName, bool visible);
  // The "Open a file" dialog on `wildcard`, then an editor on the chosen file.
  // The name field starts with "*.lsp", which the dialog applies as its
  // filter, whatever the wildcard (F3's "*", or a wildcard or directory named
  // on the command line, which gives the directory the dialog opens in).
  void PromptOpenFile(const std::string& wildcard);
  // A new output window on LISP.OUT in the program's directory, on the
  // desktop's bottom 7 rows (rows 16 to 22 of an 80 by 25 screen) across its
  // whole width; it becomes OutputWindow. When the file cannot be read there
  // is no output window afterwards.
  void ShowOutputWindow();
  void ShowAboutBox();
  // The change-directory dialog (help context 32, history list 101).
  void ChangeDirectory();
  // Brings the clipboard window up, visible and selected.
  void ShowClipboard();
  // Saves every modified file editor on the desktop (untitled ones through the
  // save-as dialog); each failure is reported by its editor. Returns false when
  // any save failed or was cancelled.
  bool SaveAll();

  // The environment's state.

  // The directory of the program and its data files, ending in "/"; empty
  // when the executable could not be found.
  const std::string& ProgramDir() const { return programDir_; }
  // The newest output window while it is still on the desktop; null when
  // there is none.
  TEditWindow* OutputWindow();
  // The hidden window whose editor is the editors' shared Clipboard.
  TEditWindow* ClipboardWindow() const { return clipboardWindow_; }
  // Whether a help request is being served (the help window's own loop runs
  // inside GetEvent, and a second F1 there must not open another one).
  bool HelpActive() const { return helpActive_; }
  // Where the last run's error is, in the editor its selection came from.
  ErrorMark& errorMark() { return errorMark_; }

  OutputWindowSink& outputSink() { return sink_; }
  Autosave& autosave() { return autosave_; }

 private:
  void ServeHelpRequest(TEvent& event);
  // Runs the help window modally at the context `contextOf` picks in the
  // help file; false (after telling the user) when no help file is readable.
  bool OpenHelp(const std::function<uint16_t(THelpFile&)>& contextOf);
  // Ctrl+S, Ctrl+F and Ctrl+F1 in an editor window; true when consumed.
  bool HandleEditorShortcut(TEvent& event);
  // Ctrl+F1: help on the operator at the cursor, on error N from an output
  // line "Error N: ...", else the language index.
  void ServeHelpAtCursor(const TFileEditor& editor);
  // The editor whose text the Run commands take: the current editor window's,
  // never the output window's.
  TFileEditor* RunnableEditor();

  krelvane::Interpreter& interpreter_;
  const std::string programDir_;
  TEditWindow* outputWindow_ = nullptr;
  TEditWindow* clipboardWindow_ = nullptr;
  bool helpActive_ = false;
  ErrorMark errorMark_;
  TimedNotice timedNotice_;
  OutputWindowSink sink_;
  Autosave autosave_;
};
