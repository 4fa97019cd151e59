#pragma once
// A scrollable list of rows (in one or more columns) with a focused item.
// Subclasses say how many items there are (SetRange) and what each shows
// (GetText).  Keys: Up/Down, PgUp/PgDn, Home/End, Ctrl+PgUp/PgDn, and
// Left/Right between columns; a click focuses an item, a double click (or
// Space) selects it, broadcasting cmListItemSelected.  Optional scroll bars
// follow the focused item and move it when they are used.
//
// Invariant: 0 <= focused < range, or focused == 0 when range == 0;
// topItem <= focused < topItem + rows * numCols.
#include <string>

#include "tv/core/view.h"

class TScrollBar;

class TListViewer : public TView {
 public:
  TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar, TScrollBar* vScrollBar);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t flags, bool enable) override;
  void ChangeBounds(const TRect& bounds) override;
  const TPalette* GetPalette() const override;

  // The text of `item`, at most `maxLen` cells.
  virtual std::string GetText(int item, int maxLen);
  virtual bool IsSelected(int item) const { return item == focused; }
  virtual void SelectItem(int item);
  virtual void FocusItem(int item);
  // Focuses `item` when it exists, and redraws.
  void FocusItemNum(int item);
  void SetRange(int range);

  int numCols;
  int topItem = 0;
  int focused = 0;
  int range = 0;
  TScrollBar* hScrollBar;
  TScrollBar* vScrollBar;

 private:
  int ItemsShown() const { return size.y * numCols; }
  int ItemAt(TPoint local) const;
  void UpdateScrollBars();
};
