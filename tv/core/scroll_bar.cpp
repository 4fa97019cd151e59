/*
 * Draws a scroll bar and turns mouse and keyboard input into a value within a range. Arrow and
 * page clicks, indicator drags, the wheel and keys each work out a new value and pass it to
 * SetValue, which goes through SetParams. That clamps it, redraws the bar and, if the value moved,
 * broadcasts cmScrollBarChanged to the owner. IndicatorPos turns the value into a cell for Draw
 * and PartAt, and the drag code does the reverse.
 */
#include "tv/core/scroll_bar.h"

#include <algorithm>

#include "tv/core/group.h"

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
  growMode = Vertical() ? static_cast<uint8_t>(gfGrowLoX | gfGrowHiX | gfGrowHiY)
                        : static_cast<uint8_t>(gfGrowLoY | gfGrowHiX | gfGrowHiY);
  eventMask |= evMouseAuto | evMouseMove | evMouseWheel;
}

const TPalette* TScrollBar::GetPalette() const {
  static const TPalette palette{4, 5, 5};
  return &palette;
}

int TScrollBar::IndicatorPos() const {
  // Length() - 2 cells lie between the arrows, so the indicator has offsets 0 to track. With
  // length 13 and range 0..100, value 37 gives (370 + 50) / 100 = 4, cell 5; value 100 gives cell
  // 11, just before the arrow.
  int track = Length() - 3;
  if (track <= 0 || maxVal <= minVal) return 1;
  long offset = static_cast<long>(value - minVal) * track;
  return 1 + static_cast<int>((offset + (maxVal - minVal) / 2) / (maxVal - minVal));
}

void TScrollBar::Draw() {
  int length = Length();
  if (length <= 0) return;
  uint8_t page = static_cast<uint8_t>(GetColor(1));
  uint8_t arrows = static_cast<uint8_t>(GetColor(2));
  uint8_t indicator = static_cast<uint8_t>(GetColor(3));
  TDrawBuffer buffer;
  bool fits = maxVal <= minVal;
  buffer.moveChar(0, fits ? U'▓' : U'▒', page, length);
  buffer.moveChar(0, Vertical() ? U'▲' : U'◄', arrows, 1);
  if (length > 1) buffer.moveChar(length - 1, Vertical() ? U'▼' : U'►', arrows, 1);
  if (length > 2 && !fits) buffer.moveChar(IndicatorPos(), U'■', indicator, 1);
  if (Vertical()) {
    // The buffer holds the bar as one row, so a vertical bar writes it cell by cell, one per
    // screen row.
    for (int y = 0; y < length; ++y) WriteBuf(0, y, 1, 1, buffer.data() + y);
  } else {
    WriteLine(0, 0, length, 1, buffer);
  }
}

void TScrollBar::ScrollDraw() { Message(owner, evBroadcast, cmScrollBarChanged, this); }

int TScrollBar::ScrollStep(int part) {
  // Bit 1 chooses page over arrow step and bit 0 chooses forward over back. PartAt builds parts as
  // base plus 0 to 3, so both base constants need these bits clear.
  int step = (part & 2) ? pgStep : arStep;
  return (part & 1) ? step : -step;
}

void TScrollBar::SetParams(int newValue, int minValue, int maxValue, int pageStep, int arrowStep) {
  if (maxValue < minValue) maxValue = minValue;
  newValue = std::clamp(newValue, minValue, maxValue);
  int oldValue = value;
  bool changed = newValue != value || minValue != minVal || maxValue != maxVal;
  value = newValue;
  minVal = minValue;
  maxVal = maxValue;
  pgStep = pageStep;
  arStep = arrowStep;
  if (changed) DrawView();
  // A shrinking range can move the value too: 80 with a new maximum of 50 becomes 50 and is
  // announced. New step sizes alone cause neither a redraw nor a message.
  if (oldValue != value) ScrollDraw();
}

void TScrollBar::SetRange(int minValue, int maxValue) { SetParams(value, minValue, maxValue, pgStep, arStep); }
void TScrollBar::SetValue(int newValue) { SetParams(newValue, minVal, maxVal, pgStep, arStep); }

int TScrollBar::PartAt(TPoint local) const {
  if (!GetExtent().contains(local)) return -1;
  int position = Vertical() ? local.y : local.x;
  int base = Vertical() ? sbUpArrow : sbLeftArrow;
  if (position == 0) return base;
  if (position == Length() - 1) return base + 1;
  int indicator = IndicatorPos();
  if (position == indicator) return sbIndicator;
  return position < indicator ? base + 2 : base + 3;
}

void TScrollBar::WheelScroll(const TEvent& event) {
  int step = wheelLines * std::max(arStep, 1);
  if (event.mouse.wheel == mwUp) SetValue(value - step);
  else if (event.mouse.wheel == mwDown) SetValue(value + step);
}

void TScrollBar::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evMouseWheel) {
    WheelScroll(event);
    ClearEvent(event);
  } else if (event.what == evMouseDown) {
    Message(owner, evBroadcast, cmScrollBarClicked, this);
    int part = PartAt(MakeLocal(event.mouse.where));
    if (part == sbIndicator) {
      int track = Length() - 3;
      while (MouseEvent(event, evMouseMove) && track > 0) {
        TPoint local = MakeLocal(event.mouse.where);
        // Subtracting 1 skips the first arrow, and clamping lets the drag continue past the bar's
        // ends. With track 10 and range 0..100, cell 5 is position 4 and gives (400 + 5) / 10 =
        // 40.
        int position = std::clamp((Vertical() ? local.y : local.x) - 1, 0, track);
        SetValue(minVal + (position * (maxVal - minVal) + track / 2) / track);
      }
    } else if (part >= 0) {
      do {
        // The part is tested again at each repeat, so paging pauses once the indicator reaches the
        // mouse or the mouse leaves the part.
        if (PartAt(MakeLocal(event.mouse.where)) == part) SetValue(value + ScrollStep(part));
      } while (MouseEvent(event, evMouseAuto));
    }
    ClearEvent(event);
  } else if (event.what == evKeyDown && (state & sfVisible)) {
    int newValue = value;
    uint16_t key = event.keyDown.keyCode;
    if (Vertical()) {
      if (key == kbUp) newValue -= arStep;
      else if (key == kbDown) newValue += arStep;
      else if (key == kbPgUp) newValue -= pgStep;
      else if (key == kbPgDn) newValue += pgStep;
      else if (key == kbCtrlPgUp) newValue = minVal;
      else if (key == kbCtrlPgDn) newValue = maxVal;
      else return;
    } else {
      if (key == kbLeft) newValue -= arStep;
      else if (key == kbRight) newValue += arStep;
      else if (key == kbCtrlLeft) newValue -= pgStep;
      else if (key == kbCtrlRight) newValue += pgStep;
      else if (key == kbHome) newValue = minVal;
      else if (key == kbEnd) newValue = maxVal;
      else return;
    }
    SetValue(newValue);
    ClearEvent(event);
  }
}
