// A write past the file-size limit (ulimit -f) would kill the process with
// SIGXFSZ, before anything could be reported or saved elsewhere. Ignored, the
// write fails with EFBIG instead, and is handled like a full disk.
#pragma once

namespace krelvane {

// Called once, at program start. (The environment's shell escape starts its
// programs with the signal at its default again.)
void IgnoreFileSizeSignal();

}  // namespace krelvane
