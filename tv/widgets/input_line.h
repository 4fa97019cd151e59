#pragma once
// A one-line text field.  Keys: characters type (replacing the selection),
// Left/Right/Home/End move (with Shift they select), Ctrl+Left/Right move by
// words, Backspace and Del delete the selection or one character, Ins
// switches overwrite mode, Ctrl+Y empties the line.  The text scrolls
// sideways, with arrows at the ends when there is more; a click places the
// cursor, a drag selects, a double click selects everything.  Gaining the
// focus selects the whole text, so that typing replaces it.
//
// Data: a NUL-terminated char array of DataSize() = maxLen + 1 bytes, UTF-8;
// the text never holds more than maxLen bytes.
#include <cstddef>
#include <string>
#include <string_view>

#include "tv/core/view.h"
#include "tv/widgets/line_edit_state.h"

class TInputLine : public TView {
 public:
  TInputLine(const TRect& bounds, int maxLen);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t flags, bool enable) override;
  const TPalette* GetPalette() const override;

  size_t DataSize() override;
  void GetData(void* record) override;
  void SetData(const void* record) override;

  std::string Text() const { return edit.Text(); }
  // Replaces the text (cut to maxLen bytes) and selects it.
  void SetText(std::string_view text);
  void SelectAll();

  const int maxLen;
  LineEditState edit;

 private:
  bool HandleKey(const TEvent& event);
  int FieldWidth() const { return size.x > 2 ? size.x - 2 : 1; }
  int PositionAt(TPoint local) const;
};
