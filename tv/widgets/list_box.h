#pragma once
// List boxes: a list viewer over a vector of texts.
//
// TListBox shows its items in the order given.  TSortedListBox keeps them
// sorted (case-insensitively) and moves the focus as the user types: each
// character extends a search prefix and focuses the first item that starts
// with it; Backspace shortens the prefix; any other key starts a new search.
//
// Data transfer: list boxes contribute nothing to a dialog's data record
// (DataSize() is 0); the owner sets the list with NewList and reads the
// choice from `focused` / FocusedText().
#include <string>
#include <vector>

#include "tv/widgets/list_viewer.h"

class TListBox : public TListViewer {
 public:
  TListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar);

  std::string GetText(int item, int maxLen) override;
  // Replaces the items and focuses the first.
  virtual void NewList(std::vector<std::string> items);
  const std::vector<std::string>& List() const { return items_; }
  // The focused item's text, or empty when the list is empty.
  std::string FocusedText() const;

  size_t DataSize() override { return 0; }
  void GetData(void*) override {}
  void SetData(const void*) override {}

 protected:
  std::vector<std::string> items_;
};

class TSortedListBox : public TListBox {
 public:
  TSortedListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar);

  void NewList(std::vector<std::string> items) override;
  void HandleEvent(TEvent& event) override;
  // Index of the first item that starts with `prefix` (case ignored), or -1.
  int FindPrefix(const std::string& prefix) const;
  const std::string& SearchText() const { return search_; }

 private:
  std::string search_;
};

// Orders texts as sorted list boxes show them: case-insensitive (ASCII),
// ties broken by the exact bytes.
bool ListTextLess(const std::string& a, const std::string& b);
