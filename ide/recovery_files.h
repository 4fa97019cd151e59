#pragma once
// Unsaved text survives the end of the program: when the terminal goes away
// (SIGHUP), on SIGTERM, SIGINT or SIGQUIT, and on a fatal fault (SIGSEGV,
// SIGBUS, SIGABRT, SIGFPE, SIGILL), the text of every modified file editor is
// written to a recovery file, then the signal takes its usual course (the
// terminal driver's own handler first, where it had one). While the program
// runs, the autosave (ide/autosave.h) keeps the same files up to date.
//
// A recovery file (its contents: ide/recovery_record.h) is named
// ".NAME.krelvane-recover" and goes to the first of these locations that
// takes it whole: beside its file, the current directory, the program's
// directory (untitled text, as ".untitled.krelvane-recover": the last two).
// A write that fails at any point, not only at creation, moves on to the next
// location. A name that is taken gets a numbered suffix (".1" up to ".99"):
// new files are made with O_EXCL, so a recovery never overwrites anything.
// An editor that already has a recovery file gets a new copy written under a
// temporary name beside it and renamed over it, so a write cut short leaves
// the previous copy. The output window (its text is the program's output)
// and the clipboard are not saved.
//
// The handler uses open, write, fsync, rename, unlink and close only; the
// table of editors it walks is the lock-free one of tv/editor/live_editors.h,
// and the directories it needs are prepared by InstallRecoveryHandlers.
#include <string>
#include <utility>
#include <vector>

#include "ide/recovery_record.h"

class TFileEditor;

// Installs the handlers (and an alternate signal stack, so a stack overflow
// is handled too). `programDir` (with its trailing "/") is the last location,
// and its LISP.OUT names the output window's file.
void InstallRecoveryHandlers(const std::string& programDir);

// Gives the calling thread a stack of its own for the handlers, so that a
// stack overflow on it is handled too (once per thread; cheap afterwards).
void EnsureAlternateSignalStack();

// Writes the recovery files now, as the handler does; the number written.
// Signal-safe.
int WriteRecoveryFiles();

inline constexpr const char* kRecoverySuffix = ".krelvane-recover";
inline constexpr const char* kUntitledRecoveryBase = "untitled";
inline constexpr std::size_t kRecoveryPathCapacity = 4096;
// The temporary names of the copies that replace a recovery file, one for the
// handlers and one for the autosave, so that neither spoils the other's.
inline constexpr const char* kSignalTempSuffix = "~signal";
inline constexpr const char* kAutosaveTempSuffix = "~autosave";

// Writes `text`, the text of the file `forPath` (empty: untitled), as a
// recovery file: first over `current` (the recovery file it already has,
// through current + `tempSuffix`), else as a new file in the first of
// `dirs` (each ending in "/", or "" for the current directory) that takes it
// whole. On success `current` names the file written and the copy it
// replaces is removed; true. When nothing took it whole, a cut copy is kept
// only if there was no copy at all (it then becomes `current`); false.
// Signal-safe.
bool WriteRecoveryFile(const char* forPath, const RecoveryText& text, const char* const* dirs, int dirCount,
                       char (&current)[kRecoveryPathCapacity], const char* tempSuffix);

// The locations of the recovery text of `forPath`, in the order they are
// tried: its own directory (not for untitled text), the current directory,
// the program's directory; full paths ending in "/", each once.
std::vector<std::string> RecoveryDirs(const std::string& forPath);

// The files in `dirs` named as recovery files of a file called `base`
// (".BASE.krelvane-recover" and its numbered variants), whoever's they are;
// by location, then by number.
std::vector<std::string> FindRecoveryFiles(const std::string& base, const std::vector<std::string>& dirs);

// Removes a recovery file and whatever temporary copies of it are left.
void RemoveRecoveryFile(const std::string& file);

// Which recovery file each editor has (this session's, kept up to date by
// the autosave and read by the handlers). Main thread only.
std::string RecoveryFileOf(const TFileEditor* editor);
// Empty `file`: the editor has none.
void SetRecoveryFileOf(TFileEditor* editor, const std::string& file);
std::vector<std::pair<TFileEditor*, std::string>> RecoveryFilesInUse();
