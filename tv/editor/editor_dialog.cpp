/*
 * Gives EditorDialog a callable default, so editors need no null check.
 */
#include "tv/editor/editor_dialog.h"

#include "tv/core/commands.h"

std::uint16_t DefEditorDialog(int, void*) { return cmCancel; }

TEditorDialog EditorDialog = DefEditorDialog;
