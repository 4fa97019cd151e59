#pragma once

#include <cstdint>

#include "tv/driver/geometry.h"
#include "tv/driver/keys.h"

// Event classes (`TEvent::what`). Masks group them: positional events go to
// the view under the mouse, focused events along the focus chain, broadcasts
// to every subview.
constexpr uint16_t evNothing = 0x0000;
constexpr uint16_t evMouseDown = 0x0001;
constexpr uint16_t evMouseUp = 0x0002;
constexpr uint16_t evMouseMove = 0x0004;
constexpr uint16_t evMouseAuto = 0x0008;
constexpr uint16_t evKeyDown = 0x0010;
// A turn of the mouse wheel: goes to the view under the mouse like a click,
// but selects nothing; `mouse.wheel` says which way.
constexpr uint16_t evMouseWheel = 0x0020;
constexpr uint16_t evCommand = 0x0100;
constexpr uint16_t evBroadcast = 0x0200;

constexpr uint16_t evMouse = 0x000F;
constexpr uint16_t evKeyboard = 0x0010;
constexpr uint16_t evMessage = 0xFF00;
constexpr uint16_t positionalEvents = evMouse | evMouseWheel;
constexpr uint16_t focusedEvents = evKeyboard | evCommand;

// Mouse buttons (`mouse.buttons`) and event flags (`mouse.eventFlags`).
constexpr uint8_t mbLeftButton = 0x01;
constexpr uint8_t mbRightButton = 0x02;
constexpr uint8_t mbMiddleButton = 0x04;
constexpr uint16_t meMouseMoved = 0x0001;
constexpr uint16_t meDoubleClick = 0x0002;
// Wheel directions (`mouse.wheel` of an evMouseWheel).
constexpr uint8_t mwUp = 1;
constexpr uint8_t mwDown = 2;

// One input or message event. The three parts are separate fields (not a
// union), so reading the part that does not match `what` is harmless; only
// the part named by `what` is meaningful.
struct TEvent {
  struct KeyDown {
    uint16_t keyCode = kbNoKey;
    char32_t charCode = 0;         // the typed character, 0 for special keys
    uint16_t controlKeyState = 0;  // kbShift, kbCtrlShift, kbAltShift bits
    // Typed in from a paste that no view took whole: such a key is text for
    // whatever takes text, and never presses a button or picks an item.
    bool pasted = false;
  };
  struct Mouse {
    TPoint where;                  // screen coordinates of the pointer
    uint8_t buttons = 0;           // buttons held (after a release: none)
    uint16_t eventFlags = 0;       // meDoubleClick on the second press of a double click
    uint16_t controlKeyState = 0;
    uint8_t wheel = 0;             // mwUp or mwDown for evMouseWheel, else 0
    bool doubleClick() const { return (eventFlags & meDoubleClick) != 0; }
  };
  struct Message {
    uint16_t command = 0;
    void* infoPtr = nullptr;
    long infoLong = 0;             // for messages that carry a number instead of a pointer
  };

  uint16_t what = evNothing;
  KeyDown keyDown;
  Mouse mouse;
  Message message;
};
