#pragma once
// The recovery files of an earlier session that ended without saving (see
// recovery_files.h) are offered back, one message each: a file's own when an
// editor opens it, the untitled ones at start-up. They are looked for in every
// location where they may have had to go, and a file's are the ones whose
// header names it (a file without a header, from an older version, counts
// only beside its file). One whose header does not check out is offered with
// a warning that it may be incomplete. Yes restores the text into the editor
// (a new untitled one for untitled text), modified, and the recovery file
// stays the editor's until it is saved or its text is given up; No deletes
// it; Cancel leaves everything as it is, so the next start offers it again.
class TFileEditor;

void OfferRecoveredText(TFileEditor* editor);
void OfferRecoveredUntitledText();
