// Where the top-level forms of a text lie, as the Run command reads them:
// each form the Run command would evaluate, from its first character to just
// after its last. Comments, empty lists and characters that start no form
// are not forms (they evaluate and print nothing).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace krelvane {

class Interpreter;

struct FormPlace {
  std::size_t from = 0;
  std::size_t to = 0;
  // Where the next form begins; where this one ends when none follows.
  std::size_t next = 0;
  // The reader stopped inside this form with an error: [from, to) is the
  // rest of the text, which the Run command stops reading at the same place.
  bool readerError = false;
};

// The form of `text` that holds `cursor` (from <= cursor < to), or the first
// one after it; nothing when no form begins at or after the cursor. The text
// is read by the reader itself, in an interpreter of its own, so the places
// agree with every rule of the reader (strings, comments, quote marks, nested
// lists, and the character it throws away after an atom).
std::optional<FormPlace> FormAtOrAfter(std::string_view text, std::size_t cursor);

// Where the form just read ends: after a list the reader stands on its
// closing parenthesis, which it has marked consumed with a blank; after an
// atom, on the character that ended it.
std::int64_t EndOfFormRead(const Interpreter& interp);

}  // namespace krelvane
