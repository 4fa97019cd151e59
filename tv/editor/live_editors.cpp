/*
 * Claims and frees table slots with one atomic compare-and-exchange each, so two threads can never
 * take the same slot.
 */
#include "tv/editor/live_editors.h"

namespace tv {

namespace {
std::atomic<TFileEditor*> slots[kLiveEditorSlots];
}  // namespace

void RegisterLiveEditor(TFileEditor* editor) {
  for (auto& slot : slots) {
    TFileEditor* expected = nullptr;
    if (slot.compare_exchange_strong(expected, editor)) return;
  }
}

void UnregisterLiveEditor(TFileEditor* editor) {
  for (auto& slot : slots) {
    TFileEditor* expected = editor;
    // Clears at most one slot; an editor that never got one changes nothing.
    if (slot.compare_exchange_strong(expected, nullptr)) return;
  }
}

TFileEditor* LiveEditorAt(std::size_t i) { return i < kLiveEditorSlots ? slots[i].load() : nullptr; }

}  // namespace tv
