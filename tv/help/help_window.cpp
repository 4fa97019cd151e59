#include "help_window.h"

#include "tv/core/frame.h"
#include "tv/core/scroll_bar.h"

namespace {
// Wide enough for the verbatim lines of the help text (70 columns) inside
// the frame and the viewer's margins; it fits an 80x25 screen with its shadow.
const TRect kHelpBounds(0, 0, 74, 20);
}  // namespace

THelpWindow::THelpWindow(THelpFile* file, std::uint16_t context) : TWindow(kHelpBounds, "Help", wnNoNumber) {
  options |= ofCentered;
  TScrollBar* bar = StandardScrollBar(sbVertical);
  TRect r = GetExtent();
  r.grow(-1, -1);
  viewer_ = new THelpViewer(r, bar, file, context);
  viewer_->onTopicChanged = [this](const std::string& newTitle) {
    title = newTitle;
    if (frame) frame->DrawView();
  };
  title = viewer_->topic().title;
  Insert(viewer_);
}

const TPalette* THelpWindow::GetPalette() const {
  static const TPalette colors{128, 129, 130, 131, 132, 133, 134, 135};
  return &colors;
}

void THelpWindow::HandleEvent(TEvent& event) {
  if (event.what == evKeyDown && event.keyDown.keyCode == kbEsc) {
    event.what = evCommand;
    event.message.command = cmClose;
    event.message.infoPtr = nullptr;
  }
  TWindow::HandleEvent(event);
  // A modal window turns cmClose into cmCancel; a help window has no dialog
  // above it to end the loop, so it ends it itself.
  if (event.what == evCommand && event.message.command == cmCancel && (state & sfModal)) {
    ClearEvent(event);
    EndModal(cmCancel);
  }
}
