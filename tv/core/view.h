#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tv/core/command_set.h"
#include "tv/core/commands.h"
#include "tv/core/draw_buffer.h"
#include "tv/core/palette.h"
#include "tv/core/view_flags.h"
#include "tv/driver/event.h"
#include "tv/driver/geometry.h"

class TGroup;

// The base of everything on the screen: a rectangle of cells inside its
// owner group, with a state, options, a help context and a palette.
//
// Coordinates: `origin` is relative to the owner's top-left corner; all
// drawing calls take coordinates relative to the view itself. Mouse events
// carry screen coordinates (MakeLocal converts).
//
// Drawing: Draw() fills the view through WriteLine/WriteBuf
// (TDrawBuffer::moveCStr builds "~X~" texts). Those write straight
// to the screen, clipped to every owner and to the visible siblings in front
// (their shadows darken what lies under them), so a view may redraw itself
// at any time with DrawView().
//
// Ownership: a group owns the views inserted into it and deletes them with
// itself. Remove gives a view back to the caller. Destroy(view) removes a
// view and deletes it once the current event has been handled (a view may
// destroy itself from its own HandleEvent).
class TView {
 public:
  explicit TView(const TRect& bounds);
  virtual ~TView();
  TView(const TView&) = delete;
  TView& operator=(const TView&) = delete;

  // Geometry.
  TRect GetBounds() const;
  TRect GetExtent() const;  // (0,0)-size
  void SetBounds(const TRect& bounds);  // no redraw, no re-layout of subviews
  // Takes new bounds (in the owner's coordinates) and redraws.
  virtual void ChangeBounds(const TRect& bounds);
  // Takes new bounds within the size limits, and redraws what changed.
  void Locate(TRect bounds);
  void MoveTo(int x, int y);
  // The smallest and largest sizes this view accepts.
  virtual void SizeLimits(TPoint& min, TPoint& max);
  // New bounds after the owner grew by `delta`, from growMode (kept within
  // the size limits; a view with no grow bits keeps its bounds).
  virtual void CalcBounds(TRect& bounds, TPoint delta);
  TPoint MakeGlobal(TPoint local) const;
  TPoint MakeLocal(TPoint global) const;
  bool MouseInView(TPoint global) const;
  bool ContainsMouse(const TEvent& event) const;

  // Drawing.
  virtual void Draw();
  // Draws the view when it can be seen, and updates the cursor.
  void DrawView();
  // Whether the view and all its owners are visible and attached to a screen.
  bool Exposed() const;
  void WriteLine(int x, int y, int width, int height, const TDrawBuffer& buffer);
  void WriteBuf(int x, int y, int width, int height, const TCell* cells);

  // Cursor, in the view's coordinates; shows only while the view is focused.
  void SetCursor(int x, int y);
  void ShowCursor();
  void NormalCursor();
  void BlockCursor();

  // Colours. GetPalette returns nullptr when the view maps nothing itself (its
  // indices then go to the owner unchanged). GetColor maps two indices at once
  // (low byte and high byte) and returns two attributes the same way.
  virtual const TPalette* GetPalette() const;
  uint8_t MapColor(uint8_t index) const;
  uint16_t GetColor(uint16_t colorPair) const;

  // Events.
  virtual void HandleEvent(TEvent& event);
  // Fetches the next event; the request goes up to the application.
  virtual void GetEvent(TEvent& event);
  // Makes `event` the next one GetEvent returns.
  virtual void PutEvent(const TEvent& event);
  // Marks an event as handled: what = evNothing, infoPtr = this view.
  void ClearEvent(TEvent& event);
  // Fetches events until one in `mask` comes; false when a mouse-up came first
  // (a key press or a paste counts as a release where the mouse was, and comes next).
  bool MouseEvent(TEvent& event, uint16_t mask);
  // Fetches events until a key press comes.
  void KeyEvent(TEvent& event);

  // State and selection.
  virtual void SetState(uint16_t flags, bool enable);
  bool GetState(uint16_t flags) const { return (state & flags) == flags; }
  void Show();
  void Hide();
  // Makes this view the current view of its owner (and brings it to the front
  // when it has ofTopSelect).
  void Select();
  // Selects this view and its owners up to the application; false when the
  // view that has the focus refuses to give it up (Valid(cmReleasedFocus)).
  bool Focus();
  void MakeFirst();  // to the front of its owner
  void PutInFrontOf(TView* target);  // nullptr: to the back
  // The next and previous views of the owner in insertion order (no wrap).
  TView* NextView() const;
  TView* PrevView() const;
  // The innermost modal view (the one whose event loop runs).
  TView* TopView();

  // Modal execution; see TGroup.
  virtual uint16_t Execute();
  virtual void EndModal(uint16_t command);

  // Whether the view agrees to `command` (cmValid after creation, cmQuit,
  // cmClose, cmReleasedFocus...).
  virtual bool Valid(uint16_t command);
  virtual uint16_t GetHelpCtx();

  // Data transfer for dialogs: a record of DataSize() bytes.
  virtual size_t DataSize();
  virtual void GetData(void* record);
  virtual void SetData(const void* record);

  // Drags or sizes the view with the mouse (when `event` is a mouse-down) or
  // the arrow keys (otherwise: arrows move, Shift+arrows size, Enter keeps,
  // Esc puts the view back). `limits` is in the owner's coordinates.
  void DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);

  // The command set shared by all views.
  static bool CommandEnabled(uint16_t command);
  static void EnableCommand(uint16_t command);
  static void DisableCommand(uint16_t command);
  static void EnableCommands(const TCommandSet& commands);
  static void DisableCommands(const TCommandSet& commands);
  static void GetCommands(TCommandSet& commands);
  static void SetCommands(const TCommandSet& commands);
  // Set when the command set changes; the application's Idle broadcasts
  // cmCommandSetChanged and clears it.
  static bool commandSetChanged;

  TGroup* owner = nullptr;
  TPoint origin;
  TPoint size;
  TPoint cursor;
  uint8_t growMode = 0;
  uint8_t dragMode = dmLimitLoY;
  uint16_t helpCtx = hcNoContext;
  uint16_t state = sfVisible;
  uint16_t options = 0;
  uint16_t eventMask = evMouseDown | evKeyDown | evCommand;

 private:
  void WriteCells(int x, int y, const TCell* cells, int count);
};

// Sends an event of class `what` with `command` and `info` to `receiver` and
// returns the infoPtr of the handled event (normally the view that handled it),
// or nullptr when nobody handled it or there is no receiver.
void* Message(TView* receiver, uint16_t what, uint16_t command, void* info);
// As Message, with a number in infoLong.
void* MessageLong(TView* receiver, uint16_t what, uint16_t command, long info);

// Removes `view` from its owner and deletes it at the next turn of the event
// loop (at once when no application runs). Null is ignored.
void Destroy(TView* view);
