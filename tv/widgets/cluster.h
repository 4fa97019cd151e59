#pragma once
// Groups of check boxes or radio buttons.  Items are laid out in columns as
// tall as the view, each column as wide as its longest text plus the box.
// Keys: Up/Down (wrapping) and Left/Right (by columns) move between items,
// Space presses the current item, an item's highlighted letter (with Alt,
// or alone when the focused control does not take it) focuses the group
// and presses that item; a click presses the item released on.
//
// Data: one 16-bit word, `value` (a bit per check box, the index of the
// chosen radio button).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tv/core/view.h"

// An item text in a chain, as the cluster constructors take them.
struct TSItem {
  TSItem(std::string value, TSItem* next);
  ~TSItem();
  std::string value;
  std::unique_ptr<TSItem> next;
};
TSItem* NewSItem(std::string value, TSItem* next = nullptr);

class TCluster : public TView {
 public:
  // Adopts the chain of item texts.
  TCluster(const TRect& bounds, TSItem* strings);

  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t flags, bool enable) override;
  const TPalette* GetPalette() const override;
  size_t DataSize() override { return sizeof(uint16_t); }
  void GetData(void* record) override;
  void SetData(const void* record) override;

  virtual bool Mark(int item) const = 0;
  virtual void Press(int item) = 0;
  virtual void MovedTo(int /*item*/) {}

  int Count() const { return static_cast<int>(strings.size()); }

  uint16_t value = 0;
  int sel = 0;
  std::vector<std::string> strings;

 protected:
  // Draws every item as `icon` (e.g. " [ ] ") with `marker` in its third
  // cell when the item is marked.
  void DrawBox(const char* icon, char32_t marker);

 private:
  int Column(int item) const;
  int Row(int item) const { return size.y > 0 ? item % size.y : 0; }
  int FindSel(TPoint local) const;
  void MoveSel(int to);
};

class TCheckBoxes : public TCluster {
 public:
  using TCluster::TCluster;
  void Draw() override;
  bool Mark(int item) const override;
  void Press(int item) override;
};

class TRadioButtons : public TCluster {
 public:
  using TCluster::TCluster;
  void Draw() override;
  bool Mark(int item) const override;
  void Press(int item) override;
  void MovedTo(int item) override;
  void SetData(const void* record) override;
};
