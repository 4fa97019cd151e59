/*
 * Sets the signal's disposition for the whole process, all threads included.
 */
#include "run/file_size_signal.h"

#include <csignal>

namespace krelvane {

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace krelvane
