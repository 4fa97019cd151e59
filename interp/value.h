// The one record every Lisp datum and list cell is made of.
//
// A `Value` is a small record: a kind, a payload, a name and the links of a
// list. Copying a value copies the record only, never the cells it refers to,
// so after a copy both records share the same cells. Cells are `Value` records
// owned by the cell store (interp/cell_store.h); a `CellRef` names one. A cell
// never moves.
//
// Names and texts are held out of line: a `Name` is the number of an interned
// name (names are at most 16 characters and stay interned for the program's
// life), a `Text` a counted reference to a block of at most 32 characters
// (copies share the block; the last record to let go of it frees it). What
// a record holds of its kind (a number, the two links of a list, a text)
// shares one 8-byte payload. So a record is 20 bytes, its last two
// the cell store's (state and mark), which a copy never carries.
//
// Fields:
//   number     Number payload, kept in the stored real format (RoundReal).
//   car        List: cell of the first element. Function: cell of the body list.
//   cdr        List: cell of the rest. Function: cell of the parameter list.
//   self       heap cell: its own address; a copy keeps it (SETF writes there).
//   name       Symbol/Function/Builtin name; at most 16 characters.
//   textBlock  String payload: its Text block, at most 32 characters (cut on
//              assignment); read with TextView, set with SetText.
//   kind       which payload counts.
//   truth      Boolean payload (kept by MakeCons, read by AND and OR
//              whatever the kind).
// Whether a cell belongs to the current top-level form or is kept is its
// state in the cell store (Young or Old), not a field of the record.
//
// Rules for code that builds values:
//   * refer to cells only through `CellRef`, `->` and comparisons with nullptr;
//     a reference field may only ever name a cell of the store (or nothing);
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

// Every cell of every store lies in one reserved address range
// (interp/cell_store.cpp), so that a reference field holds 32 bits: the
// cell's address in units of kRefUnit bytes, 0 for none. The range lies
// below 16 GB, so that a reference is the address shifted, without a base;
// sanitizer builds, whose shadow memory takes those addresses, place it
// anywhere and count from its start (gCellBase).
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define KRELVANE_SHADOW_MEMORY 1
#endif
#endif
#if defined(KRELVANE_SANITIZE) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || \
    defined(KRELVANE_SHADOW_MEMORY)
inline constexpr bool kLowCellRange = false;
#else
inline constexpr bool kLowCellRange = true;
#endif
inline char* gCellBase = nullptr;
inline constexpr unsigned kRefShift = 2;
inline constexpr std::size_t kRefUnit = std::size_t{1} << kRefShift;
// Stress and sanitizer builds: aborts unless p is a cell of the range.
void CheckCellAddress(const void* p);

// No constructor, so that it can share the record's payload: it is set by
// assignment only (Value's constructors clear it).
class PackedRef {
 public:
  PackedRef& operator=(CellRef p) {
    ref_ = Encode(p);
    return *this;
  }
  PackedRef& operator=(std::nullptr_t) {
    ref_ = 0;
    return *this;
  }
  operator CellRef() const { return Decode(ref_); }  // NOLINT: implicit by design
  CellRef operator->() const { return Decode(ref_); }
  Value& operator*() const { return *Decode(ref_); }

  static std::uint32_t Encode(CellRef p) {
    // (In the low range nullptr shifts to 0 by itself.)
    if constexpr (kLowCellRange) {
#if defined(KRELVANE_STRESS) || defined(KRELVANE_SANITIZE)
      if (p != nullptr) CheckCellAddress(p);
#endif
      return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p) >> kRefShift);
    }
    if (p == nullptr) return 0;
#if defined(KRELVANE_STRESS) || defined(KRELVANE_SANITIZE)
    CheckCellAddress(p);
#endif
    return static_cast<std::uint32_t>(static_cast<std::size_t>(reinterpret_cast<char*>(p) - gCellBase) >>
                                      kRefShift);
  }
  static CellRef Decode(std::uint32_t r) {
    if constexpr (kLowCellRange) return reinterpret_cast<CellRef>(static_cast<std::uintptr_t>(r) << kRefShift);
    return r == 0 ? nullptr : reinterpret_cast<CellRef>(gCellBase + (static_cast<std::size_t>(r) << kRefShift));
  }
  std::uint32_t ref_;  // public only so that the class stays an aggregate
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

// A name of at most 16 characters, interned: equal names have equal numbers.
// Assignment cuts longer names. The empty name is number 0.
class Name {
 public:
  static constexpr std::size_t kCapacity = 16;

  constexpr Name() = default;
  Name(std::string_view s) { Assign(s); }  // NOLINT: implicit by design

  void Assign(std::string_view s) { id_ = s.empty() ? 0 : Intern(s.substr(0, s.size() < kCapacity ? s.size() : kCapacity)); }
  std::string_view View() const;
  std::size_t Size() const { return View().size(); }
  bool Empty() const { return id_ == 0; }
  char operator[](std::size_t i) const { return View()[i]; }
  std::uint32_t Id() const { return id_; }

  friend bool operator==(Name a, Name b) { return a.id_ == b.id_; }
  friend bool operator==(Name a, std::string_view b) {
    return a.View() == b.substr(0, b.size() < kCapacity ? b.size() : kCapacity);
  }

 private:
  static std::uint32_t Intern(std::string_view s);
  std::uint32_t id_ = 0;
};

// Texts of at most 32 characters, in counted blocks shared by the records
// that refer to them; block 0 is the empty text. Make cuts longer text.
class Text {
 public:
  static constexpr std::size_t kCapacity = 32;
  static std::uint32_t Make(std::string_view s);  // a new block held once, 0 for ""
  static std::string_view View(std::uint32_t block);
  static void Hold(std::uint32_t block);
  static void Drop(std::uint32_t block);
};

// A real of the stored 6-byte format (a 40-bit significand, magnitudes from
// 2^-128 to just below 2^127, and zero), kept in a double (aligned to 4
// bytes, as the record) so that reading it costs one load. A double written to it that is not of the stored format
// (more significant bits, out of range, infinite, NaN) is rounded by
// RoundReal first, so only stored reals are ever kept.
class __attribute__((packed, aligned(4))) Real48 {
 public:
  Real48() = default;  // trivial, so that it can share the payload (Value::Clear zeroes it)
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
  double value_;
};

// The cell store's bytes at the end of every record (meaningful in cells only).
enum class CellState : std::uint8_t { Free, Young, Old, Binding };
// The epoch of the marking walk that last reached a cell.
using Mark = std::uint8_t;

struct Value {
  // The payload: which member counts is told by kind. Links (car, cdr) exist
  // only in a List or a Function; read them through Car() and Cdr() wherever
  // the record may be of another kind.
  __extension__ union {
    Real48 number;  // Number
    __extension__ struct {
      PackedRef car;  // List: first element; Function: body list
      PackedRef cdr;  // List: the rest; Function: parameter list
    };
    std::uint32_t textBlock;  // String: its Text block (held by the record)
  };
  Name name;
  PackedRef self;
  ValueKind kind;
  // The truth is a field of every record, not only of a Boolean's payload:
  // AND and OR read it whatever a value is, and MakeCons keeps it.
  bool truth;
  // The cell store's (interp/cell_store.h); copies never carry them.
  CellState cellState_;
  Mark cellMark_;

  Value() : cellState_(CellState::Free), cellMark_(0) { Clear(ValueKind::Nil); }
  Value(const Value& other) : cellState_(CellState::Free), cellMark_(0) {
    CopyFrom(other);
  }
  ~Value() { DropText(); }
  Value& operator=(const Value& other) {
    if (&other != this) {
      DropText();  // a block other holds too stays
      CopyFrom(other);
    }
    return *this;
  }
  // Becomes a copy of NilValue with the given kind (and nothing else set):
  // the start of every constructed value, without reading NilValue.
  void ResetTo(ValueKind k) {
    DropText();
    Clear(k);
  }

  static bool HasLinks(ValueKind k) { return k == ValueKind::List || k == ValueKind::Function; }
  CellRef Car() const { return HasLinks(kind) ? static_cast<CellRef>(car) : nullptr; }
  CellRef Cdr() const { return HasLinks(kind) ? static_cast<CellRef>(cdr) : nullptr; }
  // Makes the record a List (or Function) with these links; the name and
  // the cell store's fields stay, the payload it held goes.
  void SetLinks(ValueKind k, CellRef first, CellRef rest) {
    DropText();
    kind = k;
    car = first;
    cdr = rest;
  }

  // The payload of a List or Function as it is stored: both links, packed,
  // in one number (equal numbers, equal links).
  std::uint64_t PackedLinks() const {
    std::uint64_t links = 0;
    std::memcpy(&links, static_cast<const void*>(this), sizeof links);  // the payload comes first
    return links;
  }

  std::string_view TextView() const {
    return kind == ValueKind::String ? Text::View(textBlock) : std::string_view();
  }
  // Kind String, holding s cut to 32 characters (the rest of the payload goes).
  void SetText(std::string_view s) {
    const std::uint32_t block = Text::Make(s);
    DropText();
    kind = ValueKind::String;
    number.SetStored(0.0);
    textBlock = block;
  }
  // The cell store's, for a cell just taken (it holds no text block):
  // becomes a copy of other, as assignment would, without letting go of
  // anything first.
  void FillFrom(const Value& other) { CopyFrom(other); }
  // The cell store's, for a cell it releases: lets go of a text block (the
  // rest of the record no longer counts).
  void LetGo() {
    DropText();
    kind = ValueKind::Nil;
  }
  // The cell store's, for a cell whose bytes were overwritten (poisoned):
  // it holds no block any more, without giving back what it never held.
  void ForgetText() { kind = ValueKind::Nil; }

 private:
  void DropText() {
    if (kind == ValueKind::String) Text::Drop(textBlock);
  }
  void Clear(ValueKind k) {
    number.SetStored(0.0);
    name = Name();
    self = nullptr;
    kind = k;
    truth = false;
  }
  // Every field but the cell store's; a String's block is held once more.
  void CopyFrom(const Value& other) {
    std::memcpy(static_cast<void*>(this), &other, kCopiedBytes);
    if (kind == ValueKind::String) Text::Hold(textBlock);
  }
  static constexpr std::size_t kCopiedBytes = 18;  // through truth
};
static_assert(sizeof(Value) == 20 && offsetof(Value, name) == 8 && offsetof(Value, kind) == 16 &&
                  offsetof(Value, cellState_) == 18,
              "Value::CopyFrom follows this layout");

// The four constants. Nothing writes to them; operations copy them.
inline const Value NilValue;
inline const Value QuoteSymbol = [] {
  Value v;
  v.kind = ValueKind::Symbol;
  v.name = Name("QUOTE");
  return v;
}();
inline const Value TrueValue = [] {
  Value v;
  v.ResetTo(ValueKind::Boolean);
  v.truth = true;
  return v;
}();
inline const Value FalseValue = [] {
  Value v;
  v.ResetTo(ValueKind::Boolean);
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
