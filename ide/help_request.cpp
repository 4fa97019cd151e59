#include <memory>

#include "ide/ide_application.h"
#include "ide/program_dir.h"
#include "tv/help/help_window.h"
#include "tv/widgets/message_box.h"

bool IdeApplication::OpenHelp(const std::function<uint16_t(THelpFile&)>& contextOf) {
  struct Guard {
    bool& active;
    explicit Guard(bool& flag) : active(flag) { active = true; }
    ~Guard() { active = false; }
  } guard(helpActive_);
  auto helpFile = std::make_unique<THelpFile>(std::make_unique<TDosStream>(FindHelpFile(programDir_), stOpenRead));
  if (helpFile->Status() != stOk) {
    MessageBox("Could not open help file.", mfError | mfOKButton);
    return false;
  }
  TView* window = ValidView(new THelpWindow(helpFile.get(), contextOf(*helpFile)));
  if (window != nullptr) {
    ExecView(window);
    Destroy(window);
  }
  return true;
}

// Opens the help window at the context of whatever has the focus (the
// highlighted menu item, the dialog, the window) and runs it modally. The
// event is consumed when the window was shown; with no readable help file
// the user is told so and the event stays as it was.
void IdeApplication::ServeHelpRequest(TEvent& event) {
  if (OpenHelp([this](THelpFile&) { return GetHelpCtx(); })) ClearEvent(event);
}
