// Placeholders for the operators not written yet: each reports that the form
// cannot be evaluated (error 4). Delete a line here when its operator lands.
#include "interp/interpreter.h"
#include "interp/library/library.h"
#include "run/errors.h"

namespace krelvane {

namespace {
// Ends an operator the way a failure does: the error goes into the interpreter, and false tells
// the caller that the form has no value. Both halves are needed, since false alone gives no reason
// and true would pass the untouched form off as a result.
bool NotYetAvailable(Interpreter& interp) {
  interp.SetError(kErrorNotAFunction);
  return false;
}
}  // namespace

// The form parameter is unnamed because nothing reads or writes it: arguments are neither counted
// nor evaluated, so a nested form among them has no side effects, and a wrong number of them gives
// this same error. The functions from here on have external linkage, so a program can hold just
// one definition of each.
bool OpAdd(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpSubtract(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpMultiply(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
// The divisor is not looked at, so dividing 1 by 0 reports error 4 here, not the error 9 that
// CombineNumbersInGeneral gives.
bool OpDivide(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpRemainder(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpPower(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpSqrt(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpSin(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpCos(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpTan(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpAsin(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpAcos(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpAtan(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpRand(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpRnd(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
// For the comparisons, false means that evaluation failed, not that the test came out untrue; an
// untrue test would return true with its answer stored in the form.
bool OpNumEqual(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpNotEqual(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpGreater(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpLess(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpGreaterEqual(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpLessEqual(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpCons(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpCar(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpCdr(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpAtom(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpNth(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpList(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
// An empty list gets no special treatment: it fails like any other argument.
bool OpNull(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpMember(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpSearch(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpStrlen(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpConcat(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpSymbol(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpString(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpSubstring(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
// The symbol is not looked up, so bound and unbound names end in the same error.
bool OpIsVar(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpIsStr(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpIsNum(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpIsSym(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpIsBool(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
bool OpIsCons(Interpreter& interp, Value&) { return NotYetAvailable(interp); }
// Fails before any output, so no text reaches the sink.
bool OpPrinc(Interpreter& interp, Value&) { return NotYetAvailable(interp); }

}  // namespace krelvane
