#pragma once
// History for an input line.  THistory is the small "▐↓▌" button beside
// the line; a click on it, or Down while the line has the focus, records
// the line's text and opens a THistoryWindow listing the entries of its
// list (newest first), just below the line.  Enter or a double click copies
// the chosen entry into the line (selected); Esc leaves the line as it was.
// The line's text is also recorded when it loses the focus and when a
// button of the dialog is pressed (cmRecordHistory).  The lists themselves
// live in history_store.h, shared by id across all dialogs.
#include <cstdint>
#include <string>

#include "tv/core/window.h"
#include "tv/widgets/list_viewer.h"

class TInputLine;

class THistoryViewer : public TListViewer {
 public:
  THistoryViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, uint8_t historyId);

  std::string GetText(int item, int maxLen) override;
  void HandleEvent(TEvent& event) override;
  const TPalette* GetPalette() const override;

  uint8_t historyId;
};

class THistoryWindow : public TWindow {
 public:
  THistoryWindow(const TRect& bounds, uint8_t historyId);

  const TPalette* GetPalette() const override;
  // The entry chosen (the focused one).
  std::string Selection() const;

  THistoryViewer* viewer;
};

class THistory : public TView {
 public:
  THistory(const TRect& bounds, TInputLine* link, uint8_t historyId);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette* GetPalette() const override;
  // Records the linked line's text in the list.
  void RecordHistory();

  TInputLine* link;
  uint8_t historyId;
};
