#pragma once

#include <functional>
#include <vector>

#include "tv/core/view.h"

class TScreenBuffer;

// A view made of subviews.
//
// Order: `Subviews()` runs from the back (first inserted) to the front (last
// inserted); Insert puts a view in front. Tab order, data order (GetData,
// SetData, DataSize) and the "next view" of SelectNext follow the same order.
// Windows that come to the front (MakeFirst) move to the end.
//
// Selection and focus: `current` is the selected subview. Inserting a visible
// selectable view selects it. A view has sfFocused exactly when it is
// selected and its owner has sfFocused (the application always has).
//
// Event routing in HandleEvent:
//   - focused events (keys, commands) go in three phases: every subview with
//     ofPreProcess (back to front), then the current view, then every subview
//     with ofPostProcess; routing stops once the event is handled;
//   - positional events (mouse) go to the frontmost visible subview under the
//     mouse; a press on a selectable view that is not current selects it
//     first, and is then handled only when the view has ofFirstClick;
//   - broadcasts go to every subview.
//
// Modal loops: Execute() runs GetEvent/HandleEvent until EndModal sets an end
// command that Valid() accepts; ExecView(view) runs a view modally in this
// group and returns its end command.
class TGroup : public TView {
 public:
  explicit TGroup(const TRect& bounds);
  ~TGroup() override;

  // Takes ownership. Centres the view when it has ofCenterX / ofCenterY
  // (at the top or left edge when it is larger than the group).
  void Insert(TView* view);
  // Inserts `view` just behind `target` (nullptr: in front of everything).
  void InsertBefore(TView* view, TView* target);
  // Gives the view back to the caller without deleting it.
  void Remove(TView* view);
  const std::vector<TView*>& Subviews() const { return subviews_; }
  // The frontmost subview, or nullptr.
  TView* First() const { return subviews_.empty() ? nullptr : subviews_.back(); }
  // The first subview, front to back, for which `test` holds.
  TView* FirstThat(const std::function<bool(TView*)>& test) const;
  int IndexOf(const TView* view) const;

  // Selects the next selectable visible view in tab order (`backwards` false)
  // or the previous one (true), wrapping around.
  void SelectNext(bool backwards);
  void SetCurrent(TView* view);
  // Selects the frontmost selectable visible view (or none).
  void ResetCurrent();

  // Attaches a screen to a group that has no owner: its subviews then draw
  // into it. The application does this with the terminal's screen; tests may
  // do it with any buffer.
  void AttachScreen(TScreenBuffer* screen) { screen_ = screen; }
  TScreenBuffer* AttachedScreen() const { return screen_; }

  void Draw() override;
  // Draws every visible subview.
  void Redraw();
  void ChangeBounds(const TRect& bounds) override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t flags, bool enable) override;
  uint16_t Execute() override;
  void EndModal(uint16_t command) override;
  // Runs `view` modally in this group and returns the command that ended it.
  // A view that is not yet inserted is inserted for the run and removed again
  // (not deleted); a view inserted elsewhere runs in its own owner. Selection,
  // the modal view and the command set are restored afterwards, also when an
  // exception leaves the loop.
  uint16_t ExecView(TView* view);
  bool Valid(uint16_t command) override;
  uint16_t GetHelpCtx() override;
  size_t DataSize() override;
  void GetData(void* record) override;
  void SetData(const void* record) override;
  // Called with an event that nobody handled inside Execute; passes it to the
  // owner's EventError (the application ignores it).
  virtual void EventError(TEvent& event);

  enum Phase { phFocused, phPreProcess, phPostProcess };

  TView* current = nullptr;
  Phase phase = phFocused;
  uint16_t endState = 0;

 private:
  friend class TView;
  void InsertAt(TView* view, size_t index);
  // Moves a subview to just in front of `target` (nullptr: to the back).
  void Reorder(TView* view, TView* target);
  void DeliverFocused(TEvent& event);
  void DeliverPositional(TEvent& event);

  std::vector<TView*> subviews_;
  TScreenBuffer* screen_ = nullptr;
};
