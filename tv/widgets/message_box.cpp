/*
 * Builds a dialog from a text and option bits, runs it modally and returns its result. MessageBox
 * works out a centred rectangle and leaves the rest to MessageBoxRect; the overloads with
 * parameters first expand the format through FormatMessage. The dialog lives only for the duration
 * of one call.
 */
#include "tv/widgets/message_box.h"

#include <algorithm>
#include <vector>

#include "tv/core/program.h"
#include "tv/widgets/button.h"
#include "tv/widgets/dialog.h"
#include "tv/widgets/static_text.h"
#include "tv/widgets/text_layout.h"

namespace {
constexpr int kBoxWidth = 40;
constexpr int kBoxHeight = 9;
constexpr int kButtonWidth = 10;
constexpr int kButtonGap = 2;
// Rows of the box that are not text: frame, margins and the buttons.
constexpr int kRowsAroundText = 5;

const char* TitleFor(uint16_t options) {
  // The low two bits hold the kind, so the button flags above them do not disturb the title.
  switch (options & 0x0003) {
    case mfError: return "Error";
    case mfInformation: return "Information";
    case mfConfirmation: return "Confirm";
    default: return "Warning";
  }
}

struct ButtonChoice {
  uint16_t flag;
  const char* title;
  uint16_t command;
};
// The order here is the order on screen, and the first entry chosen becomes the default button.
constexpr ButtonChoice kButtons[] = {
    {mfYesButton, "~Y~es", cmYes},
    {mfNoButton, "~N~o", cmNo},
    {mfOKButton, "O~K~", cmOK},
    {mfCancelButton, "Cancel", cmCancel},
};

TGroup* HostGroup() {
  if (Desktop) return Desktop;
  return Application;
}
}  // namespace

std::string FormatMessage(std::string_view format, std::initializer_list<std::string_view> params) {
  std::string out;
  auto next = params.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    // A '%' before any other character, or at the end, is copied as it is: "100% of %s" with "x"
    // gives "100% of x". Parameters go straight to the output and are not scanned again.
    if (format[i] == '%' && i + 1 < format.size()) {
      if (format[i + 1] == 's') {
        if (next != params.end()) out += *next++;
        ++i;
        continue;
      }
      if (format[i + 1] == '%') {
        out += '%';
        ++i;
        continue;
      }
    }
    out += format[i];
  }
  return out;
}

uint16_t MessageBoxRect(const TRect& bounds, std::string_view text, uint16_t options) {
  TGroup* host = HostGroup();
  // With neither a desktop nor an application to run in, the answer is cmCancel.
  if (!host) return cmCancel;
  auto* dialog = new TDialog(bounds, TitleFor(options));
  const TPoint size = dialog->size;
  dialog->Insert(new TStaticText(TRect(3, 2, size.x - 2, size.y - 3), std::string(text)));

  std::vector<const ButtonChoice*> chosen;
  for (const ButtonChoice& button : kButtons)
    if (options & button.flag) chosen.push_back(&button);
  const int count = static_cast<int>(chosen.size());
  // Yes, No and Cancel take 3 * 10 + 2 * 2 = 34 columns, so in a box of 40 they start at 3, 15 and
  // 27.
  const int total = count * kButtonWidth + std::max(0, count - 1) * kButtonGap;
  int x = std::max(1, (size.x - total) / 2);
  for (int i = 0; i < count; ++i) {
    uint16_t flags = i == 0 ? bfDefault : bfNormal;
    dialog->Insert(new TButton(TRect(x, size.y - 3, x + kButtonWidth, size.y - 1), chosen[i]->title,
                               chosen[i]->command, flags));
    x += kButtonWidth + kButtonGap;
  }
  dialog->SelectNext(false);
  // Must come before ExecView, whose loop would otherwise take earlier keys as the answer.
  if (Application) Application->DropInputBeforeShown();
  uint16_t result = host->ExecView(dialog);
  delete dialog;
  return result;
}

uint16_t MessageBox(std::string_view text, uint16_t options) {
  int height = kBoxHeight;
  // The text view runs from column 3 to size.x - 2, which leaves 40 - 5 = 35 columns for wrapping.
  int lines = static_cast<int>(LayoutText(text, kBoxWidth - 5).size());
  height = std::max(height, lines + kRowsAroundText);
  // On a desktop of 23 rows, 6 lines give 11 rows and 30 lines give 23, not 35; the height never
  // drops below 9.
  if (Desktop) height = std::min(height, std::max(kBoxHeight, Desktop->size.y));
  TRect r(0, 0, kBoxWidth, height);
  if (TGroup* host = HostGroup()) r.move((host->size.x - kBoxWidth) / 2, (host->size.y - height) / 2);
  return MessageBoxRect(r, text, options);
}

uint16_t MessageBox(std::string_view format, std::initializer_list<std::string_view> params, uint16_t options) {
  return MessageBox(FormatMessage(format, params), options);
}

uint16_t MessageBoxRect(const TRect& bounds, std::string_view format,
                        std::initializer_list<std::string_view> params, uint16_t options) {
  return MessageBoxRect(bounds, FormatMessage(format, params), options);
}
