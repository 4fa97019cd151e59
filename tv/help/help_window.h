#pragma once
// THelpWindow: a framed, scrolling window over a THelpFile, opened at a help
// context. It titles itself with the topic shown; Esc closes it (or ends its
// modal loop). The window does not own the help file: the caller keeps it
// alive while the window exists and disposes of it afterwards.
//
// Colours: the window maps its 8 palette entries onto the application's
// entries 128 to 135 (frame passive, frame active, frame icons, scroll bar
// page, scroll bar controls, normal text, cross reference, selected cross
// reference).
#include <cstdint>

#include "help_file.h"
#include "help_viewer.h"
#include "tv/core/window.h"

class THelpWindow : public TWindow {
 public:
  THelpWindow(THelpFile* file, std::uint16_t context);

  const TPalette* GetPalette() const override;
  void HandleEvent(TEvent& event) override;

  THelpViewer* Viewer() const { return viewer_; }

 private:
  THelpViewer* viewer_ = nullptr;
};
