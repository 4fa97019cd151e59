#pragma once
// THelpViewer shows one topic of a THelpFile, word-wrapped to its width,
// with the cross references highlighted. Tab and Shift+Tab select the next
// and previous reference, Enter or a click follows the selected one, Alt+F1
// goes back along the references followed; arrows, Page Up/Down, Home and
// End scroll. Typing moves to the next reference whose text starts with what
// was typed, as sorted list boxes do: each character extends the search,
// Backspace shortens it, any other key starts a new one. It keeps a pointer to the file and does not own it.
//
// Palette: 1 normal text, 2 cross reference, 3 selected cross reference,
// mapped onto the help window's entries 6, 7 and 8.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "help_file.h"
#include "help_layout.h"
#include "tv/core/view.h"

class TScrollBar;

class THelpViewer : public TView {
 public:
  // One blank column on each side keeps the text off the frame and bar.
  static constexpr int kMargin = 1;

  THelpViewer(const TRect& bounds, TScrollBar* vScrollBar, THelpFile* file, std::uint16_t context);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void ChangeBounds(const TRect& bounds) override;
  const TPalette* GetPalette() const override;

  // Shows the topic of `context`, remembering the current one for GoBack.
  void SwitchToTopic(std::uint16_t context);
  // Returns to the topic shown before the last switch, at the same place;
  // false when there is none.
  bool GoBack();

  std::uint16_t Context() const { return context_; }
  const THelpTopic& Topic() const { return topic_; }
  const std::vector<THelpLine>& Lines() const { return lines_; }
  int SelectedCrossRef() const { return selected_; }  // cross reference, or -1
  int TopLine() const { return top_; }
  std::size_t HistoryDepth() const { return history_.size(); }

  // Called with the new topic's title whenever the topic changes.
  std::function<void(const std::string&)> onTopicChanged;

 private:
  struct Place {
    std::uint16_t context;
    int top;
    int selected;
  };
  void Load(std::uint16_t context, int top, int selected);
  bool SearchTyped(const TEvent::KeyDown& key);
  std::string CrossRefText(int crossRef) const;
  // The first reference from `from` on (wrapping) that starts with `prefix`,
  // case ignored; -1 when none does.
  int CrossRefStartingWith(const std::string& prefix, int from) const;
  void Relayout();
  void ScrollTo(int top);
  void SelectCrossRef(int crossRef);
  int CrossRefAt(TPoint local) const;
  int LastTop() const;
  int TextWidth() const;

  TScrollBar* vScrollBar_;
  THelpFile* file_;
  std::uint16_t context_ = 0;
  THelpTopic topic_;
  std::vector<THelpLine> lines_;
  int layoutWidth_ = 0;
  int top_ = 0;
  int selected_ = -1;
  std::vector<Place> history_;
  std::string search_;
};
