#pragma once
// Text drawn in a dialog, laid out to the view's width: '\n' breaks a line,
// a line starting with '\x03' is centred, long lines wrap at spaces.  Rows
// beyond the text are blank; text beyond the last row is cut.
#include <string>

#include "tv/core/view.h"

class TStaticText : public TView {
 public:
  TStaticText(const TRect& bounds, std::string text);

  void Draw() override;
  const TPalette* GetPalette() const override;
  // The text to show; TParamText-like views override it.
  virtual std::string GetText() const { return text; }

  std::string text;
};
