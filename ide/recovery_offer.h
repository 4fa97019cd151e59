#pragma once
// The recovery files of an earlier session that ended without saving (see
// recovery_files.h) are offered back, one message each: a file's own when an
// editor opens it, the untitled ones found in the current and the program's
// directory at start-up. Yes restores the text into the
// editor (a new untitled one for untitled text), modified, and deletes the
// recovery file; No deletes it; Cancel leaves everything as it is, so the
// next start offers it again.
class TFileEditor;

void OfferRecoveredText(TFileEditor* editor);
void OfferRecoveredUntitledText();
