// Compiled forms: function bodies turned into trees of nodes once, so that
// evaluating them again does not parse the lists, measure argument lists or
// look names up every time.
//
// A node stands for one form and remembers what the form's cells said when it
// was compiled: its shape, the entries of the names in it, which operator its
// head names. What can change while a program runs (bindings, the values in
// binding cells, whether a head is still bound to an operator) is looked at
// every time, exactly where the evaluator looks at it, so a node gives the same
// value, the same error and the same effects as evaluating its form.
//
// The cells a node was made from are noted. Writing into one of them (SETF
// through a value copied out of code, MakeCons on a cell) makes every node
// stale at once: the generation changes. A node running when that happens
// finishes its form the way the evaluator would, reading the cells again, and
// stale nodes are not run again. Between top-level forms (the Sweep, which may
// release and reuse cells and remove entries) everything is forgotten.
//
// Forms without a node of their own (any other operator, an unusual shape)
// are Generic: evaluated by the evaluator itself.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "interp/library/pair_ops.h"
#include "interp/value.h"

namespace krelvane {

class Interpreter;
struct SymbolEntry;
struct CompiledBody;
struct CompiledParams;

// The kinds from If on are compound forms (CompiledRunner::RunNode relies on
// the order).
enum class NodeKind : std::uint8_t {
  Generic,  // evaluated by Interpreter::Eval
  Const,    // a number, string, boolean or Nil: its own value
  Var,      // a symbol: the value of its innermost binding
  If,       // (IF test then) or (IF test then else)
  Arith,    // (+ a b), (- a b), (* a b), (/ a b)
  Compare,  // (< a b) and the other five comparisons
  Call,     // (F args...) where F names no operator
  Setq,     // (SETQ name value)
  Loop,     // (LOOP forms...)
  LoopTest, // (UNTIL test) or (WHILE test), with or without a result form
  Part,     // (CAR x), (FIRST x), (CDR x), (REST x)
  Null,     // (NULL x)
  Cons,     // (CONS a b)
};

struct Node {
  NodeKind kind = NodeKind::Generic;
  Fold fold = Fold::Add;             // Arith
  PairTest test = PairTest::Equal;   // Compare
  // LoopTest: stops on true (UNTIL); Part: the rest (CDR); Setq: the value is
  // (op name literal) of the name assigned, such as (SETQ I (+ I 1)).
  bool flag = false;
  CellRef cell = nullptr;            // the cell holding the form's record
  SymbolEntry* head = nullptr;       // compound forms: the head's entry
  SymbolEntry* entry = nullptr;      // Var: the symbol's entry; Setq: the target's
  const Node* first = nullptr;       // If, LoopTest: the test; Setq: the value; the others' first operand
  const Node* second = nullptr;      // If: the then part; Arith, Compare: the second operand
  const Node* third = nullptr;       // If: the else part, or nullptr
  // If: the then part's list cell; Arith, Compare, Cons: the second
  // operand's; LoopTest: the list cell after the test.
  CellRef restCell = nullptr;
  CellRef elseCell = nullptr;        // If: the cell after the then part (a list cell or Nil)
  std::vector<const Node*> args;     // Call: the argument forms; Loop: the body
  std::vector<CellRef> argCells;     // Call, Loop: each one's list cell
  // Call: the callee's compiled body and parameters as last found, valid while
  // the generation is cachedGeneration.
  mutable CellRef cachedBodyCell = nullptr;
  mutable CellRef cachedParamsCell = nullptr;
  // The two links as the function's record holds them (Value::PackedLinks), so
  // that a call compares them in one step.
  mutable std::uint64_t cachedLinks = 0;
  mutable const CompiledBody* cachedBody = nullptr;
  mutable const CompiledParams* cachedParams = nullptr;
  mutable std::uint64_t cachedGeneration = 0;
  // Call: the cached function cannot run here, because its parameter list's
  // length is not the number of arguments, or because it has no compiled
  // body or parameters (then the evaluator runs the call). One flag, so the
  // calls that do run here test one thing.
  mutable bool cachedOffTheFastPath = false;
  // Call: every argument is read in place (a literal, a binding, or
  // arithmetic of two of those), so binding them runs nothing.
  bool argsInPlace = false;
  // Call: the arguments are read in place, the cached function's body is
  // one IF whose test is read in place too, and no argument reads a
  // parameter bound before it: the test can be worked out from the
  // arguments before any is bound, and where it chooses a literal, a
  // binding or a missing part, the call gives that value without binding
  // (CompiledRunner::AnswerInPlace). cachedSlots: for the test's two
  // operands and the then and else parts, the parameter each one names, -1
  // for none.
  mutable bool cachedAnswersInPlace = false;
  mutable std::array<std::int8_t, 4> cachedSlots{};

  bool Plain() const { return kind == NodeKind::Const || kind == NodeKind::Var; }
  // A form read in place: Plain, or arithmetic of two Plain operands.
  bool InPlace() const { return Plain() || (kind == NodeKind::Arith && first->Plain() && second->Plain()); }
};

// A function body with at least one form: the forms and their list cells.
struct CompiledBody {
  std::vector<const Node*> forms;
  std::vector<CellRef> cells;
};

// A parameter list of symbols (or none): their entries and list cells.
struct CompiledParams {
  std::vector<SymbolEntry*> entries;
  std::vector<CellRef> cells;
  // No parameter is named as an operator: binding one never changes what
  // the compiled forms may take for granted (CompiledFastPath).
  bool noOperatorName = true;
};

class CompiledForms {
 public:
  // Tests and the fuzzers compare runs with and without compiled forms, and
  // with and without calls answered before their arguments are bound.
  bool enabled = true;
  bool answersInPlace = true;
  std::uint64_t generation = 1;

  // The compiled body list starting at cell body, or nullptr when it has no
  // form or its list is not an ordinary one (the evaluator then runs it).
  const CompiledBody* BodyFor(Interpreter& interp, CellRef body);
  // The compiled parameter list, or nullptr unless it is a list of symbols.
  const CompiledParams* ParamsFor(Interpreter& interp, CellRef params);

  // A cell is about to change: nodes made from it become stale.
  void NoteWrite(CellRef c) {
    if (!madeFrom_.empty() && madeFrom_.count(c) != 0) Invalidate();
  }
  // Makes every node stale; running nodes finish their forms as the evaluator.
  void Invalidate();
  // Forgets everything. Only between top-level forms, when no node runs.
  void Clear();

 private:
  struct Code {
    std::unordered_map<CellRef, std::unique_ptr<CompiledBody>> bodies;  // nullptr: no body
    std::unordered_map<CellRef, std::unique_ptr<CompiledParams>> params;
    std::vector<std::unique_ptr<Node>> nodes;
  };
  const Node* Compile(Interpreter& interp, CellRef cell, int depth);
  Node* NewNode(NodeKind kind, CellRef cell);

  std::unique_ptr<Code> code_ = std::make_unique<Code>();
  // Code made stale while a form runs: nodes of it may still be running.
  std::vector<std::unique_ptr<Code>> stale_;
  std::unordered_set<CellRef> madeFrom_;
  // After this many invalidations in one top-level form (a program that
  // writes into its own code as it runs) nothing more is compiled until the
  // next one, so stale code cannot pile up.
  static constexpr int kInvalidationsPerForm = 16;
  int invalidations_ = 0;
  // A form that makes new code as it runs (EVAL of a LAMBDA built in a loop)
  // compiles at most this many nodes; after that its new code is evaluated.
  static constexpr std::size_t kMostNodesPerForm = std::size_t{1} << 18;
  std::size_t nodesThisForm_ = 0;
  bool Full() const { return invalidations_ >= kInvalidationsPerForm || nodesThisForm_ >= kMostNodesPerForm; }
};

}  // namespace krelvane
