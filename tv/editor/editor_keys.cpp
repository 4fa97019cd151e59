/*
 * Turns key codes into editor commands by searching constant tables. A key goes to
 * EditorKeyCommand first, which gives a command, a prefix or neither. The caller must remember the
 * prefix and pass it with the next key to EditorPrefixCommand, as nothing is kept here between the
 * calls. Command 0 means no binding, so no table entry may use it.
 */
#include "tv/editor/editor_keys.h"

#include "tv/core/commands.h"
#include "tv/driver/keys.h"
#include "tv/editor/editor_commands.h"

namespace {

struct KeyBinding {
  std::uint16_t keyCode;
  std::uint16_t command;
};

// The first match wins, so a key code listed twice would only reach its first entry. kbCtrlK and
// kbCtrlQ are tested before this table and would have no effect in it.
constexpr KeyBinding kPlainKeys[] = {
    {kbLeft, cmCharLeft},
    {kbRight, cmCharRight},
    {kbCtrlLeft, cmWordLeft},
    {kbCtrlRight, cmWordRight},
    {kbHome, cmLineStart},
    {kbEnd, cmLineEnd},
    {kbUp, cmLineUp},
    {kbDown, cmLineDown},
    {kbPgUp, cmPageUp},
    {kbPgDn, cmPageDown},
    {kbCtrlPgUp, cmTextStart},
    {kbCtrlPgDn, cmTextEnd},
    {kbCtrlHome, cmTextStart},
    {kbCtrlEnd, cmTextEnd},
    {kbIns, cmInsMode},
    {kbDel, cmDelChar},
    {kbBack, cmBackSpace},
    {kbCtrlH, cmBackSpace},
    {kbCtrlBack, cmDelWordLeft},
    {kbEnter, cmNewLine},
    {kbCtrlM, cmNewLine},
    {kbTab, cmTabKey},
    {kbCtrlI, cmTabKey},
    // Today's conventions.
    {kbCtrlA, cmSelectAll},
    {kbCtrlC, cmCopy},
    {kbCtrlX, cmCut},
    {kbCtrlV, cmPaste},
    {kbCtrlZ, cmUndo},
    {kbCtrlR, cmRedo},
    {kbAltShiftBack, cmRedo},
    // Classic Ctrl letters that do not clash with them.
    {kbCtrlY, cmDelLine},
    {kbCtrlG, cmDelChar},
    {kbCtrlT, cmDelWord},
    {kbCtrlL, cmSearchAgain},
    {kbCtrlO, cmIndentMode},
    {kbCtrlU, cmUndo},
};

struct LetterBinding {
  char letter;
  std::uint16_t command;
};

// Letters must be capitals, as PrefixLetter returns them.
constexpr LetterBinding kCtrlKKeys[] = {
    {'B', cmStartSelect}, {'K', cmEndSelect},   {'C', cmCopyBlock},
    {'V', cmMoveBlock},   {'Y', cmDeleteBlock}, {'H', cmHideSelect},
};

constexpr LetterBinding kCtrlQKeys[] = {
    {'F', cmFind},      {'A', cmReplace}, {'S', cmLineStart}, {'D', cmLineEnd},
    {'R', cmTextStart}, {'C', cmTextEnd}, {'Y', cmDelEnd},
};

// The letter a key stands for after a prefix: 'a'/'A' or Ctrl+A give 'A'.
char PrefixLetter(std::uint16_t keyCode, char32_t charCode) {
  // Relies on the Ctrl letter codes being consecutive: kbCtrlA + 2 gives 'C'. The key code is
  // tested first, so a Ctrl letter needs no usable charCode.
  if (keyCode >= kbCtrlA && keyCode <= kbCtrlZ) return static_cast<char>('A' + keyCode - kbCtrlA);
  if (charCode >= U'a' && charCode <= U'z') return static_cast<char>('A' + (charCode - U'a'));
  if (charCode >= U'A' && charCode <= U'Z') return static_cast<char>(charCode);
  return 0;
}

}  // namespace

EditorKey EditorKeyCommand(std::uint16_t keyCode) {
  if (keyCode == kbCtrlK) return {0, KeyPrefix::CtrlK};
  if (keyCode == kbCtrlQ) return {0, KeyPrefix::CtrlQ};
  for (const KeyBinding& binding : kPlainKeys)
    if (binding.keyCode == keyCode) return {binding.command, KeyPrefix::None};
  return {};
}

std::uint16_t EditorPrefixCommand(KeyPrefix prefix, std::uint16_t keyCode, char32_t charCode) {
  char letter = PrefixLetter(keyCode, charCode);
  // Digits, arrows and other keys that are not letters end here.
  if (letter == 0) return 0;
  if (prefix == KeyPrefix::CtrlK) {
    for (const LetterBinding& binding : kCtrlKKeys)
      if (binding.letter == letter) return binding.command;
  } else if (prefix == KeyPrefix::CtrlQ) {
    for (const LetterBinding& binding : kCtrlQKeys)
      if (binding.letter == letter) return binding.command;
  }
  return 0;
}
