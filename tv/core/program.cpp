/*
 * Runs the application's event loop over a Terminal and lays out the views that span the screen.
 * Run and RunUntilIdle call Initialize, then repeat RunStep: GetEvent fetches one event,
 * HandleEvent dispatches it, and EventError gets whatever is left unhandled. GetEvent looks first
 * in the single pending_ slot, then in the heldInput_ queue, then at the terminal, and it flushes
 * the screen before taking new input. A size change enters through NextInput, which lays
 * everything out again before any view sees the event.
 */
#include "tv/core/program.h"

#include <algorithm>
#include <memory>
#include <new>

#include "tv/core/view_internal.h"
#include "tv/driver/keys.h"
#include "tv/driver/unicode.h"

TProgram* Application = nullptr;
TDesktop* Desktop = nullptr;
TView* MenuBar = nullptr;
TView* StatusLine = nullptr;

TProgram::TProgram(Terminal& terminal)
    : TGroup(TRect(0, 0, std::max(1, terminal.width()), std::max(1, terminal.height()))), terminal_(terminal) {
  state = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
  options = 0;
  Application = this;
  SetCommands(InitialCommandSet());
  // The initial command set counts as known, so the first Idle does not broadcast it as a change.
  commandSetChanged = false;
  SetDeferredDestroy(true);
  AttachScreen(&terminal_.screen());
}

TProgram::~TProgram() {
  DestroyPendingViews();
  SetDeferredDestroy(false);
  // Subviews go first (while the globals still name them), then the globals.
  current = nullptr;
  // Each global is cleared before its view is deleted, so code running in that view's destructor
  // finds null instead of a pointer to itself.
  while (!Subviews().empty()) {
    TView* view = Subviews().back();
    Remove(view);
    if (view == Desktop) Desktop = nullptr;
    if (view == MenuBar) MenuBar = nullptr;
    if (view == StatusLine) StatusLine = nullptr;
    delete view;
  }
  DestroyPendingViews();
  if (Application == this) Application = nullptr;
  Desktop = nullptr;
  MenuBar = nullptr;
  StatusLine = nullptr;
}

void TProgram::Initialize() {
  if (initialized_) return;
  // Set before the Init calls, so an override that calls Initialize again returns at once.
  initialized_ = true;
  TRect extent = GetExtent();
  TRect area = extent;
  area.a.y += 1;
  area.b.y -= 1;
  // On 25 rows the desktop gets rows 1 up to, not including, 24. On a single row b.y would be 0,
  // above a.y, so it is raised to 1 and the area is empty.
  if (area.b.y < area.a.y) area.b.y = area.a.y;
  Desktop = InitDesktop(area);
  StatusLine = InitStatusLine(extent);
  MenuBar = InitMenuBar(extent);
  if (Desktop) Insert(Desktop);
  if (StatusLine) Insert(StatusLine);
  if (MenuBar) Insert(MenuBar);
  // Inserting a selectable view selects it, so the desktop, which went in first and lies at the
  // back, is selected again after the bars.
  if (Desktop) SetCurrent(Desktop);
  ScreenChanged();
}

TDesktop* TProgram::InitDesktop(TRect area) { return new TDesktop(area); }
TView* TProgram::InitStatusLine(TRect) { return nullptr; }
TView* TProgram::InitMenuBar(TRect) { return nullptr; }

const TPalette* TProgram::GetPalette() const { return &StandardAppPalette(AppPalette); }

// There is one slot: a second put-back before the next GetEvent replaces the first.
void TProgram::PutEvent(const TEvent& event) { pending_ = event; }

void TProgram::HoldInput(const TEvent& event) {
  heldInput_.push_back(event);
  if (event.what == evCommand && event.message.command == cmTerminalPaste && event.message.infoPtr != nullptr) {
    heldPastes_.push_back(*static_cast<const std::string*>(event.message.infoPtr));
    // Points the queued event at the copy, because the caller's string may be gone when it is
    // read. Appending to a deque leaves its other elements in place, so earlier held pastes keep
    // valid pointers.
    heldInput_.back().message.infoPtr = &heldPastes_.back();
  }
}

bool TProgram::NextInput(TEvent& event) {
  int timeout = leftButtonDown_ ? mouseAutoRepeatMs : idleTimeoutMs;
  bool got = !heldInput_.empty();
  if (got) {
    event = heldInput_.front();
    heldInput_.pop_front();
  } else {
    heldPastes_.clear();  // the held input is used up, so is every held paste
    got = terminal_.pollEvent(event, timeout);
  }
  if (!got) {
    // Repeats are copies of the last mouse event. After a press at 1000 ms the first is due at
    // 1250 and the next about 50 ms after that one was made. Counting from the current time keeps
    // a late repeat from causing a burst.
    if (leftButtonDown_ && terminal_.nowMs() >= nextAutoMs_) {
      event = lastMouse_;
      event.what = evMouseAuto;
      event.mouse.eventFlags = 0;
      nextAutoMs_ = terminal_.nowMs() + mouseAutoRepeatMs;
      return true;
    }
    return false;
  }
  if (event.what == evCommand && event.message.command == cmScreenChanged) {
    ScreenChanged();
    // Sent on as a broadcast so that every subview hears of the new size, not just those on the
    // focused route.
    event.what = evBroadcast;
    return true;
  }
  if (event.what & evMouse) {
    if (event.what == evMouseDown) {
      leftButtonDown_ = (event.mouse.buttons & mbLeftButton) != 0;
      nextAutoMs_ = terminal_.nowMs() + mouseAutoDelayMs;
    } else if (event.what == evMouseUp) {
      leftButtonDown_ = false;
    }
    lastMouse_ = event;
  }
  return true;
}

void TProgram::DropTypedAhead() {
  dropInputOnShow_ = false;
  std::deque<TEvent> kept;
  for (const TEvent& event : heldInput_) {
    // Both forms count as a resize: the terminal's command and the broadcast NextInput makes of
    // it.
    const bool resize = (event.what & (evCommand | evBroadcast)) && event.message.command == cmScreenChanged;
    if (resize || event.what == evMouseUp) kept.push_back(event);
  }
  heldInput_ = std::move(kept);
  heldPastes_.clear();
  terminal_.discardInput();
}

void TProgram::GetEvent(TEvent& event) {
  if (pending_.what != evNothing) {
    event = pending_;
    pending_ = TEvent{};
  } else {
    // A put-back event skips this branch, so it causes no flush and no dropping. The screen is
    // updated before DropTypedAhead, so keys typed until the question was shown are dropped too.
    DestroyPendingViews();
    UpdateScreen();
    if (dropInputOnShow_) DropTypedAhead();
    if (!NextInput(event)) {
      event = TEvent{};
      Idle();
    }
  }
  if (StatusLine && StatusLine->owner == this) {
    bool key = (event.what & evKeyDown) != 0;
    // FirstThat searches front to back, so a press on a view covering the status line is not taken
    // for a press on the line.
    bool pressOnIt = (event.what & evMouseDown) && FirstThat([&](TView* view) {
                       return view->ContainsMouse(event);
                     }) == StatusLine;
    if (key || pressOnIt) StatusLine->HandleEvent(event);
  }
}

void TProgram::HandleEvent(TEvent& event) {
  if (event.what == evKeyDown) {
    uint16_t key = event.keyDown.keyCode;
    // The codes of Alt+1 to Alt+9 lie 0x100 apart: kbAlt1 + 0x200 gives 2 + 1, window 3. The key
    // is used up only when some receiver answers the broadcast.
    if (key >= kbAlt1 && key <= kbAlt9) {
      if (MessageLong(Desktop, evBroadcast, cmSelectWindowNum, (key - kbAlt1) / 0x100 + 1)) ClearEvent(event);
    }
  }
  TGroup::HandleEvent(event);
  if (event.what == evCommand && event.message.command == cmQuit) {
    EndModal(cmQuit);
    ClearEvent(event);
  }
}

void TProgram::Idle() {
  if (StatusLine) {
    uint16_t context = GetHelpCtx();
    if (context != lastHelpCtx_) {
      lastHelpCtx_ = context;
      MessageLong(StatusLine, evBroadcast, cmStatusLineUpdate, context);
    }
  }
  if (commandSetChanged) {
    // Cleared before the broadcast, so a command change made by a receiver is announced by the
    // next Idle.
    commandSetChanged = false;
    Message(this, evBroadcast, cmCommandSetChanged, nullptr);
  }
}

void TProgram::OutOfMemory() {}

TView* TProgram::ValidView(TView* view) {
  if (!view) {
    OutOfMemory();
    return nullptr;
  }
  if (!view->Valid(cmValid)) {
    Destroy(view);
    return nullptr;
  }
  return view;
}

uint16_t TProgram::ExecuteDialog(TView* dialog, void* data) {
  if (!ValidView(dialog)) return cmCancel;
  // Destroyed however the dialog's loop ends.
  struct DestroyAtEnd {
    TView* view;
    // The guard is created after ValidView, which has already destroyed an invalid dialog, and it
    // runs after GetData has read the dialog.
    ~DestroyAtEnd() { Destroy(view); }
  } destroyAtEnd{dialog};
  if (data) dialog->SetData(data);
  TGroup* host = Desktop ? static_cast<TGroup*>(Desktop) : this;
  uint16_t result = host->ExecView(dialog);
  if (result != cmCancel && data) dialog->GetData(data);
  return result;
}

uint16_t TProgram::GetHelpCtx() {
  TView* top = TopView();
  // When the program itself is the top view, calling its virtual GetHelpCtx would recurse without
  // end, so the group's version is used.
  if (top && top != this) return top->GetHelpCtx();
  return TGroup::GetHelpCtx();
}

void TProgram::ChangeBounds(const TRect& bounds) {
  // Only the program's own bounds are set here; the subviews are placed below. On 25 rows with
  // both bars, the menu bar gets row 0, the status line row 24 and the desktop rows 1 to 23. A
  // missing bar leaves its row to the desktop.
  SetBounds(bounds);
  TRect extent = GetExtent();
  int top = 0;
  int bottom = extent.b.y;
  if (MenuBar) {
    MenuBar->ChangeBounds(TRect(0, 0, extent.b.x, std::min(1, extent.b.y)));
    top = MenuBar->size.y;
  }
  if (StatusLine) {
    StatusLine->ChangeBounds(TRect(0, std::max(top, extent.b.y - 1), extent.b.x, extent.b.y));
    bottom = StatusLine->origin.y;
  }
  if (Desktop) Desktop->ChangeBounds(TRect(0, top, extent.b.x, std::max(top, bottom)));
  // Works on a copy of the list, so a view that reorders or removes subviews while being resized
  // does not break the loop.
  for (TView* view : std::vector<TView*>(Subviews())) {
    if (view == MenuBar || view == StatusLine || view == Desktop) continue;
    TRect r = view->GetBounds();
    view->CalcBounds(r, TPoint{0, 0});
    view->ChangeBounds(r);
  }
  DrawView();
}

void TProgram::ScreenChanged() {
  ChangeBounds(TRect(0, 0, std::max(1, terminal_.width()), std::max(1, terminal_.height())));
}

void TProgram::Draw() {
  terminal_.screen().clear();
  TGroup::Draw();
}

void TProgram::UpdateScreen() {
  // The cursor belongs to the end of the chain of current views.
  TView* focused = this;
  while (auto* group = dynamic_cast<TGroup*>(focused)) {
    if (!group->current) break;
    focused = group->current;
  }
  bool show = focused != this && (focused->state & sfCursorVis) && (focused->state & sfFocused) &&
              focused->Exposed() && focused->GetExtent().contains(focused->cursor);
  TPoint where = focused->MakeGlobal(focused->cursor);
  if (show) {
    // Hidden when a view in front covers it.
    for (TView* view = focused; view->owner && show; view = view->owner) {
      const auto& siblings = view->owner->Subviews();
      TPoint local = view->owner->MakeLocal(where);
      if (!view->owner->GetExtent().contains(local)) show = false;
      // Higher indexes are further in front. For a view inside the desktop, the climb ends by
      // testing the desktop's later siblings, such as the status line and the menu bar.
      for (size_t i = static_cast<size_t>(view->owner->IndexOf(view)) + 1; i < siblings.size() && show; ++i) {
        if ((siblings[i]->state & sfVisible) && siblings[i]->GetBounds().contains(local)) show = false;
      }
    }
  }
  terminal_.setCursor(where.x, where.y, show, (focused->state & sfCursorIns) != 0);
  terminal_.flush();
}

uint16_t TProgram::Execute() {
  do {
    endState = 0;
    do {
      // If Valid refuses the end command, endState returns to 0 and the loop goes on.
      RunStep();
    } while (endState == 0);
  } while (!Valid(endState));
  return endState;
}

void TProgram::RunStep() {
  TEvent event;
  // The try block spans a single event, so running out of memory abandons that event and not the
  // loop.
  try {
    GetEvent(event);
    HandleEvent(event);
    if (event.what != evNothing) EventError(event);
  } catch (const std::bad_alloc&) {
    OutOfMemory();
  }
}

// A paste that no view took as a whole (an input line in a dialog, say) is
// typed in instead, character by character; line breaks and other control
// characters are left out, and the keys are marked as pasted, so a paste
// never presses a button (a message box's "n" or a focused button's space).
void TProgram::EventError(TEvent& event) {
  if (event.what != evCommand || event.message.command != cmTerminalPaste || event.message.infoPtr == nullptr) return;
  const auto& text = *static_cast<const std::string*>(event.message.infoPtr);
  std::deque<TEvent> typed;
  for (char32_t ch : DecodeUtf8(text)) {
    if (ch < 0x20 || ch == 0x7F) continue;
    TEvent key;
    key.what = evKeyDown;
    // Codes below 0x100 serve as the key code themselves, as 0xE9 does; 0x20AC becomes
    // kbUnicodeChar and is found in charCode.
    key.keyDown.keyCode = ch < 0x100 ? static_cast<uint16_t>(ch) : kbUnicodeChar;
    key.keyDown.charCode = ch;
    key.keyDown.pasted = true;
    typed.push_back(key);
  }
  // Goes to the front of the queue, so the pasted text comes before input that arrived after it.
  heldInput_.insert(heldInput_.begin(), typed.begin(), typed.end());
  ClearEvent(event);
}

void TProgram::Run() {
  Initialize();
  Execute();
}

void TProgram::RunUntilIdle() {
  Initialize();
  endState = 0;
  while (pending_.what != evNothing || !heldInput_.empty() || terminal_.hasPendingInput()) {
    RunStep();
    if (endState != 0) {
      if (Valid(endState)) break;
      endState = 0;
    }
  }
  // Idle may change views, so it runs before the final flush.
  Idle();
  DestroyPendingViews();
  UpdateScreen();
}
