#include <memory>

#include "ide/ide_application.h"
#include "ide/program_dir.h"
#include "tv/help/help_window.h"
#include "tv/widgets/message_box.h"

// Opens the help window at the context of whatever has the focus (the
// highlighted menu item, the dialog, the window) and runs it modally. The
// event is consumed when the window was shown; with no readable help file
// the user is told so and the event stays as it was.
void IdeApplication::ServeHelpRequest(TEvent& event) {
  struct Guard {
    bool& active;
    explicit Guard(bool& flag) : active(flag) { active = true; }
    ~Guard() { active = false; }
  } guard(helpActive_);
  auto helpFile = std::make_unique<THelpFile>(std::make_unique<TDosStream>(FindHelpFile(programDir_), stOpenRead));
  if (helpFile->Status() != stOk) {
    MessageBox("Could not open help file.", mfError | mfOKButton);
  } else {
    TView* window = ValidView(new THelpWindow(helpFile.get(), GetHelpCtx()));
    if (window != nullptr) {
      ExecView(window);
      Destroy(window);
    }
    ClearEvent(event);
  }
}
