/*
 * Draws a caption and passes the focus to the linked control on a click or a shortcut. Keys arrive
 * in the phases before and after the focused view, and FocusLink serves both them and the mouse.
 * Focus broadcasts keep `light` in step with the link, and Draw picks its colours from it.
 */
#include "tv/widgets/label.h"

#include <cctype>

#include "tv/core/group.h"
#include "tv/widgets/dialog_palette.h"
#include "tv/widgets/hot_key.h"

TLabel::TLabel(const TRect& bounds, std::string text_, TView* link_)
    : TStaticText(bounds, std::move(text_)), link(link_) {
  options |= ofPreProcess | ofPostProcess;
  eventMask |= evBroadcast;
}

const TPalette* TLabel::GetPalette() const { return &LabelPalette(); }

void TLabel::Draw() {
  uint16_t color = light ? GetColor(0x0402) : GetColor(0x0301);
  TDrawBuffer b;
  b.MoveChar(0, U' ', static_cast<uint8_t>(color), size.x);
  b.MoveCStr(1, text, color, size.x - 1);
  WriteLine(0, 0, size.x, 1, b);
  TDrawBuffer blank;
  blank.MoveChar(0, U' ', static_cast<uint8_t>(color), size.x);
  for (int y = 1; y < size.y; ++y) WriteLine(0, y, size.x, 1, blank);
}

void TLabel::FocusLink(TEvent& event) {
  // The event is consumed even if the link is missing, disabled or not selectable.
  if (link && (link->options & ofSelectable) && !(link->state & sfDisabled)) link->Focus();
  ClearEvent(event);
}

void TLabel::HandleEvent(TEvent& event) {
  TStaticText::HandleEvent(event);
  if (event.what == evMouseDown) {
    FocusLink(event);
  } else if (event.what == evKeyDown) {
    char hot = HotKey(text);
    if (!hot) return;
    char32_t typed = event.keyDown.charCode;
    // A plain letter waits for the post-process phase, so that typing into an input line does not
    // jump to another control.
    bool plainLetter = owner && owner->phase == TGroup::phPostProcess && typed < 0x80 &&
                       std::toupper(static_cast<int>(typed)) == hot;
    if (event.keyDown.keyCode == GetAltCode(static_cast<unsigned char>(hot)) || plainLetter) FocusLink(event);
  } else if (event.what == evBroadcast && link &&
             (event.message.command == cmReceivedFocus || event.message.command == cmReleasedFocus)) {
    // Reads the link's own state, since focus broadcasts about other views arrive here too; only a
    // real change redraws.
    bool lit = (link->state & sfFocused) != 0;
    if (lit != light) {
      light = lit;
      DrawView();
    }
  }
}
