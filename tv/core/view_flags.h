#pragma once

#include <cstdint>

// State flags (`TView::state`), changed through SetState.
constexpr uint16_t sfVisible = 0x0001;  // shown when its owner is shown
constexpr uint16_t sfCursorVis = 0x0002;  // the text cursor shows at `cursor` while focused
constexpr uint16_t sfCursorIns = 0x0004;  // block cursor
constexpr uint16_t sfShadow = 0x0008;  // casts a shadow two columns right and one row down
constexpr uint16_t sfActive = 0x0010;  // part of the active window (or the active window itself)
constexpr uint16_t sfSelected = 0x0020;  // the current view of its owner
constexpr uint16_t sfFocused = 0x0040;  // selected, and every owner up to the application is too
constexpr uint16_t sfDragging = 0x0080;  // being moved or resized
constexpr uint16_t sfDisabled = 0x0100;  // takes no input
constexpr uint16_t sfModal = 0x0200;  // runs its own event loop (Execute)
constexpr uint16_t sfDefault = 0x0400;
constexpr uint16_t sfExposed = 0x0800;  // carried by the application only; ask Exposed() instead

// Option flags (`TView::options`).
constexpr uint16_t ofSelectable = 0x0001;  // may become the current view
constexpr uint16_t ofTopSelect = 0x0002;  // comes to the front when selected (windows)
constexpr uint16_t ofFirstClick = 0x0004;  // the click that selects it is also handled by it
constexpr uint16_t ofFramed = 0x0008;
constexpr uint16_t ofPreProcess = 0x0010;  // sees focused events before the current view
constexpr uint16_t ofPostProcess = 0x0020;  // sees focused events after the current view
constexpr uint16_t ofBuffered = 0x0040;  // accepted for compatibility; drawing is direct
constexpr uint16_t ofTileable = 0x0080;  // arranged by cmTile and cmCascade
constexpr uint16_t ofCenterX = 0x0100;  // centred horizontally when inserted
constexpr uint16_t ofCenterY = 0x0200;  // centred vertically when inserted
constexpr uint16_t ofCentered = ofCenterX | ofCenterY;
constexpr uint16_t ofValidate = 0x0400;

// Grow modes (`TView::growMode`): which edges follow the owner's bottom-right
// corner when the owner changes size. gfGrowRel scales instead.
constexpr uint8_t gfGrowLoX = 0x01;
constexpr uint8_t gfGrowLoY = 0x02;
constexpr uint8_t gfGrowHiX = 0x04;
constexpr uint8_t gfGrowHiY = 0x08;
constexpr uint8_t gfGrowAll = 0x0F;
constexpr uint8_t gfGrowRel = 0x10;

// Drag modes (`TView::dragMode`) and the mode argument of DragView.
constexpr uint8_t dmDragMove = 0x01;
constexpr uint8_t dmDragGrow = 0x02;
constexpr uint8_t dmLimitLoX = 0x10;  // the left edge stays inside the limits
constexpr uint8_t dmLimitLoY = 0x20;  // the top edge stays inside the limits
constexpr uint8_t dmLimitHiX = 0x40;
constexpr uint8_t dmLimitHiY = 0x80;
constexpr uint8_t dmLimitAll = 0xF0;
