#pragma once
// The status line at the bottom of the application: the keys of the status
// definition that covers the current help context, and after them a hint for
// that context.
//
// Keys: the application hands every key press to the status line while it
// fetches the event, before any view sees it; the first shown or hidden item
// whose key code matches and whose command is enabled turns the key into its
// command, in place.  A click on an item (any button) gives its command when
// the button is released over it.  Disabled commands are drawn in the
// disabled colour.  The line owns its definitions.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "tv/core/view.h"
#include "tv/widgets/status_defs.h"

class TStatusLine : public TView {
 public:
  TStatusLine(const TRect& bounds, TStatusDef* defs);
  TStatusLine(const TRect& bounds, TStatusDef& defs);
  ~TStatusLine() override;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette* GetPalette() const override;

  // The hint for a help context; by default the `hints` function's answer,
  // or nothing.
  virtual std::string Hint(uint16_t context);
  // Shows the definition and hint for `context` (redraws when they change).
  void Update(uint16_t context);

  // A notice that takes the whole line while it is set (while a long task
  // runs, say), in place of the keys and the hint; `~X~` marks key text.
  // The keys still work. An empty text brings the keys back.
  void SetNotice(std::string text);
  const std::string& notice() const { return notice_; }

  std::function<std::string(uint16_t)> hints;
  TStatusDef* defs() const { return defs_.get(); }
  // The items shown now (those of the definition covering the context).
  TStatusItem* items() const { return items_; }
  uint16_t shownContext() const { return context_; }

 private:
  TStatusItem* ItemAt(TPoint local) const;
  void DrawLine(const TStatusItem* selected);
  void FindItems();

  std::unique_ptr<TStatusDef> defs_;
  TStatusItem* items_ = nullptr;
  uint16_t context_ = hcNoContext;
  std::string notice_;
};
