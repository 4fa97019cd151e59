// SEARCH: does any part of a structure equal the item?
//
// The parts are the structure's own record and every record reached from it
// through car and cdr: every element at every depth and every rest of every
// list. The walk is iterative (an explicit stack of chains to walk), so length
// and nesting cost no native stack. Shared and cyclic structure (made by SETF)
// is bounded by a visited set, switched on once the walk has met more records
// than a small tree has: a shared part is then looked at once, and a cycle ends
// the walk at the record met again. Which parts are visited more than once
// changes nothing, since the answer is only whether one of them matched.
//
// ListsEqual measures both lists before comparing them, so for a list item only
// the rests whose length equals the item's are compared. Along a chain that
// ends in the empty list without a cycle the rests' lengths are known from the
// chain's length; elsewhere every list record is compared.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "interp/errors.h"
#include "interp/interpreter.h"
#include "interp/library/arguments.h"
#include "interp/library/library.h"

namespace krelvane {

namespace {

constexpr std::size_t kVisitsBeforeTracking = 4096;

// Length of a cdr chain that ends in the empty list, or -1 when it ends in an
// atom or runs into a cycle (Brent's detection, no memory).
std::int64_t ProperChainLength(const Value& start) {
  std::int64_t count = 0;
  const Value* current = &start;
  const Value* mark = nullptr;
  std::int64_t power = 1, lap = 0;
  while (current->kind == ValueKind::List) {
    ++count;
    if (current->Cdr() == nullptr) return -1;
    current = current->Cdr();
    if (current == mark) return -1;
    if (++lap == power) {
      mark = current;
      power *= 2;
      lap = 0;
    }
  }
  return current->kind == ValueKind::Nil ? count : -1;
}

class TreeSearch {
 public:
  explicit TreeSearch(const Value& item)
      : item_(item), item_length_(item.kind == ValueKind::List ? ListLength(item) : -1) {}

  bool Run(const Value& structure) {
    pending_.push_back(&structure);
    while (!pending_.empty()) {
      const Value* start = pending_.back();
      pending_.pop_back();
      if (WalkChain(*start)) return true;
    }
    return false;
  }

 private:
  // Walks one chain of cdr links from start; elements met on the way are left
  // on the stack for later.
  bool WalkChain(const Value& start) {
    if (!FirstVisit(&start)) return false;
    std::int64_t rest_length = -1;
    if (item_length_ >= 0 && start.kind == ValueKind::List) rest_length = ProperChainLength(start);
    for (const Value* node = &start; node != nullptr; node = node->Cdr()) {
      if (node != &start && !FirstVisit(node)) return false;
      if (Matches(*node, rest_length)) return true;
      if (rest_length > 0) --rest_length;
      if (node->Car() != nullptr) pending_.push_back(node->Car());
    }
    return false;
  }

  bool Matches(const Value& node, std::int64_t rest_length) const {
    if (node.kind != item_.kind) return false;
    if (node.kind == ValueKind::List && rest_length >= 0 && rest_length != item_length_) return false;
    return ValuesEqual(node, item_);
  }

  bool FirstVisit(const Value* node) {
    if (++visits_ <= kVisitsBeforeTracking) return true;
    return visited_.insert(node).second;
  }

  const Value& item_;
  const std::int64_t item_length_;
  std::vector<const Value*> pending_;
  std::unordered_set<const Value*> visited_;
  std::size_t visits_ = 0;
};

}  // namespace

bool OpSearch(Interpreter& interp, Value& form) {
  Arguments args(form);
  if (args.Count() != 2) {
    interp.SetError(kErrorArgumentCount);
    return false;
  }
  Value structure, item;
  if (!EvalNextArgument(interp, args, structure)) return false;
  if (!EvalNextArgument(interp, args, item)) return false;
  const bool found = TreeSearch(item).Run(structure);
  SetTruth(form, found);
  return true;
}

}  // namespace krelvane
