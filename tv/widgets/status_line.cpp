/*
 * Shows the items of one status definition and turns their keys and clicks into commands.
 * FindItems picks the definition for context_ and leaves items_ pointing into the chain that defs_
 * owns; drawing, hit testing and key matching all walk that list. Update changes the context when
 * a cmStatusLineUpdate broadcast brings a new one. DrawLine does all the painting, with a
 * highlighted item only during a mouse press.
 */
#include "tv/widgets/status_line.h"

#include "tv/core/draw_buffer.h"
#include "tv/widgets/menu_search.h"

namespace {
// Normal, disabled, shortcut, selected, selected disabled, selected shortcut.
const TPalette kStatusPalette{apStatusNormal,   apStatusDisabled,         apStatusShortcut,
                              apStatusSelected, apStatusSelectedDisabled, apStatusSelectedShortcut};
constexpr const char* kHintSeparator = "│ ";
}  // namespace

TStatusLine::TStatusLine(const TRect& bounds, TStatusDef* defs) : TView(bounds), defs_(defs) {
  options |= ofPreProcess;
  eventMask |= evBroadcast;
  // Keeps the line at the lower edge of its owner and lets it widen with it.
  growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
  FindItems();
}

TStatusLine::TStatusLine(const TRect& bounds, TStatusDef& defs) : TStatusLine(bounds, &defs) {}

TStatusLine::~TStatusLine() = default;

const TPalette* TStatusLine::GetPalette() const { return &kStatusPalette; }

void TStatusLine::FindItems() {
  TStatusDef* def = FindStatusDef(defs_.get(), context_);
  // Without a covering definition the list is empty, and only a notice or the hint can appear.
  items_ = def ? def->items.get() : nullptr;
}

std::string TStatusLine::Hint(uint16_t context) { return hints ? hints(context) : std::string(); }

void TStatusLine::Update(uint16_t context) {
  if (context == context_) return;
  context_ = context;
  FindItems();
  DrawView();
}

void TStatusLine::Draw() { DrawLine(nullptr); }

void TStatusLine::SetNotice(std::string text) {
  if (text == notice_) return;
  notice_ = std::move(text);
  DrawView();
}

void TStatusLine::DrawLine(const TStatusItem* selected) {
  TDrawBuffer b;
  const uint16_t normal = GetColor(0x0301);
  b.moveChar(0, U' ', static_cast<uint8_t>(normal), size.x);
  // A notice replaces the picture only; items_ stays as it is, so key matching goes on.
  if (!notice_.empty()) {
    b.moveCStr(1, notice_, normal, size.x - 1);
    WriteLine(0, 0, size.x, 1, b);
    return;
  }
  int x = 0;
  for (const TStatusItem* item = items_; item; item = item->next.get()) {
    if (item->text.empty()) continue;
    int width = CStrLen(item->text);
    if (x + width < size.x) {
      bool enabled = CommandEnabled(item->command);
      uint16_t color = item == selected ? GetColor(enabled ? 0x0604 : 0x0505)
                                        : (enabled ? normal : GetColor(0x0202));
      b.moveChar(x, U' ', static_cast<uint8_t>(color), 1);
      b.moveCStr(x + 1, item->text, color);
      b.moveChar(x + width + 1, U' ', static_cast<uint8_t>(color), 1);
    }
    // Advances even past an item that was not drawn, in step with ItemAt. A text 7 cells wide
    // takes 9, with one blank on each side.
    x += width + 2;
  }
  // The hint needs at least three free cells: on a line of 80, x may be 77 at most.
  if (x < size.x - 2) {
    std::string hint = Hint(context_);
    if (!hint.empty()) {
      x += b.moveStr(x, kHintSeparator, static_cast<uint8_t>(normal));
      b.moveStr(x, hint, static_cast<uint8_t>(normal), size.x - x);
    }
  }
  WriteLine(0, 0, size.x, 1, b);
}

TStatusItem* TStatusLine::ItemAt(TPoint local) const {
  if (local.y != 0) return nullptr;
  int x = 0;
  for (TStatusItem* item = items_; item; item = item->next.get()) {
    if (item->text.empty()) continue;
    int next = x + CStrLen(item->text) + 2;
    if (local.x >= x && local.x < next) return item;
    x = next;
  }
  return nullptr;
}

void TStatusLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.what) {
    case evMouseDown: {
      TStatusItem* shown = nullptr;
      TStatusItem* under = nullptr;
      do {
        under = ItemAt(MakeLocal(event.mouse.where));
        // Redraws only when the pointer reaches another item or leaves them all.
        if (under != shown) {
          shown = under;
          DrawLine(shown);
        }
      } while (MouseEvent(event, evMouseMove));
      // Looks again at the release position, since sliding off an item before letting go cancels
      // the choice.
      under = ItemAt(MakeLocal(event.mouse.where));
      if (under && CommandEnabled(under->command)) {
        TEvent chosen;
        chosen.what = evCommand;
        chosen.message.command = under->command;
        // The command is queued as a new event, while the mouse event is used up here.
        PutEvent(chosen);
      }
      ClearEvent(event);
      DrawLine(nullptr);
      break;
    }
    case evKeyDown:
      for (const TStatusItem* item = items_; item; item = item->next.get()) {
        // Items without a key are passed over, so they cannot match an event that carries kbNoKey.
        if (item->keyCode != kbNoKey && item->keyCode == event.keyDown.keyCode &&
            CommandEnabled(item->command)) {
          // Rewritten and not cleared, so the caller goes on with the command in place of the key.
          event.what = evCommand;
          event.message.command = item->command;
          event.message.infoPtr = nullptr;
          return;
        }
      }
      break;
    case evBroadcast:
      // Enabled and disabled items differ in colour, so a change in the command set needs a
      // redraw.
      if (event.message.command == cmCommandSetChanged) DrawView();
      else if (event.message.command == cmStatusLineUpdate)
        Update(static_cast<uint16_t>(event.message.infoLong));
      break;
    default:
      break;
  }
}
