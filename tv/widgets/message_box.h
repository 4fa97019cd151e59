#pragma once
// Message boxes: a small dialog with a title chosen by the box's kind, a
// text and a row of buttons, run modally on the desktop.  The result is the
// command of the button that closed it (cmYes, cmNo, cmOK, cmCancel); Esc
// and the close icon give cmCancel.  The first button is the default.
// Only input that comes after the box is shown answers it: keys typed ahead
// are dropped, and a paste presses none of its buttons.
//
// MessageBox centres a box 40 columns wide on the desktop, 9 rows tall or
// taller when the text needs more than four lines; MessageBoxRect uses the
// given bounds (desktop coordinates) and cuts text that does not fit.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "tv/driver/geometry.h"

enum : uint16_t {
  mfWarning = 0x0000,
  mfError = 0x0001,
  mfInformation = 0x0002,
  mfConfirmation = 0x0003,

  mfYesButton = 0x0100,
  mfNoButton = 0x0200,
  mfOKButton = 0x0400,
  mfCancelButton = 0x0800,

  mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton,
  mfOKCancel = mfOKButton | mfCancelButton,
};

uint16_t MessageBox(std::string_view text, uint16_t options);
uint16_t MessageBoxRect(const TRect& bounds, std::string_view text, uint16_t options);

// With parameters: each "%s" in `format` is replaced by the next parameter,
// taken literally (a '%' inside a parameter is just a character); "%%" is
// one '%'.  Missing parameters leave nothing; extra ones are ignored.
uint16_t MessageBox(std::string_view format, std::initializer_list<std::string_view> params, uint16_t options);
uint16_t MessageBoxRect(const TRect& bounds, std::string_view format,
                        std::initializer_list<std::string_view> params, uint16_t options);
std::string FormatMessage(std::string_view format, std::initializer_list<std::string_view> params);
