/*
 * Builds the demo's menus, status line, windows and controls dialog, and answers its commands.
 * Menu items and status keys carry command numbers, which come back to HandleEvent and lead to a
 * window, a message box or the dialog. The dialog exchanges its values with a DemoDialogData
 * record, and lastData carries them from one opening to the next.
 */
#include "tools/tvdemo/demo_app.h"

#include <cstring>

#include "tv/core/scroll_bar.h"
#include "tv/core/window.h"
#include "tv/widgets/button.h"
#include "tv/widgets/cluster.h"
#include "tv/widgets/dialog.h"
#include "tv/widgets/history.h"
#include "tv/widgets/input_line.h"
#include "tv/widgets/label.h"
#include "tv/widgets/list_box.h"
#include "tv/widgets/menu_bar.h"
#include "tv/widgets/message_box.h"
#include "tv/widgets/static_text.h"
#include "tv/widgets/status_line.h"
#include "tv/widgets/std_menu_items.h"

namespace {
constexpr uint8_t kNameHistory = 1;
constexpr uint16_t hcDemoMenu = 1;

// Builds the dialog but does not run it; the caller owns the result. The controls that carry data
// must go in as name, style, alignment, because DemoDialogData holds their values in that order.
TDialog* MakeControlsDialog() {
  auto* dialog = new TDialog(TRect(0, 0, 60, 19), "Controls");
  dialog->options |= ofCentered;
  // The literal is split because a hex escape takes every hex digit that follows: "\x03Every"
  // would read the E as part of the number.
  dialog->Insert(new TStaticText(TRect(3, 2, 57, 3), "\x03" "Every control of the windowing layer"));

  // The limit of 40 characters and a closing NUL make up the 41 bytes of DemoDialogData::name.
  auto* name = new TInputLine(TRect(3, 4, 37, 5), 40);
  dialog->Insert(name);
  dialog->Insert(new TLabel(TRect(2, 3, 10, 4), "~N~ame", name));
  dialog->Insert(new THistory(TRect(37, 4, 40, 5), name, kNameHistory));

  auto* style = new TCheckBoxes(TRect(3, 7, 22, 10), NewSItem("~B~old", NewSItem("~I~talic", NewSItem("~U~nderlined"))));
  dialog->Insert(style);
  dialog->Insert(new TLabel(TRect(2, 6, 10, 7), "~S~tyle", style));

  auto* alignment = new TRadioButtons(TRect(24, 7, 40, 10), NewSItem("~L~eft", NewSItem("~C~entre", NewSItem("~R~ight"))));
  dialog->Insert(alignment);
  dialog->Insert(new TLabel(TRect(23, 6, 35, 7), "~A~lignment", alignment));

  // The bar is made first because the list takes it as an argument; it covers the same rows, in
  // the column just right of the list.
  auto* bar = new TScrollBar(TRect(56, 4, 57, 10));
  auto* list = new TSortedListBox(TRect(43, 4, 56, 10), 1, bar);
  dialog->Insert(bar);
  dialog->Insert(list);
  list->NewList({"apple", "banana", "cherry", "date", "elderberry", "fig", "grape", "kiwi", "lemon"});
  dialog->Insert(new TLabel(TRect(42, 3, 50, 4), "~F~ruit", list));

  dialog->Insert(new TStaticText(TRect(3, 11, 57, 14),
                                 "Tab moves between controls, Alt+letter jumps to one, Down on the name "
                                 "opens its history, Enter presses OK, Esc cancels."));
  dialog->Insert(new TButton(TRect(16, 15, 28, 17), "O~K~", cmOK, bfDefault));
  dialog->Insert(new TButton(TRect(31, 15, 43, 17), "Cancel", cmCancel, bfNormal));
  // Comes after the inserts, since it picks among the controls already in the dialog.
  dialog->SelectNext(false);
  return dialog;
}

const char* AlignmentName(uint16_t alignment) {
  switch (alignment) {
    case 0: return "left";
    case 1: return "centre";
    case 2: return "right";
    default: return "?";
  }
}
}  // namespace

// For example, name "Ann", style 5 and alignment 1 give the lines Name: "Ann", Style: bold
// underlined and Alignment: centre.
std::string DescribeData(const DemoDialogData& data) {
  // strnlen stops at the end of the array, so a name that fills all 41 bytes without a NUL is
  // still read within bounds.
  std::string name(data.name, strnlen(data.name, sizeof data.name));
  std::string style;
  if (data.style & 1) style += " bold";
  if (data.style & 2) style += " italic";
  if (data.style & 4) style += " underlined";
  // Each word brings its own leading space, which is why "Style:" below has none after it.
  if (style.empty()) style = " plain";
  return "Name: \"" + name + "\"\nStyle:" + style + "\nAlignment: " + AlignmentName(data.alignment);
}

DemoApp::DemoApp(Terminal& terminal) : TApplication(terminal) {
  // Called from this body, where virtual calls already reach DemoApp's overrides; in a base
  // constructor they would not. It precedes OpenWindow, which inserts into Desktop.
  Initialize();
  OpenWindow();
  OpenWindow();
}

TView* DemoApp::InitMenuBar(TRect extent) {
  // Keeps only the top row: rows 0 to 25 become 0 to 1.
  extent.b.y = extent.a.y + 1;
  // Each item takes the following one as its last argument, so a new item goes before its
  // successor and needs one more closing parenthesis at the end of the chain.
  return new TMenuBar(extent, NewMenu(
      NewSubMenu("~F~ile", hcNoContext, NewMenu(
          NewItem("~N~ew window", "F4", kbF4, cmDemoWindow, hcNoContext,
          NewLine(
          NewItem("~D~OS shell", "", kbNoKey, cmDosShell, hcDosShell,
          NewItem("E~x~it", "Alt+X", kbAltX, cmQuit, hcExit))))),
      NewSubMenu("~E~dit", hcNoContext, NewMenu(StdEditMenuItems()),
      NewSubMenu("~D~emo", hcDemoMenu, NewMenu(
          NewItem("~C~ontrols dialog...", "F2", kbF2, cmDemoDialog, hcNoContext,
          NewItem("~M~essage box...", "F3", kbF3, cmDemoMessage, hcNoContext,
          NewLine(
          NewItem("~A~bout...", "", kbNoKey, cmDemoAbout, hcNoContext))))),
      NewSubMenu("~W~indow", hcNoContext, NewMenu(StdWindowMenuItems())))))));
}

TView* DemoApp::InitStatusLine(TRect extent) {
  // Keeps only the bottom row: rows 0 to 25 become 24 to 25.
  extent.a.y = extent.b.y - 1;
  // The range 0 to 0xFFFF covers every help context. Entries with empty text bind a key without
  // showing anything.
  auto* line = new TStatusLine(extent, NewStatusDef(0, 0xFFFF,
      NewStatusKey("~Alt-X~ Exit", kbAltX, cmQuit,
      NewStatusKey("~F2~ Dialog", kbF2, cmDemoDialog,
      NewStatusKey("~F3~ Message", kbF3, cmDemoMessage,
      NewStatusKey("~F4~ Window", kbF4, cmDemoWindow,
      NewStatusKey("~Alt-F3~ Close", kbAltF3, cmClose,
      NewStatusKey("", kbF10, cmMenu,
      NewStatusKey("", kbCtrlF5, cmResize,
      NewStatusKey("", kbF6, cmNext))))))))));
  line->hints = [](uint16_t ctx) { return ctx == hcDemoMenu ? std::string("Try the controls") : std::string(); };
  return line;
}

void DemoApp::OpenWindow() {
  ++windowCount_;
  // Windows step 4 columns right and 2 rows down, and start over after eight: the first is at (2,
  // 1), the second at (6, 3), the ninth at (2, 1) again.
  int offset = (windowCount_ - 1) % 8;
  TRect r(2 + offset * 4, 1 + offset * 2, 42 + offset * 4, 11 + offset * 2);
  // The title shows the full count but the window number only its last digit, so window 12 gets
  // number 2 and window 10 gets 0.
  auto* window = new TWindow(r, "Window " + std::to_string(windowCount_), static_cast<short>(windowCount_ % 10));
  window->options |= ofTileable;
  TRect inner = window->GetExtent();
  // Keeps the text off the frame: the 40 by 10 window leaves 36 by 8 inside.
  inner.Grow(-2, -1);
  window->Insert(new TStaticText(inner, "\x03Window " + std::to_string(windowCount_) +
                                            "\n\nDrag the title to move me, the corner to size me; "
                                            "F5 or the arrow in the frame zooms."));
  if (ValidView(window)) Desktop->Insert(window);
}

uint16_t DemoApp::RunControlsDialog(DemoDialogData& data) {
  TDialog* dialog = MakeControlsDialog();
  // The record is packed to 41 + 2 + 2 = 45 bytes. A control added to the dialog without its field
  // here would make the sizes differ, and the data would no longer line up.
  if (dialog->DataSize() != sizeof data) {
    delete dialog;
    MessageBox("The dialog's data does not match its record.", mfError | mfOKButton);
    return cmCancel;
  }
  uint16_t result = ExecuteDialog(dialog, &data);
  // After a cancel, lastData keeps the earlier values.
  if (result != cmCancel) {
    lastData = data;
    MessageBox(DescribeData(data), mfInformation | mfOKButton);
  }
  return result;
}

void DemoApp::HandleEvent(TEvent& event) {
  // The base class goes first and clears the commands it handles, so those fail the evCommand test
  // below.
  TApplication::HandleEvent(event);
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmDemoDialog: {
      DemoDialogData data = lastData;
      RunControlsDialog(data);
      break;
    }
    case cmDemoMessage: {
      uint16_t answer = MessageBox("Do you like this demo?", mfConfirmation | mfYesNoCancel);
      const char* said = answer == cmYes ? "Yes" : answer == cmNo ? "No" : "Cancel";
      MessageBox("You answered %s.", {said}, mfInformation | mfOKButton);
      break;
    }
    case cmDemoWindow:
      OpenWindow();
      break;
    case cmDemoAbout:
      MessageBox("\x03Krelvane windowing demo\n\n\x03Menus, windows, dialogs and message boxes.",
                 mfInformation | mfOKButton);
      break;
    default:
      // Leaves before ClearEvent, so an unknown command stays available to others.
      return;
  }
  ClearEvent(event);
}
