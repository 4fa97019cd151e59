#pragma once
// A control's caption.  Its highlighted letter (with Alt, or alone when the
// focused control does not take it) and a click on it focus the linked
// control; it is drawn highlighted while that control has the focus.
#include <string>

#include "tv/widgets/static_text.h"

class TLabel : public TStaticText {
 public:
  TLabel(const TRect& bounds, std::string text, TView* link);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette* GetPalette() const override;

  TView* link;
  bool light = false;

 private:
  void FocusLink(TEvent& event);
};
