// All state of one Lisp interpreter, and the operations of the evaluator, the
// symbol table, the reader and the cell store that act on it. A test makes a
// fresh Interpreter; the environment and the runner each keep one for the
// program's life, so definitions persist from one run to the next.
//
// Conventions: operations that can fail return bool; on failure the error has
// been set through SetError (LastError reads it) (interp/errors.h holds the codes) and the caller
// returns false at once. Nothing is reported by exception.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "interp/cell_store.h"
#include "interp/compiled_forms.h"
#include "interp/compiled_runner.h"
#include "interp/errors.h"
#include "interp/native_stack.h"
#include "interp/source_cursor.h"
#include "interp/symbol_table.h"
#include "interp/value.h"

namespace krelvane {

class OutputSink;

class Interpreter {
 public:
  Interpreter();  // binds the 63 operators, T and NIL (InitSymbols)
  ~Interpreter();
  Interpreter(const Interpreter&) = delete;
  Interpreter& operator=(const Interpreter&) = delete;

  // Evaluator.
  // Evaluates form in place. Guards the native stack (error 19) and the cell
  // limit (error 20); both end the form like any other error.
  [[nodiscard]] bool Eval(Value& form);
  // The value of the form arg, copied only where a copy is needed: a number,
  // string, boolean or Nil is its own value, a symbol's value is read in its
  // binding cell; any other form is copied into scratch and evaluated there.
  // The same as `scratch = arg; Eval(scratch)` and then reading scratch, but
  // the record returned must be read before anything else is evaluated (a
  // binding cell may be released then). nullptr on failure (the error set).
  const Value* EvalOperand(const Value& arg, Value& scratch) {
    switch (arg.kind) {
      case ValueKind::Nil:
      case ValueKind::Number:
      case ValueKind::String:
      case ValueKind::Boolean:
        if (InterruptDue()) return nullptr;
        return &arg;
      case ValueKind::Symbol:
        return EvalSymbolOperand(arg);
      case ValueKind::List:
      case ValueKind::Function:
      case ValueKind::Builtin:
        break;
    }
    scratch = arg;
    return Eval(scratch) ? &scratch : nullptr;
  }
  // True when EvalOperand(arg) evaluates nothing (a record or a symbol).
  static bool IsPlainOperand(const Value& arg) {
    return arg.kind != ValueKind::List && arg.kind != ValueKind::Function &&
           arg.kind != ValueKind::Builtin;
  }
  // The entry of symbol's name, or nullptr; it stays valid until the Sweep.
  SymbolEntry* EntryOf(const Value& symbol) { return FindEntry(symbol); }
  // The depth of the innermost binding visible through entry (0 when none,
  // or when entry is nullptr), left in lookupDepth too, as EvalSymbol does.
  std::int32_t VisibleDepthIn(const SymbolEntry* entry) {
    InnermostBinding(entry);
    return lookupDepth;
  }
  // Replaces value by a copy of the innermost visible binding of value.name
  // (searching from callDepth down to 0); false, value unchanged, when there
  // is none. Leaves lookupDepth at the depth found (0 when none was).
  bool EvalSymbol(Value& value);
  // Applies the Function f to the argument list of form (form.cdr).
  [[nodiscard]] bool ApplyFunction(Value& form, const Value& f);

  // Symbol table (binding by depth).
  void InitSymbols();
  // Binds name at lookupDepth to a copy of value; deeper bindings of the name
  // are cut off; a replaced binding cell is released.
  void Define(const Value& value, const Name& name);
  // Define for the entry of the name (FindOrAdd of it).
  void DefineIn(SymbolEntry* entry, const Value& value);
  // DefineIn of a number with an empty name, stored already in the stored
  // format (what SetStoredNumber makes), without a record to copy it from.
  void DefineNumberIn(SymbolEntry* entry, double stored);
  // DefineIn of what MakeCons makes of second with first, written straight
  // into the binding cell where DefineIn would write over it (a global
  // binding set again within its form, lookupDepth 0): that cell, or nullptr
  // with nothing done.
  CellRef DefineConsOver(SymbolEntry* entry, const Value& first, const Value& second);
  bool IsBound(const Name& name);                   // at exactly lookupDepth
  void LookupValue(const Name& name, Value& v);     // at lookupDepth, or NilValue
  void ReleaseDepth();                              // ends the innermost depth
  // Opens a depth (callDepth + 1, lookupDepth follows); pair with ReleaseDepth.
  void OpenDepth();
  // ReleaseDepth for a result that may have been copied out of a binding of
  // the depth that ends: its self then names the ended binding
  // (cells.EndedBinding()), not the released cell.
  void ReleaseDepthFor(Value* result);
  // OpenDepth and ReleaseDepthFor for a caller that keeps the depth's start
  // itself (compiled calls): EnterDepth returns it, LeaveDepth takes it.
  std::size_t EnterDepth() {
    ++callDepth;
    if (callDepth > peakCallDepth) peakCallDepth = callDepth;
    lookupDepth = callDepth;
    return symbolTable.depthLog.size();
  }
  // Ends the innermost depth, whose bindings were logged from mark on. (A
  // mark from further out only makes the walk longer: what is bound at a
  // shallower depth is kept. So depths ended together after an exception may
  // share one.)
  void LeaveDepth(std::size_t mark, Value* result) {
    const std::int32_t ending = callDepth;
    --callDepth;
    lookupDepth = callDepth;
    auto& log = symbolTable.depthLog;
    const std::size_t size = log.size();
    std::size_t i = mark;
    // The usual case first: each binding logged is its name's innermost one,
    // made at the depth that ends.
    for (; i < size; ++i) {
      const auto [entry, depth] = log[i];
      auto& line = entry->line;
      if (depth != ending || line.empty() || line.back().depth != ending) break;
      const CellRef cell = line.back().cell;
      if (result != nullptr && result->self == cell) result->self = cells.EndedBinding();
      cells.Release(cell);
      line.pop_back();
    }
    if (i == size) {
      log.resize(mark);
      return;
    }
    LeaveDepthRest(mark, i, result);
  }
  void LeaveDepthRest(std::size_t mark, std::size_t i, Value* result);
  // LeaveDepth of a compiled call's depth: first the bindings of its
  // parameters made there (which BindParameter does not log), then the rest.
  [[gnu::always_inline]] void LeaveCallDepth(const CompiledParams& params, std::size_t mark, Value* result) {
    const std::int32_t ending = callDepth;
    for (auto it = params.entries.rbegin(); it != params.entries.rend(); ++it) {
      auto& line = (*it)->line;
      if (line.empty() || line.back().depth != ending) continue;  // replaced, or cut off
      const CellRef cell = line.back().cell;
      if (result->self == cell) result->self = cells.EndedBinding();
      cells.Release(cell);
      line.pop_back();
    }
    if (symbolTable.depthLog.size() == mark) {  // nothing else was bound at the depth
      --callDepth;
      lookupDepth = callDepth;
      return;
    }
    LeaveLoggedDepth(mark, result);
  }
  // LeaveCallDepth of a depth at which nothing was bound.
  void LeaveUnboundDepth() {
    --callDepth;
    lookupDepth = callDepth;
  }
  // LeaveDepth, out of line (for LeaveCallDepth, inline in every call).
  [[gnu::noinline]] void LeaveLoggedDepth(std::size_t mark, Value* result) { LeaveDepth(mark, result); }
  // Ends every open depth (after an exception cut evaluation short, so that
  // the calls did not end their own); callDepth and lookupDepth become 0.
  void AbandonDepths();
  // The binding cell of name at exactly depth, or nullptr.
  CellRef BindingCellAt(const Name& name, std::int32_t depth);
  CellRef BindingCellIn(SymbolEntry* entry, std::int32_t depth);
  void PruneTable();                                // the table's share of Sweep
  // End-of-form reclamation: afterwards exactly the cells that the global
  // bindings reach are held. Call only between top-level forms (depth 0).
  void Sweep();
  static int HashName(const Name& name) { return SymbolTable::HashName(name); }

  // Cell store.
  // A new Young cell holding a copy of v (its self set to itself).
  CellRef NewCell(const Value& v);
  // r becomes a List whose car cell holds a copy of a and whose cdr cell holds
  // a copy of b; nothing else of r changes. r may be a or b, or a cell.
  void MakeCons(Value& r, const Value& a, const Value& b);
  // Copies v over the existing cell target, keeping target's own address in
  // self. The only way to change a cell after it is made.
  void WriteCell(CellRef target, const Value& v);
  // True when c names a cell that is in use (not released).
  bool IsLiveCell(CellRef c) const { return cells.IsLive(c); }
  std::size_t LiveCellCount() const { return cells.LiveCount(); }
  // Cells reachable from the bindings of the symbol table (a full walk).
  std::size_t ReachableCellCount();
  void SetCellLimit(std::size_t cells_) { cells.SetLimit(cells_); }

  // What compiled forms run on (interp/compiled_runner.h): the evaluator's
  // way into them, and the operations of the evaluator, the bindings and the
  // cell store, and the state, that a node uses in place of the evaluator.
  // The runner reaches the interpreter through these alone.
  //
  // A compiled function body's forms in turn, out holding the last one's
  // value (ApplyBody's second half once the body is compiled).
  bool RunCompiledBody(const CompiledBody& body, Value& out) { return CompiledRunner::RunBody(*this, body, out); }
  // A compiled LOOP's forms, round after round until UNTIL or WHILE stops
  // them; the loop stop must be clear on entry.
  bool RunCompiledLoop(const CompiledBody& loop, Value& out) {
    return CompiledRunner::RunLoop(*this, loop.forms, loop.cells, out);
  }
  // Neither the trace nor a rebound operator name asks every compiled form
  // to be checked as the evaluator checks it.
  bool CompiledFastPath() const { return !formsChecked_; }
  bool TraceOn() const { return traceOn; }
  // True once an operator's name may be bound to something other than its
  // operator (a SETQ, a parameter, SETF into its binding cell); compiled forms
  // then look at the head of every form. Worked out again at the Sweep.
  bool OperatorsRebound() const { return operatorsRebound_; }
  void SetOperatorsRebound(bool rebound) {
    operatorsRebound_ = rebound;
    formsChecked_ = traceOn || operatorsRebound_;
  }
  // Moves on whenever code changes (a write into a cell a node was made
  // from): a node that sees it move reads the rest of its form from the cells.
  std::uint64_t Generation() const { return compiled.generation; }
  // The compiled body or parameter list of the list at cell, or nullptr when
  // it is not one the nodes run.
  const CompiledBody* CompiledBodyFor(CellRef body_list) { return compiled.BodyFor(*this, body_list); }
  const CompiledParams* CompiledParamsFor(CellRef param_list) { return compiled.ParamsFor(*this, param_list); }
  // The depth Define binds at and the lookups leave (lookupDepth); every
  // form leaves it at the call depth again.
  std::int32_t LookupDepth() const { return lookupDepth; }
  void SetLookupDepth(std::int32_t depth) { lookupDepth = depth; }
  void ResetLookupDepth() { lookupDepth = callDepth; }
  // Set by UNTIL and WHILE when their loop is to stop.
  bool LoopStop() const { return loopStop; }
  void SetLoopStop(bool stop) { loopStop = stop; }
  // A cell of the store in state, holding nothing yet (Take) or a copy of v.
  [[gnu::always_inline]] CellRef TakeCell(CellState state) { return cells.Take(state); }
  [[gnu::always_inline]] CellRef AllocateCell(const Value& v, CellState state) { return cells.Allocate(v, state); }
  // A global binding cell is to be written over in place: the kept cells its
  // record refers to are noted as dropped (interp/global_overwrite.h).
  inline void NoteOverwritten(CellRef binding);
  // The binding cell visible at callDepth, lookupDepth left at its depth (0
  // when there is none). The line holds depths in increasing order, so the
  // last one not deeper than callDepth is the innermost.
  CellRef InnermostBinding(const SymbolEntry* e) {
    if (e != nullptr) {
      for (auto it = e->line.rbegin(); it != e->line.rend(); ++it) {
        if (it->depth <= callDepth) {
          lookupDepth = it->depth;
          return it->cell;
        }
      }
      if (e->binding != nullptr) {
        lookupDepth = 0;
        return e->binding;
      }
    }
    lookupDepth = 0;
    return nullptr;
  }
  // InnermostBinding's cell, with lookupDepth left as it is (e not nullptr).
  CellRef VisibleBinding(const SymbolEntry* e) const {
    for (auto it = e->line.rbegin(); it != e->line.rend(); ++it)
      if (it->depth <= callDepth) return it->cell;
    return e->binding;
  }
  // The checks every compound form makes before it runs: true, with error 19
  // or 20 set, when the native stack or the cell memory is running out.
  bool NoRoomToEvaluate() {
    const bool stack_low = NativeStackLow();
    if (!stack_low && !cells.OverLimit()) return false;
    SetError(stack_low ? kErrorRecursionTooDeep : kErrorCellMemoryExhausted);
    return true;
  }
  // ApplyBody's two halves: binding from the records p (parameters) and a
  // (arguments) on, and evaluating the body list from its cell on.
  bool BindArguments(Value& form, const Value& params, const Value& args, bool has_body);
  bool EvalBody(Value& form, CellRef body_list);
  // InstallBinding of a parameter's new binding cell, with the usual case (the
  // first binding of the name at the depth a call has just opened) inline and
  // not logged: LeaveCallDepth ends it.
  [[gnu::always_inline]] void BindParameter(SymbolEntry* e, CellRef cell) {
    if (e->builtinIndex == 0 && lookupDepth == callDepth) {
      BindNewParameter(e, cell);
      return;
    }
    InstallBinding(e, cell);
  }
  // BindParameter of a name that is no operator's while lookupDepth is the
  // call depth (as the caller knows).
  [[gnu::always_inline]] void BindNewParameter(SymbolEntry* e, CellRef cell) {
    auto& line = e->line;
    if (line.empty() || line.back().depth < callDepth) {
      line.push_back(DepthBinding::Of(callDepth, cell));
      return;
    }
    InstallBinding(e, cell);
  }

  // Reader: reads the form that starts at the cursor's current character.
  [[nodiscard]] bool ReadForm(Value& v);  // v holds a copy of NilValue on entry
  // The reader's cursor: the selection being read and the place in it.
  SourceCursor& Source() { return source; }
  const SourceCursor& Source() const { return source; }
  // The top-level form being run: the Run command reads it here, evaluates
  // it in place and prints its value.
  Value& CurrentForm() { return currentForm; }

  // Output and errors.
  void SetError(ErrorCode code) { errorCode = code; }
  // The code SetError left last (kErrorNone before any error).
  ErrorCode LastError() const { return errorCode; }
  void PrintString(std::string_view s);  // to the output sink; dropped when none
  OutputSink* Output() const { return outputSink; }
  void SetOutput(OutputSink* sink) { outputSink = sink; }  // nullptr: output is dropped
  // The trace of TRACE: every evaluation is printed while it is on.
  void SetTrace(bool on) {
    traceOn = on;
    formsChecked_ = traceOn || operatorsRebound_;
  }

  // Where an error came from, for the error mark; nothing a program can see.
  // While a list of texts is set (NoteListTextsIn), the reader notes there the
  // text of every list it reads, by the cell of the list's first element.
  // FailedForm is the first element's cell of the innermost list form whose
  // evaluation failed: the first one noted since ClearFailedForm (failures
  // are noted as they return, innermost first), on the error path only.
  struct ListText {
    CellRef head;
    std::int64_t from;
    std::int64_t to;
  };
  void NoteListTextsIn(std::vector<ListText>* texts) { listTexts = texts; }  // nullptr: noted nowhere
  CellRef FailedForm() const { return failedForm; }
  void ClearFailedForm() { failedForm = nullptr; }
  // (Out of line and cold: they sit on the failure branches of hot code.)
  [[gnu::cold, gnu::noinline]] void NoteFailedForm(CellRef head);
  [[gnu::cold, gnu::noinline]] void NoteFailedNode(const Node& n);

  // Asked every kEvalsPerInterruptCheck steps while a form runs or its value
  // prints (see InterruptDue); when it answers true the form ends with error
  // 21 like any other error. It is called on the thread that evaluates, so it
  // must be cheap and must not block (the environment asks the terminal for a
  // pending Ctrl+C, the runner looks at a flag its SIGINT handler sets). An
  // empty hook asks nothing.
  void SetInterruptHook(std::function<bool()> hook) { interruptRequested = std::move(hook); }
  bool HasInterruptHook() const { return interruptRequested != nullptr; }
  static constexpr std::uint32_t kEvalsPerInterruptCheck = 1024;
  // A budget of evaluation steps: after SetStepBudget(n) the next n steps run
  // and the one after them ends the form with error 21, as an interrupt does
  // (so does every later step, until a new budget is set). 0 sets no budget.
  // A step is what the interrupt check counts (see InterruptDue). Counted,
  // not timed, so a program always stops at the same point.
  void SetStepBudget(std::uint64_t steps);
  // Counts one step (an evaluation, or a piece the printer writes; in
  // compiled forms a call or a loop round); the last step of each round (of
  // kEvalsPerInterruptCheck steps, or fewer where the step budget ends
  // sooner) asks the interrupt hook and charges the budget. True when the
  // form must stop (the error then set).
  bool InterruptDue() {
    if (--roundStepsLeft_ != 0) return false;
    return CheckInterrupt();
  }

  // The cell store, for what tests and figures look at (its pool's chunks,
  // its counts).
  const CellStore& Cells() const { return cells; }
  // True when the next Sweep may release cells kept from earlier forms (not
  // only those of the form just run).
  bool SweepMayReleaseKept() const { return kStress || !cells.droppedKept.empty() || cells.droppedOverflow; }

  // Runs fn on a thread with a large native stack (deep recursion then ends
  // with error 19 only far below the default 8 MB limit). Blocks until done.
  // Within RunDeep, fn runs at once on the large stack already there.
  static void RunDeep(const std::function<void()>& fn);
  static void RunDeep(const std::function<void()>& fn, std::size_t stack_bytes);

  // State, kept from one run to the next.
  SymbolTable symbolTable;
  std::int32_t callDepth = 0;
  std::int32_t lookupDepth = 0;
  bool loopStop = false;
  std::uint32_t randSeed = 0;  // the generator state of RAND
  std::int32_t peakCallDepth = 0;  // the deepest callDepth reached (for tests and figures)
  CompiledForms compiled;  // function bodies compiled as they are called

 private:
  // The state behind the operations above.
  CellStore cells;
  ErrorCode errorCode = kErrorNone;
  bool traceOn = false;
  bool operatorsRebound_ = false;
  bool formsChecked_ = false;  // traceOn || operatorsRebound_, read by every compiled form
  SourceCursor source;
  Value currentForm;
  std::vector<ListText>* listTexts = nullptr;
  CellRef failedForm = nullptr;
  OutputSink* outputSink = nullptr;
  std::function<bool()> interruptRequested;

  bool ReadList(Value& v);
  bool ReadAtom(Value& v);
  bool EvalCompound(Value& form);
  bool CheckInterrupt();
  std::uint32_t roundSteps_ = kEvalsPerInterruptCheck;      // the steps of this round
  std::uint32_t roundStepsLeft_ = kEvalsPerInterruptCheck;  // counted down by InterruptDue
  std::uint64_t stepsToRefusal_ = 0;  // with a budget: steps up to the first refused one; else 0
  [[nodiscard]] bool ApplyBody(Value& form, CellRef body_list, CellRef param_list);
  friend class CompiledForms;
  int BuiltinIndexOf(const Name& name) const;
  void ReleaseBinding(CellRef cell, bool global);
  void InstallBinding(SymbolEntry* e, CellRef cell);
  CellRef GlobalCellToOverwrite(SymbolEntry* e);
  void NoteCellWrite(CellRef target);
  std::size_t MarkAll(bool keepYoung = true);  // keepYoung: the Sweep's (Young cells marked become Old)
  std::size_t MarkYoungFromRoots();  // the Young cells it marked
  void ReleaseDroppedKept();
  void ReleaseUnmarkedOld();
  void SweepAllocationList(std::size_t unreached = SIZE_MAX);
  void SweepWholeStore();
  bool OperatorsBoundAsBuilt() const;
  std::vector<std::size_t> depthMarks_;  // depthLog size when each open depth began

  // The entry of a symbol's name (nullptr when it has none).
  SymbolEntry* FindEntry(const Value& symbol) { return symbolTable.Find(symbol.name); }
  const Value* EvalSymbolOperand(const Value& symbol);
  bool EvalSymbolIn(const SymbolEntry* entry, Value& value);
};

}  // namespace krelvane
