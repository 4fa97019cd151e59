// The interpreter's tests read, evaluate and print a text the way the Run
// command does (RunSelection): each form's value on a line ended by CR LF, a
// Sweep after every form, the first error ending the run. Without a message
// file the error line is shortened to "Error n".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "interp/interpreter.h"
#include "interp/output_sink.h"
#include "run/run_selection.h"

namespace krelvane::lisp_test {

// The tests' runs get a native stack of this size rather than the Run
// command's default (up to 1 GB), so that an endless recursion reaches its
// error 19 after as much memory as a test should take.
inline constexpr std::size_t kTestStackBytes = std::size_t{256} << 20;

inline std::string RunText(Interpreter& interp, std::string_view text) {
  StringSink sink;
  RunOutcome outcome;
  // RunSelection runs on the stack it is given when already on a large one.
  Interpreter::RunDeep([&] { outcome = RunSelection(interp, text, sink, /*errorList=*/{}); }, kTestStackBytes);
  // With no message file the message is one space: "Error n:  " and CR LF.
  constexpr std::string_view kNoMessage = ":  \r\n";
  std::string& out = sink.text;
  if (outcome.errorReported && out.size() >= kNoMessage.size() &&
      out.compare(out.size() - kNoMessage.size(), kNoMessage.size(), kNoMessage) == 0) {
    out.replace(out.size() - kNoMessage.size(), kNoMessage.size(), "\r\n");
  }
  return out;
}

// Lines of output joined by "|" instead of CR LF, for compact expectations.
inline std::string RunLines(Interpreter& interp, std::string_view text) {
  std::string out = RunText(interp, text), joined;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out.compare(i, 2, "\r\n") == 0) {
      joined += '|';
      ++i;
    } else {
      joined += out[i];
    }
  }
  if (!joined.empty() && joined.back() == '|') joined.pop_back();
  return joined;
}

}  // namespace krelvane::lisp_test
