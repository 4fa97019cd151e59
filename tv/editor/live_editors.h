#pragma once
// Every file editor that exists, for code that must reach the editors' text
// when ordinary control flow is gone: a handler of a fatal signal saving the
// unsaved text. The table is a fixed array of atomic slots, so it can be read
// at any instant (from a signal handler too) without locks or allocation; a
// file editor takes a slot when it is made and frees it, first thing, when it
// is destroyed. Editors beyond kLiveEditorSlots are not listed.
#include <atomic>
#include <cstddef>

class TFileEditor;

namespace tv {

inline constexpr std::size_t kLiveEditorSlots = 512;

void RegisterLiveEditor(TFileEditor* editor);
void UnregisterLiveEditor(TFileEditor* editor);
// Slot i's editor, or nullptr.
TFileEditor* LiveEditorAt(std::size_t i);

}  // namespace tv
