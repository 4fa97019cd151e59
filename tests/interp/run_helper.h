// A small read-evaluate-print loop over a text, for the interpreter's tests:
// each form's value (or "Error n") on a line ended by CR LF, a Sweep after
// every form, the first error ending the run.
#pragma once

#include <string>
#include <string_view>

#include "interp/interpreter.h"
#include "interp/output_sink.h"
#include "interp/printer.h"

namespace krelvane::lisp_test {

inline std::string RunText(Interpreter& interp, std::string_view text) {
  StringSink sink;
  interp.outputSink = &sink;
  interp.source.SetText(text);
  interp.source.SkipBlanks();
  while (!interp.source.AtEnd()) {
    interp.currentForm = NilValue;
    bool failed = false;
    if (!interp.ReadForm(interp.currentForm)) {
      failed = true;
    } else if (interp.currentForm.kind == ValueKind::Nil) {
      if (interp.source.Current() == ' ') interp.source.SkipBlanks();
      interp.Sweep();
      continue;
    } else if (interp.Eval(interp.currentForm) && PrintValue(interp, interp.currentForm)) {
      interp.source.SkipBlanks();
    } else {
      failed = true;
    }
    if (failed) {
      interp.traceOn = false;
      sink.PrintString("Error " + std::to_string(ErrorNumber(interp.errorCode)));
      interp.source.Finish();
    }
    sink.PrintString("\r\n");
    interp.Sweep();
  }
  interp.outputSink = nullptr;
  return sink.text;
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
