#pragma once

#include <string>
#include <string_view>

#include "tv/core/group.h"

class TFrame;
class TScrollBar;

// Window flags (`TWindow::flags`).
constexpr uint8_t wfMove = 0x01;
constexpr uint8_t wfGrow = 0x02;
constexpr uint8_t wfClose = 0x04;
constexpr uint8_t wfZoom = 0x08;

// Window palettes (`TWindow::palette`).
constexpr short wpBlueWindow = 0;
constexpr short wpCyanWindow = 1;
constexpr short wpGrayWindow = 2;

// Options of StandardScrollBar.
constexpr uint16_t sbHorizontal = 0x0000;
constexpr uint16_t sbVertical = 0x0001;
constexpr uint16_t sbHandleKeyboard = 0x0002;

constexpr short wnNoNumber = 0;
constexpr TPoint kMinWinSize{16, 6};

// A movable, resizable, closable framed group. Windows are selectable and
// come to the front when selected; the selected window is active (its frame
// shows double lines) and enables cmClose, cmZoom, cmResize, cmNext and
// cmPrev as its flags allow.
//
// Commands it handles (when infoPtr is null or the window itself):
// cmClose closes it (or ends its modal loop with cmCancel), cmZoom toggles
// between its zoomRect and its owner's whole extent, cmResize lets the user
// move and size it with the arrow keys (Shift+arrows size; Enter keeps, Esc
// restores). Tab and Shift+Tab move between its controls; Alt+number
// (cmSelectWindowNum) selects it.
//
// Palette: 18 entries onto the application's blue, cyan or gray window block:
// 1 frame passive, 2 frame active, 3 frame icons, 4 scroll bar page,
// 5 scroll bar controls, 6 scroller normal text, 7 scroller selected text,
// 8 reserved, 9 to 18 coloured text (see TextClass): in a blue window onto
// the application's entries 136 to 145, in the others all normal text.
class TWindow : public TGroup {
 public:
  TWindow(const TRect& bounds, std::string_view title, short number);

  // Closes the window when Valid(cmClose) agrees: removes and destroys it.
  virtual void Close();
  // The title shown in the frame, at most `maxSize` cells.
  virtual std::string GetTitle(int maxSize);
  virtual void Zoom();
  // A scroll bar along the right edge (sbVertical) or the bottom edge
  // (sbHorizontal), inserted into the window; sbHandleKeyboard lets it take
  // the keys the focused view leaves.
  TScrollBar* StandardScrollBar(uint16_t options);

  const TPalette* GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t flags, bool enable) override;
  void SizeLimits(TPoint& min, TPoint& max) override;

  // True while the mouse press that activated this window is being handled
  // (the frame then ignores its icons, which were not shown before).
  bool ActivatedByThisClick() const { return activatedByClick_; }

  uint8_t flags = wfMove | wfGrow | wfClose | wfZoom;
  TRect zoomRect;
  short number;
  short palette = wpBlueWindow;
  TFrame* frame = nullptr;
  std::string title;

 private:
  bool activatedByClick_ = false;
};
