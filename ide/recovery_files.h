#pragma once
// Unsaved text survives the end of the program: when the terminal goes away
// (SIGHUP), on SIGTERM, SIGINT or SIGQUIT, and on a fatal fault (SIGSEGV,
// SIGBUS, SIGABRT, SIGFPE, SIGILL), the text of every modified file editor is
// written to a recovery file, then the signal takes its usual course (the
// terminal driver's own handler first, where it had one).
//
// A recovery file sits beside its file as ".NAME.krelvane-recover"; untitled
// editors go to the current directory as ".untitled.krelvane-recover", or to
// the program's directory when the current one cannot be written (and so
// does the text of a file whose own directory cannot be written, as
// ".NAME.krelvane-recover"; it is not offered back by itself). A name
// that is taken gets a numbered suffix (".1" up to ".99"): files are made
// with O_EXCL, so a recovery never overwrites anything. The output window
// (its text is the program's output) and the clipboard are not saved.
//
// The handler uses open, write, fsync and close only; the table of editors
// it walks is the lock-free one of tv/editor/live_editors.h, and the
// directories it needs are prepared by InstallRecoveryHandlers.
#include <string>
#include <vector>

// Installs the handlers (and an alternate signal stack, so a stack overflow
// is handled too). `programDir` (with its trailing "/") is the fallback for
// untitled text, and its LISP.OUT names the output window's file.
void InstallRecoveryHandlers(const std::string& programDir);

// Gives the calling thread a stack of its own for the handlers, so that a
// stack overflow on it is handled too (once per thread; cheap afterwards).
void EnsureAlternateSignalStack();

// Writes the recovery files now, as the handler does; the number written.
// Signal-safe.
int WriteRecoveryFiles();

inline constexpr const char* kRecoverySuffix = ".krelvane-recover";
inline constexpr const char* kUntitledRecoveryBase = "untitled";

// The recovery files present for the file `path` (a full path), or, for an
// empty path, the untitled ones in `untitledDirs`; sorted, oldest name first.
std::vector<std::string> FindRecoveryFiles(const std::string& path, const std::vector<std::string>& untitledDirs = {});
