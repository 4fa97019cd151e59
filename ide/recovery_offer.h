#pragma once
// At start-up, the recovery files of an earlier session that ended without
// saving (see recovery_files.h) are offered back, one message each: for
// every file editor on the desktop its own, and the untitled ones found in
// the current and the program's directory. Yes restores the text into the
// editor (a new untitled one for untitled text), modified, and deletes the
// recovery file; No deletes it; Cancel leaves everything as it is, so the
// next start offers it again.
void OfferRecoveredText();
