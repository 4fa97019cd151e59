// Running compiled forms (interp/compiled_forms.h): each node does what
// Interpreter::Eval and the operator of its form do, in the same order, with
// the same records as results and the same errors (docs/compiled-forms.md).
//
// The runner keeps no state of its own: every operation takes the
// interpreter whose forms it runs as its first parameter, and reaches that
// interpreter's state only through the operations Interpreter offers for
// compiled forms (the block "What compiled forms run on" in
// interp/interpreter.h). The evaluator enters it through
// Interpreter::RunCompiledBody and RunCompiledLoop only.
//
// Where the operations are: compiled_run.cpp (the dispatch and the simple
// forms), compiled_call.cpp (calls), compiled_loop.cpp (SETQ, LOOP, UNTIL,
// WHILE), and the small steps inline in compiled_inline.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "interp/compiled_forms.h"
#include "interp/value.h"

namespace krelvane {

class Interpreter;

class CompiledRunner {
 public:
  // The body's forms in turn, out holding the last one's value; where one
  // changes code, the rest are evaluated from their list cells.
  static bool RunBody(Interpreter& in, const CompiledBody& body, Value& out);
  // LOOP over compiled forms (their list cells beside them), until UNTIL or
  // WHILE stops it; the loop stop must be clear on entry.
  static bool RunLoop(Interpreter& in, const std::vector<const Node*>& forms, const std::vector<CellRef>& formCells,
                      Value& out);

 private:
  // A compiled form's value into out, as Eval of a copy of its record gives.
  static inline bool RunNode(Interpreter& in, const Node& n, Value& out);
  static bool RunLeaf(Interpreter& in, const Node& n, Value& out);  // Generic, Const, Var
  // What the evaluator gives for the node's form (a node hands it over).
  static inline bool EvaluateForm(Interpreter& in, const Node& n, Value& out);
  // The compound kinds, while CompiledFastPath() holds; the lookup depth is
  // left to the caller.
  [[gnu::noinline]] static bool RunCompound(Interpreter& in, const Node& n, Value& out);
  static bool RunCompoundChecked(Interpreter& in, const Node& n, Value& out);
  // A compiled form's value as EvalOperand gives it: a literal or a symbol's
  // value read where it is, anything else evaluated into scratch.
  static inline const Value* RunOperand(Interpreter& in, const Node& n, Value& scratch);
  // The record a literal or a bound symbol's node gives, read in place (the
  // lookup depth left at the call depth); nullptr for any other node or an
  // unbound symbol (whose error the node's evaluation then reports).
  static inline const Value* PlainValue(Interpreter& in, const Node& n);
  // The number a literal or a symbol's binding holds, read in place; false
  // when the node is neither or holds no number (its error is then found by
  // OperandNumber).
  static inline bool PlainNumber(Interpreter& in, const Node& n, double& number);
  // OperandNumber, with an arithmetic operand's or a call's result passed on
  // as a number (its record is never made) unless the checks are due.
  static inline bool NodeNumber(Interpreter& in, const Node& n, Value& scratch, double& number);
  static bool OperandNumber(Interpreter& in, const Node& n, Value& scratch, double& number);
  // The number an arithmetic node gives, without its record.
  static inline bool ArithNumber(Interpreter& in, const Node& n, Value& scratch, double& result);
  static bool ArithNumberAfter(Interpreter& in, const Node& n, double first, Value& scratch, double& result);
  static bool ArithNumberInGeneral(Interpreter& in, const Node& n, Value& scratch, double& result);
  static bool RunIf(Interpreter& in, const Node& n, Value& out);
  static bool RunArith(Interpreter& in, const Node& n, Value& out);
  static bool RunCompare(Interpreter& in, const Node& n, Value& out);
  static int CompareTruth(Interpreter& in, const Node& n, Value& out);
  static int CompareAfterChange(Interpreter& in, const Node& n, const Value* first, Value& out);
  static int RunCompareTest(Interpreter& in, const Node& n, Value& out);
  // What RunCompareTest gives for a comparison of two numbers that are
  // literals or bindings, or for NULL of a literal or a binding, read in
  // place; kNotPlain for any other test (or while the checks are due).
  static constexpr int kNotPlain = -2;
  static inline int PlainComparison(Interpreter& in, const Node& c);
  // PlainComparison forced inline: in the last form of a call's body
  // (FormNumber, FormValue), where the compiler would call it.
  static inline int PlainComparisonInline(Interpreter& in, const Node& c);
  static inline const Value* InPlaceValue(Interpreter& in, const Node& n);
  static inline bool RunVar(Interpreter& in, const Node& n, Value& out);
  static inline int PlainNullTest(Interpreter& in, const Node& c);
  // number: the call's value is wanted as a number only (error 8 when it is
  // not one), and is left there rather than in out.
  static bool RunCall(Interpreter& in, const Node& n, Value& out, double* number = nullptr);
  // RunCall's rare paths and its binding of the arguments, out of its frame.
  [[gnu::cold, gnu::noinline]] static bool CallByEvaluator(Interpreter& in, const Node& n, Value& out,
                                                           double* number);
  [[gnu::cold, gnu::noinline]] static void RefreshCallCache(Interpreter& in, const Node& n, const Value& function);
  [[gnu::cold, gnu::noinline]] static bool FailArgumentCount(Interpreter& in);
  // How binding a call's arguments ended: the body is to run (Bound), or
  // only the then or else part of the IF that is its one form, whose test
  // is worked out (BoundThen, BoundElse); or the evaluator has run the body;
  // or the call's value is known without it (Answered: in out;
  // AnsweredNumber: as the number wanted).
  struct CallBound {
    enum : int { Failed, Bound, BoundThen, BoundElse, RanByEvaluator, Answered, AnsweredNumber };
  };
  [[gnu::noinline]] static int BindCallArguments(Interpreter& in, const Node& n, const CompiledParams& params,
                                                 Value& out, std::size_t first = 0);
  static void BindNumber(Interpreter& in, SymbolEntry* parameter, double number);
  static inline CellRef NumberBindingCell(Interpreter& in, double number);
  static inline bool InPlaceArgument(Interpreter& in, const Node& argument, const Value*& value, double& number);
  static inline void BindInPlaceArgument(Interpreter& in, SymbolEntry* parameter, const Value* value,
                                         double number);
  [[gnu::noinline]] static int BindArgumentsInPlace(Interpreter& in, const Node& n, const CompiledParams& params,
                                                    Value& out);
  // Calls whose node has cachedAnswersInPlace (compiled_answer.cpp).
  static constexpr std::size_t kMostArgumentsAnswered = 4;
  [[gnu::cold, gnu::noinline]] static void NoteAnswerShape(const Node& n, const CompiledBody& body,
                                                           const CompiledParams& params);
  [[gnu::noinline]] static int AnswerInPlace(Interpreter& in, const Node& n, const CompiledParams& params,
                                             Value& out, double* number);
  [[gnu::noinline]] static bool EndAnsweredCall(Interpreter& in, int status, const Value& out, double* number);
  template <std::size_t count>
  [[gnu::always_inline]] static inline int AnswerArguments(Interpreter& in, const Node& n,
                                                           const CompiledParams& params, Value& out,
                                                           double* number);
  [[gnu::cold, gnu::noinline]] static int FinishCallByEvaluator(Interpreter& in, const Node& n,
                                                                const CompiledParams& params, std::size_t i,
                                                                CellRef body_list, Value& out);
  [[gnu::noinline]] static int RunLeadingForms(Interpreter& in, const CompiledBody& body, Value& out);
  [[gnu::always_inline]] static inline bool EndCall(Interpreter& in, const CompiledParams& params,
                                                    std::size_t mark, Value& out, bool ok, double* number);
  static inline const Node* PlainBranch(Interpreter& in, const Node& n, Value& out);
  static inline int FormNumber(Interpreter& in, const Node& form, Value& out, double& number);
  static inline bool ArithFormNumber(Interpreter& in, const Node& f, Value& out, double& number);
  static inline bool FormValue(Interpreter& in, const Node& form, Value& out);
  static inline bool RunCallNode(Interpreter& in, const Node& n, Value& out);
  static bool NumberOfResult(Interpreter& in, const Value& out, double* number);
  // Whether a form's value is read after it: always, only when the loop it
  // is the last form of stops, or never (a LOOP's form before the last).
  enum class ValueUse : std::uint8_t { Wanted, IfLoopStops, Unused };
  static bool RunSetq(Interpreter& in, const Node& n, Value& out, ValueUse use = ValueUse::Wanted);
  static bool RunLoopTest(Interpreter& in, const Node& n, Value& out, ValueUse use = ValueUse::Wanted);
  // A loop's forms of the common shapes, run straight from the loop
  // (compiled_loop.cpp); kNotShaped: run the form the usual way.
  static constexpr int kNotShaped = -1;
  static int RunShaped(Interpreter& in, std::uint8_t shape, const Node& n, Value& out, ValueUse use);
  static inline void EndLoopTest(Interpreter& in, const Node& n, int compared, ValueUse use, Value& out);
  static inline const Value* LoopOperand(Interpreter& in, const Node& n);
  static inline bool LoopNumber(Interpreter& in, const Node& n, double& number);
  static bool RunPart(Interpreter& in, const Node& n, Value& out);
  static bool RunNull(Interpreter& in, const Node& n, Value& out);
  static bool RunCons(Interpreter& in, const Node& n, Value& out);
};

}  // namespace krelvane
