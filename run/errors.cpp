/*
 * Narrows the code to 16 bits, overwriting any earlier one.
 */
#include "run/errors.h"

#include "interp/interpreter.h"

namespace krelvane {

void Interpreter::SetError(int code) { errorCode = static_cast<std::int16_t>(code); }

}  // namespace krelvane
