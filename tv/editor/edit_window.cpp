/*
 * Assembles a window from a file editor, two scroll bars and an indicator, and derives its title
 * from the editor's current state whenever the title is asked for.
 */
#include "tv/editor/edit_window.h"

#include "tv/core/frame.h"
#include "tv/core/scroll_bar.h"
#include "tv/editor/editor_commands.h"
#include "tv/editor/indicator.h"

TEditWindow::TEditWindow(const TRect& bounds, std::string_view fileName, short aNumber) : TWindow(bounds, "", aNumber) {
  options |= ofTileable;
  // The bars and the indicator are made before the editor, whose constructor takes them. They
  // start hidden; the editor shows them when it becomes active.
  auto* hScrollBar = new TScrollBar(TRect(18, size.y - 1, size.x - 2, size.y));
  hScrollBar->Hide();
  Insert(hScrollBar);
  auto* vScrollBar = new TScrollBar(TRect(size.x - 1, 1, size.x, size.y - 1));
  vScrollBar->Hide();
  Insert(vScrollBar);
  auto* indicator = new TIndicator(TRect(2, size.y - 1, 16, size.y));
  indicator->Hide();
  indicator->neighbour = hScrollBar;
  Insert(indicator);
  TRect interior = GetExtent();
  interior.Grow(-1, -1);
  editor = new TFileEditor(interior, hScrollBar, vScrollBar, indicator, fileName);
  Insert(editor);
}

void TEditWindow::Close() {
  if (editor && editor == Clipboard)
    Hide();
  else
    TWindow::Close();
}

std::string TEditWindow::GetTitle(int maxSize) {
  if (editor && editor == Clipboard)
    title = "Clipboard";
  else if (!editor || editor->fileName.empty())
    title = "Untitled";
  else
    title = editor->fileName;
  return TWindow::GetTitle(maxSize);
}

void TEditWindow::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmUpdateTitle) {
    if (frame) frame->DrawView();
    ClearEvent(event);
  }
}

void TEditWindow::SizeLimits(TPoint& min, TPoint& max) {
  TWindow::SizeLimits(min, max);
  // Overrides only the base's minimum. At 24 columns the horizontal bar still has columns 18 to
  // 21.
  min = {24, 6};
}
