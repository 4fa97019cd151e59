#pragma once

#include <cstdint>

// How keys become editor commands.
//
// Plain keys: arrows, Ctrl+Left/Right by words, Home/End, PgUp/PgDn,
// Ctrl+PgUp/PgDn and Ctrl+Home/End to the text's start and end, Ins, Del,
// Backspace, Ctrl+Backspace, Enter, Tab. Ctrl letters: the conventions of
// today's editors first (Ctrl+A select all, Ctrl+C copy, Ctrl+X cut, Ctrl+V
// paste, Ctrl+Z undo, Ctrl+R redo), then the classic ones whose letters are
// still free (Ctrl+Y delete line, Ctrl+G delete character, Ctrl+T delete
// word, Ctrl+L search again, Ctrl+O autoindent on/off, Ctrl+U undo).
// Ctrl+K and Ctrl+Q start two-key commands: Ctrl+K B/K/C/V/Y/H mark the block
// start and end, copy and move the block to the cursor, delete and hide it;
// Ctrl+Q F/A find and replace, Ctrl+Q S/D/R/C go to the line's start and end
// and the text's start and end, Ctrl+Q Y deletes to the end of the line.
//
// Keys the menus and status line bind (F-keys, Alt+Backspace, Shift+Del,
// Ctrl+Ins, Shift+Ins, Ctrl+Del) are left alone: they reach an editor as the
// menu's commands.

enum class KeyPrefix : std::uint8_t { None, CtrlK, CtrlQ };

struct EditorKey {
  std::uint16_t command = 0;           // 0: the key is not an editor command
  KeyPrefix prefix = KeyPrefix::None;  // the key starts a two-key command
};

// The command of a key pressed with no prefix pending.
EditorKey EditorKeyCommand(std::uint16_t keyCode);
// The command of the key that follows a prefix (letters in either case, with
// or without Ctrl); 0 when the pair means nothing.
std::uint16_t EditorPrefixCommand(KeyPrefix prefix, std::uint16_t keyCode, char32_t charCode);
