#pragma once

#include "tv/core/view.h"

// Parts of a scroll bar (the argument of ScrollStep).
constexpr int sbLeftArrow = 0;
constexpr int sbRightArrow = 1;
constexpr int sbPageLeft = 2;
constexpr int sbPageRight = 3;
constexpr int sbUpArrow = 4;
constexpr int sbDownArrow = 5;
constexpr int sbPageUp = 6;
constexpr int sbPageDown = 7;
constexpr int sbIndicator = 8;

// A vertical (width 1) or horizontal scroll bar: arrows at both ends, a
// track and an indicator showing `value` within [minVal, maxVal]. Clicking
// the arrows steps by arStep, clicking the track by pgStep (held down, the
// steps repeat), dragging the indicator sets the value. Every change of value
// calls ScrollDraw, which broadcasts cmScrollBarChanged to the owner. The
// mouse wheel moves it by wheelLines steps.
//
// Palette (onto the window's): 1 page (track), 2 arrows, 3 indicator.
class TScrollBar : public TView {
 public:
  explicit TScrollBar(const TRect& bounds);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette* GetPalette() const override;
  // Tells the owner that the value changed.
  virtual void ScrollDraw();
  // The change of value for a part of the bar.
  virtual int ScrollStep(int part);

  void SetParams(int value, int minValue, int maxValue, int pageStep, int arrowStep);
  void SetRange(int minValue, int maxValue);
  void SetValue(int value);
  // Lines one turn of the mouse wheel scrolls.
  static constexpr int wheelLines = 3;
  // Moves the value by wheelLines (times arStep) for an evMouseWheel: up
  // towards minVal, down towards maxVal. Owners that scroll through this bar
  // call it for a wheel turn over themselves; the bar does for one over it.
  void WheelScroll(const TEvent& event);
  bool Vertical() const { return size.x == 1; }

  int value = 0;
  int minVal = 0;
  int maxVal = 0;
  int pgStep = 1;
  int arStep = 1;

 private:
  int Length() const { return Vertical() ? size.y : size.x; }
  int IndicatorPos() const;
  int PartAt(TPoint local) const;
};
