/*
 * Locates forms by reading the text from its beginning, evaluating nothing. ReadPlaces drives the
 * reader and hands each place to a callback, which returns false to stop early; a reader error is
 * reported once and ends the loop. FormAtOrAfter keeps the first form ending past the cursor, then
 * reads one more to learn where the next begins.
 */
#include "run/top_level_forms.h"

#include <algorithm>

#include "interp/interpreter.h"

namespace krelvane {

std::int64_t EndOfFormRead(const Interpreter& interp) {
  const std::string_view text = interp.Source().Text();
  const std::int64_t length = static_cast<std::int64_t>(text.size());
  std::int64_t end = std::clamp<std::int64_t>(interp.Source().Position(), 0, length);
  // The text still holds ")" while the reader shows a blank: that mismatch marks the parenthesis
  // as the list's own. In "(A) B" position 2 becomes end 3.
  if (end < length && text[static_cast<std::size_t>(end)] == ')' && interp.Source().Current() == ' ') ++end;
  return end;
}

namespace {

// The Run command's loop without the evaluation: read, skip what is no form,
// and hand each form's place to `found` until it says it has seen enough.
template <typename Found>
void ReadPlaces(Interpreter& interp, std::string_view text, Found found) {
  interp.Source().SetText(text);
  interp.Source().SkipBlanks();
  const auto length = static_cast<std::int64_t>(text.size());
  for (;;) {
    interp.CurrentForm() = NilValue;
    const std::int64_t start = std::clamp<std::int64_t>(interp.Source().Position(), 0, length);
    if (!interp.ReadForm(interp.CurrentForm())) {
      const auto after = static_cast<std::size_t>(std::clamp<std::int64_t>(interp.Source().Position(), 0, length));
      found(FormPlace{static_cast<std::size_t>(start), text.size(), std::max(after, static_cast<std::size_t>(start)), true});
      break;
    }
    bool more = true;
    if (interp.CurrentForm().kind == ValueKind::Nil) {
      if (interp.Source().Current() == ' ') interp.Source().SkipBlanks();
    } else {
      const std::int64_t end = std::max(EndOfFormRead(interp), start);
      // Trailing blanks must go before the AtEnd test, or they would be read as another form.
      interp.Source().SkipBlanks();
      more = found(FormPlace{static_cast<std::size_t>(start), static_cast<std::size_t>(end), 0, false});
    }
    interp.Sweep();
    interp.CurrentForm() = NilValue;
    if (!more || interp.Source().AtEnd()) break;
  }
}

}  // namespace

std::optional<FormPlace> FormAtOrAfter(std::string_view text, std::size_t cursor) {
  std::optional<FormPlace> chosen;
  bool nextFound = false;
  Interpreter::RunDeep([&] {
    Interpreter reader;
    ReadPlaces(reader, text, [&](const FormPlace& place) {
      if (chosen) {
        chosen->next = place.from;
        nextFound = true;
        return false;
      }
      // The end is exclusive: in "(A) (B)" cursor 3 passes over [0,3) and picks [4,7). A form with
      // a reader error is taken wherever the cursor is, as nothing can be read after it.
      if (place.readerError || cursor < place.to) {
        chosen = place;
        return !place.readerError;
      }
      return true;
    });
  });
  if (chosen && !chosen->readerError && !nextFound) chosen->next = chosen->to;
  return chosen;
}

}  // namespace krelvane
