#pragma once
// The windowing demo: an application with a menu bar, a status line, two
// windows, a dialog with every kind of control (whose returned data a
// message box then shows) and message boxes.  It runs on any Terminal, so
// tests can drive it in memory as well as in a real terminal.
#include <cstdint>
#include <string>

#include "tv/core/application.h"

enum : uint16_t {
  cmDemoDialog = 1200,
  cmDemoMessage = 1201,
  cmDemoWindow = 1202,
  cmDemoAbout = 1203,
};

// The data of the controls dialog, in the order of its controls.
#pragma pack(push, 1)
struct DemoDialogData {
  char name[41];
  uint16_t style;      // check boxes: bit 0 bold, 1 italic, 2 underlined
  uint16_t alignment;  // radio buttons: 0 left, 1 centre, 2 right
};
#pragma pack(pop)

class DemoApp : public TApplication {
 public:
  explicit DemoApp(Terminal& terminal);

  TView* InitMenuBar(TRect extent) override;
  TView* InitStatusLine(TRect extent) override;
  void HandleEvent(TEvent& event) override;

  // Opens the controls dialog on `data`; returns how it ended and, unless
  // cancelled, shows what it returned.
  uint16_t RunControlsDialog(DemoDialogData& data);
  void OpenWindow();

  DemoDialogData lastData{};

 private:
  int windowCount_ = 0;
};

// A description of the dialog's data, as the demo shows it.
std::string DescribeData(const DemoDialogData& data);
