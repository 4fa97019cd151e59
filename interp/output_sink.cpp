/*
 * Passes the interpreter's text to its sink; without one, drops it.
 */
#include "interp/output_sink.h"

#include "interp/interpreter.h"

namespace krelvane {

void Interpreter::PrintString(std::string_view s) {
  if (outputSink != nullptr) outputSink->PrintString(s);
}

}  // namespace krelvane
