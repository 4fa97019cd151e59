// The runner's output sink: the bytes the output window would receive, written
// to standard output unchanged. Text is passed on at every line end, so a long
// run shows its lines as they come.
#pragma once

#include <string>
#include <string_view>

#include "interp/output_sink.h"

namespace krelvane::runner {

class StdoutSink : public OutputSink {
 public:
  ~StdoutSink() override;
  void PrintString(std::string_view s) override;
  // Writes what is pending. False once any write to standard output has failed.
  bool Flush();
  bool Failed() const { return failed_; }

 private:
  std::string pending_;
  bool failed_ = false;
};

}  // namespace krelvane::runner
