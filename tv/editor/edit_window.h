#pragma once

#include <string>
#include <string_view>

#include "tv/core/window.h"
#include "tv/editor/file_editor.h"

// A window around a TFileEditor, with scroll bars and the line:column
// indicator in its frame (shown while the window is active). Its title is
// "Clipboard" for the clipboard's editor, "Untitled" without a file name,
// otherwise the file's path (shortened from the left when it does not fit).
// The clipboard's window hides when closed, so the clipboard lives on.
class TEditWindow : public TWindow {
 public:
  TEditWindow(const TRect& bounds, std::string_view fileName, short number);

  void Close() override;
  std::string GetTitle(int maxSize) override;
  void HandleEvent(TEvent& event) override;
  void SizeLimits(TPoint& min, TPoint& max) override;

  TFileEditor* editor = nullptr;
};
