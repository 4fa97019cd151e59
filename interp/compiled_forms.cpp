/*
 * Turns function bodies and parameter lists held as list cells into node trees, and keeps the
 * results keyed by their first cell until they are dropped. BodyFor and ParamsFor look in the
 * cache first, then build with Compile, which recurses through NewNode. Both record the cells they
 * read in madeFrom_, the set NoteWrite consults to decide whether a write must call Invalidate. A
 * nullptr result is cached like any other and means the evaluator does the work.
 */
#include "interp/compiled_forms.h"

#include <algorithm>
#include <string_view>

#include "interp/builtins.h"
#include "interp/interpreter.h"

namespace krelvane {

namespace {

// Forms nested deeper than this, argument lists longer, and bodies longer are
// left to the evaluator (the compiler recurses; the evaluator does not need to).
constexpr int kDeepestNode = 64;
constexpr std::size_t kLongestList = 64;
constexpr std::size_t kLongestBody = 1024;

// The list cells of a proper list of at most `longest` elements starting at
// record list (its own cell `first`), or false when the list is longer, ends
// in something other than Nil, or has an element without a cell.
bool ProperListCells(CellRef first, std::size_t longest, std::vector<CellRef>& cells) {
  // On false, cells may hold the elements read so far, so callers must test the result before
  // using it.
  cells.clear();
  for (CellRef c = first; c != nullptr; c = c->Cdr()) {
    // Nil is a cell of its own, so a null link falls out of the loop and counts as a malformed
    // list.
    if (c->kind == ValueKind::Nil) return true;
    if (c->kind != ValueKind::List || c->Car() == nullptr || c->Cdr() == nullptr) return false;
    // Tested after the Nil check, so exactly `longest` elements pass: with 64, the 65th list cell
    // fails. This also ends the walk on a circular list.
    if (cells.size() == longest) return false;
    cells.push_back(c);
  }
  return false;
}

}  // namespace

Node* CompiledForms::NewNode(NodeKind kind, CellRef cell) {
  ++nodesThisForm_;
  // Each node is allocated separately, so the pointers its parents hold stay valid when the vector
  // grows.
  code_->nodes.push_back(std::make_unique<Node>());
  Node* n = code_->nodes.back().get();
  n->kind = kind;
  n->cell = cell;
  madeFrom_.insert(cell);
  return n;
}

const Node* CompiledForms::Compile(Interpreter& interp, CellRef cell, int depth) {
  const Value& form = *cell;
  switch (form.kind) {
    case ValueKind::Nil:
    case ValueKind::Number:
    case ValueKind::String:
    case ValueKind::Boolean:
      return NewNode(NodeKind::Const, cell);
    case ValueKind::Symbol: {
      Node* n = NewNode(NodeKind::Var, cell);
      // Only the entry is fixed here; the binding is looked up at each run, so a name without a
      // value yet still compiles.
      n->entry = interp.symbolTable.FindOrAdd(form.name);
      return n;
    }
    case ValueKind::Function:
    case ValueKind::Builtin:
      return NewNode(NodeKind::Generic, cell);
    case ValueKind::List:
      break;
  }
  const CellRef head = form.Car();
  std::vector<CellRef> arg_cells;
  // Literals and symbols returned above, so the depth limit affects lists only. A list head, as in
  // ((LAMBDA (X) X) 1), also ends here.
  if (depth >= kDeepestNode || head == nullptr || head->kind != ValueKind::Symbol ||
      form.Cdr() == nullptr || !ProperListCells(form.Cdr(), kLongestList, arg_cells)) {
    return NewNode(NodeKind::Generic, cell);
  }
  const int index = FindBuiltin(head->name.View());
  const std::size_t count = arg_cells.size();
  NodeKind kind = NodeKind::Generic;
  Fold fold = Fold::Add;
  PairTest test = PairTest::Equal;
  const std::string_view name = index != 0 ? kOperators[index].name : std::string_view{};
  bool flag = false;
  // Index 0 means the head names no operator, hence a call.
  if (index == 0) {
    kind = NodeKind::Call;
  } else if (name == "IF" && (count == 2 || count == 3)) {
    kind = NodeKind::If;
  } else if (name == "SETQ" && count == 2 && arg_cells[0]->Car()->kind == ValueKind::Symbol) {
    kind = NodeKind::Setq;
  } else if (name == "LOOP" && count >= 1) {
    kind = NodeKind::Loop;
  } else if ((name == "UNTIL" || name == "WHILE") && (count == 1 || count == 2)) {
    kind = NodeKind::LoopTest;
    flag = name == "UNTIL";
  } else if ((name == "CAR" || name == "FIRST" || name == "CDR" || name == "REST") && count == 1) {
    kind = NodeKind::Part;
    flag = name == "CDR" || name == "REST";
  } else if (name == "NULL" && count == 1) {
    kind = NodeKind::Null;
  } else if (name == "CONS" && count == 2) {
    kind = NodeKind::Cons;
  } else if (count == 2) {
    static constexpr std::pair<std::string_view, Fold> kFolds[] = {
        {"+", Fold::Add}, {"-", Fold::Subtract}, {"*", Fold::Multiply}, {"/", Fold::Divide}};
    static constexpr std::pair<std::string_view, PairTest> kTests[] = {
        {">", PairTest::Greater},        {"<", PairTest::Less},  {">=", PairTest::GreaterEqual},
        {"<=", PairTest::LessEqual},     {"=", PairTest::Equal}, {"<>", PairTest::NotEqual}};
    for (const auto& [op, f] : kFolds)
      if (name == op) kind = NodeKind::Arith, fold = f;
    for (const auto& [op, t] : kTests)
      if (name == op) kind = NodeKind::Compare, test = t;
  }
  // A Generic node notes just the form's own cell, because the evaluator reads the rest afresh on
  // each run.
  if (kind == NodeKind::Generic) return NewNode(NodeKind::Generic, cell);

  Node* n = NewNode(kind, cell);
  n->fold = fold;
  n->test = test;
  n->flag = flag;
  n->head = interp.symbolTable.FindOrAdd(head->name);
  madeFrom_.insert(head);
  for (CellRef c : arg_cells) madeFrom_.insert(c);
  madeFrom_.insert(form.Cdr());  // the first list cell, or the Nil of no arguments
  // Lengthening the list in place would overwrite this Nil, and the argument count compiled here
  // would no longer hold.
  if (!arg_cells.empty()) madeFrom_.insert(arg_cells.back()->Cdr());  // the Nil that ends the list
  switch (kind) {
    case NodeKind::If:
      n->first = Compile(interp, arg_cells[0]->Car(), depth + 1);
      n->second = Compile(interp, arg_cells[1]->Car(), depth + 1);
      n->third = count == 3 ? Compile(interp, arg_cells[2]->Car(), depth + 1) : nullptr;
      n->restCell = arg_cells[1];
      // With two arguments this is the closing Nil, with three the else part's list cell.
      n->elseCell = arg_cells[1]->Cdr();
      break;
    case NodeKind::Arith:
    case NodeKind::Compare:
    case NodeKind::Cons:
      n->first = Compile(interp, arg_cells[0]->Car(), depth + 1);
      n->second = Compile(interp, arg_cells[1]->Car(), depth + 1);
      n->restCell = arg_cells[1];
      break;
    case NodeKind::Call:
    case NodeKind::Loop:
      for (CellRef c : arg_cells) n->args.push_back(Compile(interp, c->Car(), depth + 1));
      n->argCells = arg_cells;
      // True for no arguments too. (F X (+ N 1)) qualifies; (F (+ N (* 2 3))) does not, since an
      // operand of the sum is itself arithmetic.
      n->argsInPlace = kind == NodeKind::Call &&
                       std::all_of(n->args.begin(), n->args.end(), [](const Node* a) { return a->InPlace(); });
      break;
    case NodeKind::Setq:
      n->entry = interp.symbolTable.FindOrAdd(arg_cells[0]->Car()->name);  // the target's
      madeFrom_.insert(arg_cells[0]->Car());
      n->first = Compile(interp, arg_cells[1]->Car(), depth + 1);
      // The Arith test comes first because it guarantees both operands exist. The variable must be
      // on the left: (SETQ I (+ 1 I)) leaves the flag false.
      n->flag = n->first->kind == NodeKind::Arith && n->first->first->kind == NodeKind::Var &&
                n->first->first->entry == n->entry && n->first->second->kind == NodeKind::Const;
      break;
    case NodeKind::LoopTest:
      n->first = Compile(interp, arg_cells[0]->Car(), depth + 1);
      n->restCell = arg_cells[0]->Cdr();
      break;
    case NodeKind::Part:
    case NodeKind::Null:
      n->first = Compile(interp, arg_cells[0]->Car(), depth + 1);
      break;
    case NodeKind::Generic:
    case NodeKind::Const:
    case NodeKind::Var:
      break;
  }
  return n;
}

const CompiledBody* CompiledForms::BodyFor(Interpreter& interp, CellRef body) {
  if (!enabled || body == nullptr) return nullptr;
  auto found = code_->bodies.find(body);
  // May return a cached nullptr, which spares walking a refused list again.
  if (found != code_->bodies.end()) return found->second.get();
  // Checked after the lookup, so bodies already compiled keep running once the limit is reached.
  // This nullptr is not cached.
  if (Full()) return nullptr;
  // The evaluator runs the elements of the body list up to the first rest that
  // is not a list cell; only a body that ends in Nil is compiled here.
  std::vector<CellRef> cells;
  std::unique_ptr<CompiledBody> compiled;
  if (body->kind == ValueKind::List && ProperListCells(body, kLongestBody, cells) && !cells.empty()) {
    compiled = std::make_unique<CompiledBody>();
    for (CellRef c : cells) {
      madeFrom_.insert(c);
      compiled->forms.push_back(Compile(interp, c->Car(), 0));
    }
    madeFrom_.insert(cells.back()->Cdr());
    compiled->cells = std::move(cells);
  }
  // Taken before the move; the body itself stays at the same address inside the map.
  const CompiledBody* result = compiled.get();
  code_->bodies.emplace(body, std::move(compiled));
  return result;
}

const CompiledParams* CompiledForms::ParamsFor(Interpreter& interp, CellRef params) {
  if (!enabled) return nullptr;
  auto found = code_->params.find(params);
  if (found != code_->params.end()) return found->second.get();
  if (Full()) return nullptr;
  std::unique_ptr<CompiledParams> compiled;
  std::vector<CellRef> cells;
  // A null or Nil list gives an empty CompiledParams, not nullptr, so a function without
  // parameters can still run compiled.
  if (params == nullptr || params->kind == ValueKind::Nil) {
    compiled = std::make_unique<CompiledParams>();
  } else if (params->kind == ValueKind::List && ProperListCells(params, kLongestList, cells)) {
    compiled = std::make_unique<CompiledParams>();
    for (CellRef c : cells) {
      if (c->Car()->kind != ValueKind::Symbol) {
        // One element that is not a symbol refuses the whole list, and nullptr is cached for it.
        compiled.reset();
        break;
      }
      compiled->entries.push_back(interp.symbolTable.FindOrAdd(c->Car()->name));
      if (compiled->entries.back()->builtinIndex != 0) compiled->noOperatorName = false;
      madeFrom_.insert(c);
      madeFrom_.insert(c->Car());
    }
    if (compiled) {
      madeFrom_.insert(cells.back()->Cdr());
      compiled->cells = std::move(cells);
    }
  }
  // Noted for refused lists as well, so writing to this cell also discards a cached nullptr.
  if (params != nullptr) madeFrom_.insert(params);
  const CompiledParams* result = compiled.get();
  code_->params.emplace(params, std::move(compiled));
  return result;
}

void CompiledForms::Invalidate() {
  ++generation;
  ++invalidations_;
  // The old code is kept, not freed, because a node further up the call stack may belong to it.
  // nodesThisForm_ is not reset, so recompiling after a write still counts towards the same limit.
  stale_.push_back(std::move(code_));
  code_ = std::make_unique<Code>();
  madeFrom_.clear();
}

void CompiledForms::Clear() {
  // The generation advances here too instead of restarting at 1, so a number remembered earlier
  // cannot match again.
  ++generation;
  invalidations_ = 0;
  nodesThisForm_ = 0;
  // Frees the nodes themselves, so no pointer to a node, body or parameter list may be used
  // afterwards.
  stale_.clear();
  code_ = std::make_unique<Code>();
  madeFrom_.clear();
}

}  // namespace krelvane
