/*
 * Implements the base behaviour of a screen view: geometry, palette lookup, event fetching, state
 * changes, selection, the shared command set and deletion. Most requests travel along the `owner`
 * chain: coordinates add up origins, colours pass through one palette after another, and GetEvent
 * and PutEvent climb to the root. A geometry change goes through Locate, which applies SizeLimits,
 * then ChangeBounds, which draws the view, and then a redraw of the owner. The command set, the
 * modal view and the queue of views awaiting deletion are shared by all views, so a change made
 * through one view is seen by the others.
 */
#include "tv/core/view.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "tv/core/group.h"
#include "tv/core/program.h"
#include "tv/core/view_internal.h"

bool TView::commandSetChanged = false;

TCommandSet InitialCommandSet() {
  TCommandSet set;
  for (uint16_t command : {cmZoom, cmClose, cmResize, cmNext, cmPrev}) set.disableCmd(command);
  return set;
}

namespace {

// Views that Destroy has already taken out of their owner while deferral is on. Each view is
// listed once, because DestroyPendingViews deletes every entry.
std::vector<TView*> pendingDestroy;
bool deferDestroy = false;
TView* modalTopView = nullptr;

// Made on first use, so that an application object constructed during static
// initialisation finds it ready.
TCommandSet& CurrentCommands() {
  static TCommandSet commands = InitialCommandSet();
  return commands;
}

}  // namespace

TView::TView(const TRect& bounds) { SetBounds(bounds); }

// Clears the places that may still point here: the owner's list, the deletion queue and the modal
// view. Deleting a queued view directly is therefore possible without a second delete later.
TView::~TView() {
  if (owner) owner->Remove(this);
  std::erase(pendingDestroy, this);
  if (modalTopView == this) modalTopView = nullptr;
}

TRect TView::GetBounds() const { return TRect(origin, origin + size); }
TRect TView::GetExtent() const { return TRect(TPoint{0, 0}, size); }

// The top-left corner wins when the rectangle is inverted: (5,5)-(3,8) gives origin (5,5) and size
// 0 by 3.
void TView::SetBounds(const TRect& bounds) {
  origin = bounds.a;
  size = bounds.b - bounds.a;
  if (size.x < 0) size.x = 0;
  if (size.y < 0) size.y = 0;
}

void TView::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  DrawView();
}

void TView::SizeLimits(TPoint& min, TPoint& max) {
  min = {0, 0};
  max = owner ? owner->size : TPoint{INT_MAX, INT_MAX};
}

// Keeps the top-left corner and fits only the size. The upper limit is raised to at least the
// lower one because std::clamp needs ordered limits: with a minimum width of 16 in an owner 10
// wide, the view becomes 16 wide.
void TView::Locate(TRect bounds) {
  TPoint min, max;
  SizeLimits(min, max);
  bounds.b.x = bounds.a.x + std::clamp(bounds.width(), min.x, std::max(min.x, max.x));
  bounds.b.y = bounds.a.y + std::clamp(bounds.height(), min.y, std::max(min.y, max.y));
  if (bounds == GetBounds()) return;
  ChangeBounds(bounds);
  // What the view uncovered (and its shadow) belongs to the views behind.
  if (owner && (state & sfVisible)) owner->DrawView();
}

void TView::MoveTo(int x, int y) { Locate(TRect(x, y, x + size.x, y + size.y)); }

void TView::CalcBounds(TRect& bounds, TPoint delta) {
  // A view that does not follow its owner keeps its bounds, even when the
  // owner becomes smaller than it.
  if ((growMode & gfGrowAll) == 0) return;
  // The owner must already have its new size here, since the old size is worked out by subtracting
  // `delta`.
  TPoint ownerSize = owner ? owner->size : size;
  auto grow = [&](int& coordinate, int newOwnerSize, int change) {
    if (growMode & gfGrowRel) {
      int oldOwnerSize = newOwnerSize - change;
      // Adding half the divisor rounds to the nearest cell. When the owner grows from 80 to 100
      // columns, an edge at 39 moves to (3900 + 40) / 80 = 49. An old size of 0 leaves the edge
      // where it was.
      if (oldOwnerSize > 0) coordinate = (coordinate * newOwnerSize + oldOwnerSize / 2) / oldOwnerSize;
    } else {
      coordinate += change;
    }
  };
  if (growMode & gfGrowLoX) grow(bounds.a.x, ownerSize.x, delta.x);
  if (growMode & gfGrowHiX) grow(bounds.b.x, ownerSize.x, delta.x);
  if (growMode & gfGrowLoY) grow(bounds.a.y, ownerSize.y, delta.y);
  if (growMode & gfGrowHiY) grow(bounds.b.y, ownerSize.y, delta.y);
  TPoint min, max;
  SizeLimits(min, max);
  bounds.b.x = bounds.a.x + std::clamp(bounds.width(), min.x, std::max(min.x, max.x));
  bounds.b.y = bounds.a.y + std::clamp(bounds.height(), min.y, std::max(min.y, max.y));
}

TPoint TView::MakeGlobal(TPoint local) const {
  for (const TView* view = this; view; view = view->owner) local += view->origin;
  return local;
}

TPoint TView::MakeLocal(TPoint global) const {
  for (const TView* view = this; view; view = view->owner) global -= view->origin;
  return global;
}

bool TView::MouseInView(TPoint global) const { return GetExtent().contains(MakeLocal(global)); }

bool TView::ContainsMouse(const TEvent& event) const {
  return (state & sfVisible) && MouseInView(event.mouse.where);
}

void TView::Draw() {
  TDrawBuffer buffer;
  buffer.moveChar(0, U' ', static_cast<uint8_t>(GetColor(1)), size.x);
  WriteLine(0, 0, size.x, size.y, buffer);
}

// Each owner must be visible up to the root, which the loop leaves for the separate test below.
// The root must also be a group with a screen, so views of a detached tree do not draw.
bool TView::Exposed() const {
  const TView* view = this;
  for (; view->owner; view = view->owner) {
    if (!(view->state & sfVisible)) return false;
  }
  if (!(view->state & sfVisible)) return false;
  auto* root = dynamic_cast<const TGroup*>(view);
  return root && root->AttachedScreen();
}

void TView::DrawView() {
  if (Exposed()) Draw();
}

void TView::WriteCells(int x, int y, const TCell* cells, int count) {
  WriteSpan(this, y, x, x + count, cells, x, false);
}

// Repeats the same buffer row `height` times. The width is cut to the buffer's size so that no
// cell past its end is read.
void TView::WriteLine(int x, int y, int width, int height, const TDrawBuffer& buffer) {
  width = std::min(width, buffer.size());
  if (width <= 0) return;
  for (int row = 0; row < height; ++row) WriteCells(x, y + row, buffer.data(), width);
}

// `cells` holds the rows one after another, `width` cells each, so it must have at least width *
// height cells.
void TView::WriteBuf(int x, int y, int width, int height, const TCell* cells) {
  if (width <= 0) return;
  for (int row = 0; row < height; ++row) WriteCells(x, y + row, cells + static_cast<ptrdiff_t>(row) * width, width);
}

void TView::SetCursor(int x, int y) { cursor = {x, y}; }
void TView::ShowCursor() { SetState(sfCursorVis, true); }
void TView::NormalCursor() { SetState(sfCursorIns, false); }
void TView::BlockCursor() { SetState(sfCursorIns, true); }

const TPalette* TView::GetPalette() const { return nullptr; }

// Each palette on the way up turns the index into one for the next owner, and the value left at
// the root is the attribute. Indices start at 1, so 19 against a palette of 18 entries gives
// errorAttr, as does an entry of 0.
uint8_t TView::MapColor(uint8_t index) const {
  if (index == 0) return errorAttr;
  int color = index;
  for (const TView* view = this; view; view = view->owner) {
    const TPalette* palette = view->GetPalette();
    if (!palette || palette->size() == 0) continue;
    if (color > palette->size()) return errorAttr;
    color = (*palette)[color];
    if (color == 0) return errorAttr;
  }
  return static_cast<uint8_t>(color);
}

uint16_t TView::GetColor(uint16_t colorPair) const {
  uint16_t result = MapColor(static_cast<uint8_t>(colorPair & 0xFF));
  // A pair without a high byte leaves the high half of the result 0 instead of mapping index 0 to
  // errorAttr. For 0x0201 the low byte is index 1 and the high byte index 2.
  if (colorPair > 0xFF) result |= static_cast<uint16_t>(MapColor(static_cast<uint8_t>(colorPair >> 8)) << 8);
  return result;
}

void TView::HandleEvent(TEvent& event) {
  if (event.what == evMouseDown && !(state & (sfSelected | sfDisabled)) && (options & ofSelectable)) {
    // The click is used up by selecting the view unless ofFirstClick is set and the focus was
    // obtained. Derived handlers that call this first must test event.what again afterwards.
    if (!Focus() || !(options & ofFirstClick)) ClearEvent(event);
  }
}

void TView::GetEvent(TEvent& event) {
  if (owner) owner->GetEvent(event);
  else event.what = evNothing;
}

void TView::PutEvent(const TEvent& event) {
  if (owner) owner->PutEvent(event);
}

void TView::ClearEvent(TEvent& event) {
  event.what = evNothing;
  event.message.infoPtr = this;
}

// Without an application there is no input to wait for: a mouse loop ends
// as if the button were released, a key loop as if Esc were pressed.
// A key press or a paste while the button is held ends a mouse loop too,
// as a release where the mouse last was, and is handled next: the release
// may have gone to a box that opened meanwhile, and no typing is lost to a
// drag.
bool TView::MouseEvent(TEvent& event, uint16_t mask) {
  // Starts from the caller's event, so a made-up release has a position even if no mouse event
  // arrives in the loop.
  TEvent last = event;
  do {
    GetEvent(event);
    if (event.what == evNothing && !Application) return false;
    if (event.what == evKeyDown || (event.what == evCommand && event.message.command == cmTerminalPaste)) {
      // Must come before `event` is overwritten, or the key press or paste would be lost.
      PutEvent(event);
      event = last;
      event.what = evMouseUp;
      event.mouse.buttons = 0;
      return false;
    }
    if (event.what & evMouse) last = event;
  } while (!(event.what & (mask | evMouseUp)));
  return event.what != evMouseUp;
}

void TView::KeyEvent(TEvent& event) {
  do {
    GetEvent(event);
    if (event.what == evNothing && !Application) {
      event.what = evKeyDown;
      event.keyDown = TEvent::KeyDown{kbEsc, 27, 0};
    }
  } while (event.what != evKeyDown);
}

void TView::SetState(uint16_t flags, bool enable) {
  uint16_t before = state;
  if (enable) state |= flags;
  else state &= static_cast<uint16_t>(~flags);
  // Without an owner only the bits change: no redraw, no broadcast. The same holds when the call
  // changes nothing, which keeps repeated calls from sending focus broadcasts again.
  if (!owner || before == state) return;
  if (flags & sfVisible) {
    owner->DrawView();
    // Hiding the current view makes the owner choose another, and showing a selectable view fills
    // an owner that had no current one.
    if (!enable && owner->current == this) owner->ResetCurrent();
    else if (enable && !owner->current && (options & ofSelectable)) owner->ResetCurrent();
  }
  if (flags & sfShadow) owner->DrawView();
  if (flags & sfSelected) {
    // Selection becomes focus only inside a focused owner. The nested call goes through the
    // virtual SetState, so overrides see the sfFocused change as well.
    if (owner->state & sfFocused) SetState(sfFocused, enable);
    DrawView();
  }
  if (flags & sfFocused) {
    DrawView();
    Message(owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
  }
  if (flags & (sfActive | sfDragging | sfDisabled)) DrawView();
}

void TView::Show() {
  if (!(state & sfVisible)) SetState(sfVisible, true);
}

void TView::Hide() {
  if (state & sfVisible) SetState(sfVisible, false);
}

void TView::Select() {
  if (!(options & ofSelectable)) return;
  if (options & ofTopSelect) MakeFirst();
  if (owner) owner->SetCurrent(this);
}

// Works from the outermost owner inwards and stops climbing at a view that is already selected or
// modal. At each level the current view is asked to give up the focus only if it has ofValidate,
// and a refusal prevents the selection at that level and below.
bool TView::Focus() {
  if (state & (sfSelected | sfModal)) return true;
  if (!owner) return true;
  if (!owner->Focus()) return false;
  TView* current = owner->current;
  if (current && (current->options & ofValidate) && !current->Valid(cmReleasedFocus)) return false;
  Select();
  return true;
}

void TView::MakeFirst() {
  if (owner && owner->First() != this) PutInFrontOf(owner->First());
}

void TView::PutInFrontOf(TView* target) {
  if (!owner || target == this) return;
  // Only a sibling can serve as the target; a view from another group is ignored.
  if (target && target->owner != owner) return;
  owner->Reorder(this, target);
  if (state & sfVisible) owner->DrawView();
  // A current view that comes forward on selection must not stay current behind another one, so
  // the owner picks again.
  if ((options & ofSelectable) && owner->current == this && (options & ofTopSelect) && owner->First() != this) {
    owner->ResetCurrent();
  }
}

TView* TView::NextView() const {
  if (!owner) return nullptr;
  int index = owner->IndexOf(this);
  const auto& views = owner->Subviews();
  return index + 1 < static_cast<int>(views.size()) ? views[static_cast<size_t>(index + 1)] : nullptr;
}

TView* TView::PrevView() const {
  if (!owner) return nullptr;
  int index = owner->IndexOf(this);
  return index > 0 ? owner->Subviews()[static_cast<size_t>(index - 1)] : nullptr;
}

// The recorded modal view takes precedence; otherwise the nearest modal view among this one and
// its owners is used. The result is null if there is none.
TView* TView::TopView() {
  if (modalTopView) return modalTopView;
  TView* view = this;
  while (view && !(view->state & sfModal)) view = view->owner;
  return view;
}

uint16_t TView::Execute() { return cmCancel; }

void TView::EndModal(uint16_t command) {
  TView* top = TopView();
  // Hands the request to the modal view. The test against `this` stops the modal view from calling
  // itself without end.
  if (top && top != this) top->EndModal(command);
}

bool TView::Valid(uint16_t) { return true; }

uint16_t TView::GetHelpCtx() { return (state & sfDragging) ? static_cast<uint16_t>(hcDragging) : helpCtx; }

size_t TView::DataSize() { return 0; }
void TView::GetData(void*) {}
void TView::SetData(const void*) {}

bool TView::CommandEnabled(uint16_t command) { return CurrentCommands().has(command); }

void TView::EnableCommand(uint16_t command) {
  if (!CurrentCommands().has(command)) commandSetChanged = true;
  CurrentCommands().enableCmd(command);
}

void TView::DisableCommand(uint16_t command) {
  // Disabling a command above 255 does not mark the set as changed.
  if (CurrentCommands().has(command) && command <= 255) commandSetChanged = true;
  CurrentCommands().disableCmd(command);
}

void TView::EnableCommands(const TCommandSet& commands) {
  // The copy lets the flag be set only when the set really differs, so enabling commands that are
  // already on causes no cmCommandSetChanged.
  TCommandSet before = CurrentCommands();
  CurrentCommands().enableCmd(commands);
  if (!(before == CurrentCommands())) commandSetChanged = true;
}

void TView::DisableCommands(const TCommandSet& commands) {
  TCommandSet before = CurrentCommands();
  CurrentCommands().disableCmd(commands);
  if (!(before == CurrentCommands())) commandSetChanged = true;
}

void TView::GetCommands(TCommandSet& commands) { commands = CurrentCommands(); }

void TView::SetCommands(const TCommandSet& commands) {
  if (!(commands == CurrentCommands())) commandSetChanged = true;
  CurrentCommands() = commands;
}

void* Message(TView* receiver, uint16_t what, uint16_t command, void* info) {
  if (!receiver) return nullptr;
  TEvent event;
  event.what = what;
  event.message.command = command;
  event.message.infoPtr = info;
  receiver->HandleEvent(event);
  // A handler that calls ClearEvent leaves itself in infoPtr, which becomes the answer. One that
  // stores another pointer there afterwards returns that instead.
  return event.what == evNothing ? event.message.infoPtr : nullptr;
}

void* MessageLong(TView* receiver, uint16_t what, uint16_t command, long info) {
  if (!receiver) return nullptr;
  TEvent event;
  event.what = what;
  event.message.command = command;
  event.message.infoLong = info;
  receiver->HandleEvent(event);
  return event.what == evNothing ? event.message.infoPtr : nullptr;
}

// The view leaves its owner at once even when the delete waits, so the owner no longer holds it. A
// second call before the queue is emptied finds it listed and does nothing more.
void Destroy(TView* view) {
  if (!view) return;
  if (view->owner) view->owner->Remove(view);
  if (!deferDestroy) {
    delete view;
    return;
  }
  if (std::find(pendingDestroy.begin(), pendingDestroy.end(), view) == pendingDestroy.end()) {
    pendingDestroy.push_back(view);
  }
}

// Turning deferral off does not delete what is already queued; that takes DestroyPendingViews.
void SetDeferredDestroy(bool defer) { deferDestroy = defer; }

void DestroyPendingViews() {
  while (!pendingDestroy.empty()) {
    TView* view = pendingDestroy.back();
    // The entry goes before the delete because the destructor edits this same vector. Views queued
    // by a destructor are picked up by the loop as well.
    pendingDestroy.pop_back();
    delete view;
  }
}

// Returned by reference so that a modal loop can save, replace and restore it.
TView*& ModalTopView() { return modalTopView; }
