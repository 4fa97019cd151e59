/*
 * Builds the environment and routes its events. The constructor sets up the screen, the editor
 * hook and the clipboard before it opens any window the user asked for. After that, GetEvent gives
 * the autosave its turns and serves help, HandleEvent lets the inherited handling go first and
 * then takes the environment's own keys and commands, and Idle keeps the status hint, the timed
 * notice and the window commands up to date.
 */
#include "ide/ide_application.h"

#include <utility>

#include "ide/app_palettes.h"
#include "ide/command_line.h"
#include "ide/editor_questions.h"
#include "ide/error_mark.h"
#include "ide/ide_commands.h"
#include "ide/ide_menus.h"
#include "ide/recovery_offer.h"
#include "tv/editor/edit_window.h"
#include "tv/widgets/menu_bar.h"
#include "tv/widgets/message_box.h"
#include "tv/widgets/status_line.h"

namespace {

// The commands that only an editor with the focus can carry out; the editors
// enable them as they gain the focus. cmCloseAll stays disabled: nothing
// handles it.
const TCommandSet kEditorCommands = TCommandSet::Of(
    {cmCut, cmCopy, cmPaste, cmUndo, cmClear, cmSave, cmSaveAs, cmCloseAll, cmFind, cmReplace, cmSearchAgain});

// A hidden window does not count, so the clipboard window alone does not enable Tile and Cascade
// while it stays hidden.
bool IsTileableView(TView* view) {
  return (view->options & ofTileable) != 0 && view->GetState(sfVisible);
}

}  // namespace

// The sink asks OutputWindow each time it calls the function, so it follows a window that was
// closed or replaced. autosave_ reads the member programDir_, since the parameter has been moved
// from.
IdeApplication::IdeApplication(Terminal& terminal, krelvane::Interpreter& interpreter, std::string programDir,
                               int argc, const char* const* argv)
    : TApplication(terminal),
      interpreter_(interpreter),
      programDir_(std::move(programDir)),
      sink_(terminal, [this] { return OutputWindow(); }),
      autosave_(programDir_) {
  Initialize();
  DisableCommands(kEditorCommands);
  // The hook goes in before the first OpenEditWindow, so that questions and errors from opening
  // files already reach IdeEditorDialog.
  EditorDialog = IdeEditorDialog;

  clipboardWindow_ = OpenEditWindow("", false);
  if (clipboardWindow_ != nullptr) {
    Clipboard = clipboardWindow_->editor;
    Clipboard->CanUndo = false;
  }

  for (const StartupRequest& request : ClassifyArguments(argc, argv)) {
    if (request.kind == StartupRequest::Kind::kFileDialog) {
      PromptOpenFile(request.text);
    } else {
      OpenEditWindow(request.text, true);
    }
  }
  ShowOutputWindow();
  // The function makes a visible untitled editor only when it is called, and returns null when no
  // window could be made.
  OfferRecoveredUntitledText(programDir_, [this] {
    TEditWindow* window = OpenEditWindow("", true);
    return window != nullptr ? window->editor : nullptr;
  });
}

IdeApplication::~IdeApplication() {
  // The shared Clipboard is reset only if it still points to this application's editor; one set by
  // someone else is left alone.
  if (Clipboard == (clipboardWindow_ != nullptr ? clipboardWindow_->editor : nullptr)) Clipboard = nullptr;
  EditorDialog = DefEditorDialog;
}

void IdeApplication::GetEvent(TEvent& event) {
  // Before: the change the last event made is seen when it was made; after:
  // what the wait for this event made due is done.
  autosave_.Tick(GetTerminal().NowMs());
  TApplication::GetEvent(event);
  autosave_.Tick(GetTerminal().NowMs());
  // While help is open, its own loop fetches events through here too; helpActive_ keeps a second
  // cmHelp from opening another window.
  if (event.what == evCommand && event.message.command == cmHelp && !helpActive_) ServeHelpRequest(event);
  if (event.what == evMouseDown && event.mouse.buttons != mbLeftButton) event.what = evNothing;
}

bool IdeApplication::Valid(uint16_t command) {
  // The inherited check must come first: if it refuses the quit, the recovery files have to stay.
  if (!TApplication::Valid(command)) return false;
  if (command == cmQuit) autosave_.DiscardAll();
  return true;
}

const TPalette* IdeApplication::GetPalette() const {
  return &AppPalettes(AppPalette, ColorCount());
}

void IdeApplication::HandleEvent(TEvent& event) {
  TApplication::HandleEvent(event);
  // This runs after the inherited handling, so a view that used the key has already cleared the
  // event. Without a mark GoTo returns false and the key stays available.
  if (event.what == evKeyDown && event.keyDown.keyCode == kbGoToError && errorMark_.GoTo()) ClearEvent(event);
  if (HandleEditorShortcut(event)) return;
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmOpen:
      PromptOpenFile("*");
      break;
    case cmNew:
      OpenEditWindow("", true);
      break;
    case cmSaveAll:
      SaveAll();
      break;
    case cmShowClipboard:
      ShowClipboard();
      break;
    case cmChangeDir:
      ChangeDirectory();
      break;
    case cmAbout:
      ShowAboutBox();
      break;
    case cmRun:
      RunCommand();
      break;
    case cmOutputWindow:
      ShowOutputWindow();
      break;
    case cmRunForm:
      RunFormCommand();
      break;
    case cmClearOutput:
      ClearOutputCommand();
      break;
    default:
      // Returning here skips the ClearEvent below, so an unknown command is left unconsumed for
      // the caller.
      return;
  }
  ClearEvent(event);
}

void IdeApplication::Idle() {
  TApplication::Idle();
  errorMark_.RefreshHint();
  timedNotice_.Expire(GetTerminal().NowMs());
  if (Desktop != nullptr && Desktop->FirstThat(IsTileableView) != nullptr) {
    EnableCommand(cmTile);
    EnableCommand(cmCascade);
  } else {
    DisableCommand(cmTile);
    DisableCommand(cmCascade);
  }
}

TView* IdeApplication::InitMenuBar(TRect extent) {
  extent.b.y = extent.a.y + 1;
  return new TMenuBar(extent, BuildIdeMenu());
}

TView* IdeApplication::InitStatusLine(TRect extent) {
  extent.a.y = extent.b.y - 1;
  auto* statusLine = new TStatusLine(extent, BuildIdeStatusDefs());
  statusLine->hints = [this](uint16_t) { return errorMark_.Hint(); };
  return statusLine;
}

void IdeApplication::OutOfMemory() {
  MessageBox("Not enough memory available to complete operation.", mfError | mfOKButton);
}
