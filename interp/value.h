// The one record every Lisp datum, list cell and symbol-table entry is made of.
//
// A `Value` is a plain, trivially copyable record. Copying a value copies the
// record only, never the cells it refers to, so after a copy both records share
// the same cells. Cells are `Value` records owned by the cell store
// (interp/cell_store.h); a `CellRef` names one. A cell never moves.
//
// Field meanings (all fourteen fields exist in every record, in this order):
//   binding    entry: the cell holding the value bound at the entry's depth.
//   nextDepth  entry: the entry of the same name at the next deeper binding.
//              Symbol: the record of its name's entry, once looked up (valid
//              while depth equals the symbol table's generation).
//   text       String payload, at most 32 characters (cut on assignment).
//   number     Number payload, kept in the stored real format (RoundReal).
//   truth      Boolean payload.
//   car        List: cell of the first element. Function: cell of the body list.
//   cdr        List: cell of the rest. Function: cell of the parameter list.
//   kind       which payload counts.
//   name       Symbol/Function/Builtin name, entry name; at most 16 characters.
//   transient  1 while a cell belongs to the current top-level form, 0 once a
//              global definition keeps it.
//   chain      entry: next depth-0 entry of the same hash bucket.
//   allocNext  cell on the allocation list: the next older cell.
//   self       heap cell: its own address; a copy keeps it (SETF writes there).
//   depth      entry: its binding depth (0 = global). Symbol: the generation
//              of the table its nextDepth was noted in. 0 elsewhere.
//
// Rules for code that builds values:
//   * refer to cells only through `CellRef`, `->` and comparisons with nullptr;
//   * make cells only through Interpreter::NewCell / Interpreter::MakeCons;
//   * write into an existing cell only through Interpreter::WriteCell (the cell
//     store must learn when a kept cell starts to refer to newer cells);
//   * store computed reals only through MakeNumber (it rounds to the stored
//     format).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace krelvane {

struct Value;
using CellRef = Value*;

// A cell reference as a record's field holds it: aligned to 4 bytes rather
// than 8, so the record has no padding between its fields and a cell costs
// 124 bytes. It reads and writes as a CellRef; the compiler knows the stored
// pointer may be misaligned, so no reference to it is ever formed.
struct __attribute__((packed, aligned(4))) PackedRef {
  constexpr PackedRef(CellRef p = nullptr) : ref(p) {}  // NOLINT: implicit by design
  constexpr operator CellRef() const { return ref; }    // NOLINT: implicit by design
  CellRef operator->() const { return ref; }
  Value& operator*() const { return *ref; }

 private:
  CellRef ref;
};

enum class ValueKind : std::uint8_t {
  Nil = 0,
  Number = 1,
  String = 2,
  Boolean = 3,
  List = 4,
  Symbol = 5,
  Function = 6,
  Builtin = 7,
};

// A length and up to Capacity 8-bit characters. Assignment cuts longer text.
template <std::size_t Capacity>
class ShortString {
 public:
  static constexpr std::size_t kCapacity = Capacity;

  constexpr ShortString() = default;
  constexpr ShortString(std::string_view s) { Assign(s); }  // NOLINT: implicit by design

  constexpr void Assign(std::string_view s) {
    length_ = static_cast<std::uint8_t>(s.size() < Capacity ? s.size() : Capacity);
    for (std::size_t i = 0; i < Capacity; ++i) chars_[i] = i < length_ ? s[i] : '\0';
  }
  constexpr std::string_view View() const { return std::string_view(chars_, length_); }
  constexpr std::size_t Size() const { return length_; }
  constexpr bool Empty() const { return length_ == 0; }
  constexpr char operator[](std::size_t i) const { return chars_[i]; }

  // Unused characters are always zero, so equal strings are equal records.
  friend bool operator==(const ShortString& a, const ShortString& b) {
    return std::memcmp(&a, &b, sizeof(ShortString)) == 0;
  }
  friend constexpr bool operator==(const ShortString& a, std::string_view b) {
    return a.View() == b.substr(0, b.size() < Capacity ? b.size() : Capacity);
  }

 private:
  std::uint8_t length_ = 0;
  char chars_[Capacity] = {};
};

using Text = ShortString<32>;
using Name = ShortString<16>;

// A real of the stored 6-byte format (a 40-bit significand, magnitudes from
// 2^-128 to just below 2^127, and zero), kept in a double so that reading it
// costs one load; it sits in the record's 8 bytes from offset 50 without
// padding. A double written to it that is not of the stored format (more
// significant bits, out of range, infinite, NaN) is rounded by RoundReal
// first, so only stored reals are ever kept.
class __attribute__((packed, aligned(2))) Real48 {
 public:
  constexpr Real48() = default;
  Real48(double x) { Store(x); }  // NOLINT: implicit by design
  Real48& operator=(double x) {
    Store(x);
    return *this;
  }
  // x already of the stored format (StoredReal of it is x): no rounding.
  void SetStored(double x) { value_ = x; }
  operator double() const { return value_; }  // NOLINT: implicit by design

 private:
  void Store(double x);
  double value_ = 0.0;
};

struct Value {
  PackedRef binding = nullptr;
  PackedRef nextDepth = nullptr;
  Text text;
  Real48 number;
  bool truth = false;
  PackedRef car = nullptr;
  PackedRef cdr = nullptr;
  ValueKind kind = ValueKind::Nil;
  Name name;
  std::uint8_t transient = 1;
  PackedRef chain = nullptr;
  PackedRef allocNext = nullptr;
  PackedRef self = nullptr;
  std::uint32_t depth = 0;

  Value() = default;
  Value(const Value& other) { CopyFrom(other); }
  // Becomes a copy of NilValue with the given kind (and nothing else set):
  // the start of every constructed value, without reading NilValue.
  void ResetTo(ValueKind k) {
    binding = nullptr;
    nextDepth = nullptr;
    text = Text();
    number = Real48();
    truth = false;
    car = nullptr;
    cdr = nullptr;
    kind = k;
    name = Name();
    transient = 1;
    chain = nullptr;
    allocNext = nullptr;
    self = nullptr;
    depth = 0;
  }
  Value& operator=(const Value& other) {
    CopyFrom(other);
    return *this;
  }

 private:
  // Copies the record in pieces that never split a reference or the number,
  // so a field read straight after a copy is served from one store (a read
  // spanning two stores waits for both to reach the cache).
  void CopyFrom(const Value& other) {
    auto* to = reinterpret_cast<unsigned char*>(this);
    const auto* from = reinterpret_cast<const unsigned char*>(&other);
    CopyPiece<32>(to, from, 0);    // binding, nextDepth, text but its last 17 bytes
    CopyPiece<8>(to, from, 32);    // text
    CopyPiece<4>(to, from, 40);    // text
    CopyPiece<16>(to, from, 44);   // the end of text, number, truth
    CopyPiece<16>(to, from, 60);   // car, cdr
    CopyPiece<16>(to, from, 76);   // kind, the start of name
    CopyPiece<4>(to, from, 92);    // the end of name, transient
    CopyPiece<16>(to, from, 96);   // chain, allocNext
    CopyPiece<8>(to, from, 112);   // self
    CopyPiece<4>(to, from, 120);   // depth
  }
  template <std::size_t N>
  static void CopyPiece(unsigned char* to, const unsigned char* from, std::size_t at) {
    std::memcpy(to + at, from + at, N);
  }
};
static_assert(sizeof(Value) == 124 && offsetof(Value, number) == 50 && offsetof(Value, truth) == 58 &&
                  offsetof(Value, car) == 60 &&
                  offsetof(Value, chain) == 96 && offsetof(Value, self) == 112,
              "Value::CopyFrom's pieces follow this layout");

// The four constants. Nothing writes to them; operations copy them.
inline const Value NilValue{};
inline const Value QuoteSymbol = [] {
  Value v;
  v.kind = ValueKind::Symbol;
  v.name = Name("QUOTE");
  return v;
}();
inline const Value TrueValue = [] {
  Value v;
  v.kind = ValueKind::Boolean;
  v.truth = true;
  return v;
}();
inline const Value FalseValue = [] {
  Value v;
  v.kind = ValueKind::Boolean;
  return v;
}();

// Stored real format: a 40-bit significand, magnitudes from 2^-128 (about
// 2.9e-39) to (2 - 2^-39) * 2^126 (about 1.7e38), and zero; no infinities and
// no NaN. RoundReal rounds to the nearest such value, magnitudes below the
// smallest become 0. Values beyond the largest magnitude (and NaN) are not
// representable: callers test with RealInRange and decide; RoundReal clamps
// them to the largest magnitude of their sign (NaN to 0) so nothing unstorable
// is ever kept.
inline constexpr double kLargestReal = 0x1.fffffffffep+126;  // (2 - 2^-39) * 2^126
inline constexpr double kSmallestReal = 2.938735877055719e-39;  // 2^-128
bool RealInRange(double x);
double RoundReal(double x);
// RoundReal(x), without its work for a value that is already in the stored
// format (no significand bits below the 40th, within the range): whole numbers
// and most results of whole-number arithmetic.
double StoredReal(double x);
// An extended-precision value (a result computed wider, a literal read in
// extended precision) rounded as if once, straight to the nearest value of the
// stored format's 40-bit significand (halves to even); a magnitude below the
// smallest stored one becomes 0. Rounding it to double first and then to the
// stored format could put a value just past a halfway point of the stored
// format on that point, and then round it the wrong way. A magnitude that
// rounds beyond the largest stored one comes back beyond it (possibly
// infinite), for the caller to refuse.
double RoundExtended(long double x);

// Constructors: each starts from a copy of NilValue, then sets name (cut to 16
// characters), kind and payload.
void MakeNamed(Value& v, std::string_view name, ValueKind kind);
void MakeNumber(Value& v, std::string_view name, double x);  // x passes RoundReal
void MakeString(Value& v, std::string_view name, std::string_view s);  // cut to 32

bool IsSelfEvaluating(const Value& v);  // Number, String, Boolean

// Number of records along the cdr chain until a Nil (a Symbol counts 1).
// Stops at a record that has no cdr cell (an atom at the end of an improper
// list, or an atom given directly): such a record counts as one more element.
// On a cycle made by SETF it counts every distinct cell once and stops.
std::int64_t ListLength(const Value& v);

// ListLength, with a plain walk for the common short list that ends in the
// empty list (argument and parameter lists).
inline std::int64_t QuickListLength(const Value& v) {
  constexpr int kShortWalk = 8;
  const Value* node = &v;
  for (int count = 0; count < kShortWalk; ++count) {
    if (node->kind == ValueKind::Nil) return count;
    if (node->kind != ValueKind::List || node->cdr == nullptr) break;
    node = node->cdr;
  }
  return ListLength(v);
}

// Structural equality by kind; two Nil values are never equal. Iterative and
// safe on cycles (a pair of positions met again counts as equal).
bool ValuesEqual(const Value& a, const Value& b);
bool ListsEqual(const Value& a, const Value& b);

// base^exp with 32-bit wrap-around; exp 0 gives 1. A negative exponent gives
// 0 (repeated multiplication never reaches it; POWER decides what to report).
std::int32_t IntPower(std::int16_t base, std::int16_t exp);

}  // namespace krelvane
