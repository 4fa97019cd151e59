/*
 * Checks the interpreter's symbol table from the hash of a name up to bindings at several depths.
 * Most tests start a fresh Interpreter, bind names with Define at the current lookupDepth and read
 * them back with LookupValue, IsBound or EvalSymbol. Some set lookupDepth by hand to look from
 * another depth, and put it back to the deepest open one before ReleaseDepth. Two end by sweeping
 * and comparing cell counts.
 */
#include <gtest/gtest.h>

#include "interp/builtins.h"
#include "interp/interpreter.h"
#include "interp/printer.h"

namespace krelvane {
namespace {

Value Number(double x) {
  Value v;
  MakeNumber(v, "", x);
  return v;
}

// These values are the sum of the character codes plus one: NIL gives 78 + 73 + 76 + 1 = 228.
// Order plays no part, so AB and BA collide.
TEST(SymbolTableTest, HashesAsDocumented) {
  EXPECT_EQ(Interpreter::HashName(Name("A")), 66);
  EXPECT_EQ(Interpreter::HashName(Name("T")), 85);
  EXPECT_EQ(Interpreter::HashName(Name("NIL")), 228);
  EXPECT_EQ(Interpreter::HashName(Name("AB")), 132);
  EXPECT_EQ(Interpreter::HashName(Name("BA")), 132);
}

// Each name is found at its own row (no name twice) and has an operation.
TEST(SymbolTableTest, TheOperatorTablePairsEveryNameWithAnOperation) {
  // Row 0 means "not found", which is why the operators are numbered from 1. The lower-case name
  // shows that case matters in the match.
  EXPECT_EQ(FindBuiltin(""), 0);
  EXPECT_EQ(FindBuiltin("setq"), 0);
  for (int i = 1; i <= kBuiltinCount; ++i) {
    EXPECT_EQ(FindBuiltin(kOperators[i].name), i) << kOperators[i].name;
    EXPECT_NE(kOperators[i].apply, nullptr) << kOperators[i].name;
  }
}

TEST(SymbolTableTest, StartUpBindsTheOperatorsTAndNil) {
  Interpreter interp;
  for (int i = 1; i <= kBuiltinCount; ++i) {
    EXPECT_TRUE(interp.IsBound(Name(kOperators[i].name))) << kOperators[i].name;
    Value v;
    interp.LookupValue(Name(kOperators[i].name), v);
    EXPECT_EQ(v.kind, ValueKind::Builtin);
    EXPECT_EQ(v.name.View(), kOperators[i].name);
  }
  Value t, nil;
  interp.LookupValue(Name("T"), t);
  interp.LookupValue(Name("NIL"), nil);
  EXPECT_TRUE(ValuesEqual(t, TrueValue));
  EXPECT_EQ(nil.kind, ValueKind::Nil);
  // IsBound is what tells an unbound name from one bound to NIL, since looking up either gives
  // Nil.
  EXPECT_FALSE(interp.IsBound(Name("NEVER")));
  Value never;
  interp.LookupValue(Name("NEVER"), never);
  EXPECT_EQ(never.kind, ValueKind::Nil);
}

TEST(SymbolTableTest, NamesSharingABucketStayApartAndAppend) {
  Interpreter interp;
  interp.Define(Number(1), Name("AB"));
  interp.Define(Number(2), Name("BA"));
  interp.Define(Number(3), Name("@C"));  // a third name of bucket 132
  Value v;
  interp.LookupValue(Name("AB"), v);
  EXPECT_EQ(v.number, 1);
  interp.LookupValue(Name("BA"), v);
  EXPECT_EQ(v.number, 2);
  // The chain keeps the order of definition. AB can be its head only while no start-up name hashes
  // to 132.
  const SymbolEntry* first = interp.symbolTable.slots[132];
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name.View(), "AB");
  ASSERT_NE(first->next, nullptr);
  EXPECT_EQ(first->next->name.View(), "BA");
  ASSERT_NE(first->next->next, nullptr);
  EXPECT_EQ(first->next->next->name.View(), "@C");
}

TEST(SymbolTableTest, NamesAreCutTo16Characters) {
  Interpreter interp;
  interp.Define(Number(7), Name("ABCDEFGHIJKLMNOPQRST"));
  Value v;
  // Both names begin with the 16 letters A to P and differ only after them, so they are one
  // symbol.
  interp.LookupValue(Name("ABCDEFGHIJKLMNOPXYZ"), v);
  EXPECT_EQ(v.number, 7);
}

TEST(SymbolTableTest, DeeperBindingsHideAndReappear) {
  Interpreter interp;
  interp.lookupDepth = 0;
  interp.Define(Number(10), Name("X"));
  interp.OpenDepth();
  interp.OpenDepth();
  interp.Define(Number(5), Name("Y"));  // Y at depth 2 only
  interp.Define(Number(6), Name("X"));
  for (std::int32_t depth : {0, 1}) {
    interp.lookupDepth = depth;
    EXPECT_FALSE(interp.IsBound(Name("Y"))) << depth;
  }
  interp.lookupDepth = 1;
  // X has bindings at depths 0 and 2, yet counts as unbound here: IsBound looks at the current
  // depth alone and does not fall back to the global.
  EXPECT_FALSE(interp.IsBound(Name("X")));
  interp.lookupDepth = 2;
  interp.Define(Number(8), Name("X"));  // replaced at the same depth
  Value v;
  interp.LookupValue(Name("X"), v);
  EXPECT_EQ(v.number, 8);
  interp.ReleaseDepth();
  interp.ReleaseDepth();
  interp.LookupValue(Name("X"), v);
  EXPECT_EQ(v.number, 10);
  EXPECT_FALSE(interp.IsBound(Name("Y")));
  interp.Sweep();
  EXPECT_EQ(interp.LiveCellCount(), interp.ReachableCellCount());
}

TEST(SymbolTableTest, DefineAtAShallowDepthCutsTheDeeperBindings) {
  Interpreter interp;
  interp.OpenDepth();
  interp.Define(Number(1), Name("P"));  // a parameter at depth 1
  interp.lookupDepth = 0;
  interp.Define(Number(2), Name("P"));  // a global definition of the same name
  interp.lookupDepth = 1;
  EXPECT_FALSE(interp.IsBound(Name("P")));
  Value v;
  MakeNamed(v, "P", ValueKind::Symbol);
  // EvalSymbol, unlike IsBound, reaches the global from depth 1, and overwrites the symbol in v
  // with its value.
  ASSERT_TRUE(interp.EvalSymbol(v));
  EXPECT_EQ(v.number, 2);
  interp.ReleaseDepth();
}

TEST(SymbolTableTest, SweepAfterNothingChangesNothing) {
  Interpreter interp;
  interp.Sweep();
  // The baseline is taken after a first sweep, so that garbage left by start-up, if there is some,
  // cannot make the counts differ.
  const std::size_t live = interp.LiveCellCount();
  interp.Sweep();
  EXPECT_EQ(interp.LiveCellCount(), live);
  EXPECT_EQ(interp.Cells().allocCount, 0u);
}

}  // namespace
}  // namespace krelvane
