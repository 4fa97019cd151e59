// The number format over arbitrary reals.
//
// Each 8 bytes of input give four numbers: the bytes as the bit pattern of a
// real (any real at all, infinities and NaNs included), the first four as a
// 32-bit whole number (the region of the integer form and its edges), and
// that whole number scaled down by a power of ten and by a power of two
// (values near the rounding of the tenth decimal).
//
// Every number is printed through PrintNumber into a sink and through
// FormatNumber; both texts must agree, hold at most 32 printable characters,
// and equal the text that ReferenceText derives from the format's rules.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "interp/interpreter.h"
#include "interp/output_sink.h"
#include "interp/printer.h"

namespace {

constexpr std::size_t kMaxLength = 32;
constexpr std::size_t kDecimals = 10;
// The largest stored magnitude, 40 significant bits all set times 2^87, built
// here rather than taken from the interpreter so that a wrong constant there
// shows.
const double kLargestStored = std::ldexp(std::ldexp(1.0, 40) - 1.0, 87);

// The 18 significant digits of a positive finite real and the decimal
// exponent of the first one.
struct Digits {
  std::string digits;
  int exponent = 0;
};

Digits SignificantDigits(double magnitude) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17e", magnitude);
  Digits d;
  d.digits.push_back(buffer[0]);
  const char* p = buffer + 2;
  while (*p != 'e') d.digits.push_back(*p++);
  d.exponent = std::atoi(p + 1);
  return d;
}

// Adds one to a string of decimal digits (a carry out grows it by one).
std::string Increment(std::string digits) {
  std::size_t i = digits.size();
  while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
  if (i == 0) return "1" + digits;
  ++digits[i - 1];
  return digits;
}

std::string FixedText(double x) {
  const Digits d = SignificantDigits(std::fabs(x));
  // Lay the digits out around the decimal point.
  std::string whole;
  std::string fraction;
  if (d.exponent >= 0) {
    const std::size_t split = static_cast<std::size_t>(d.exponent) + 1;
    whole = d.digits.substr(0, std::min(split, d.digits.size()));
    if (split > d.digits.size()) whole.append(split - d.digits.size(), '0');
    if (split < d.digits.size()) fraction = d.digits.substr(split);
  } else {
    whole = "0";
    fraction = std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
  }
  // Round at the tenth decimal, a fifth-or-more eleventh digit going up.
  const bool round_up = fraction.size() > kDecimals && fraction[kDecimals] >= '5';
  fraction.resize(kDecimals, '0');
  if (round_up) {
    const std::string all = Increment(whole + fraction);
    whole = all.substr(0, all.size() - kDecimals);
    fraction = all.substr(all.size() - kDecimals);
  }
  const std::size_t first = whole.find_first_not_of('0');
  whole = first == std::string::npos ? "0" : whole.substr(first);
  return (x < 0 ? "-" : "") + whole + "." + fraction;
}

std::string ScientificText(double x) {
  const Digits d = SignificantDigits(std::fabs(x));
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "E%c%04d", d.exponent < 0 ? '-' : '+',
                std::abs(d.exponent));
  return std::string(x < 0 ? "-" : " ") + d.digits.substr(0, 1) + "." + d.digits.substr(1) +
         exponent;
}

// The text the format's rules give for a finite x, cut to 32 characters.
std::string ReferenceText(double x) {
  std::string text;
  if (x == std::trunc(x) && x <= 32767.0 && x >= -2147483648.0) {
    text = std::to_string(static_cast<long long>(x));
  } else if (std::fabs(x) >= 1e36) {
    text = ScientificText(x);
  } else {
    text = FixedText(x);
  }
  if (text.size() > kMaxLength) text.resize(kMaxLength);
  return text;
}

[[noreturn]] void Fail(const char* what, double x, const std::string& got,
                       const std::string& expected) {
  std::fprintf(stderr, "print_number_fuzzer: %s for %.17g (bits %016llx): got \"%s\", expected \"%s\"\n",
               what, x, static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(x)),
               got.c_str(), expected.c_str());
  std::abort();
}

void Check(krelvane::Interpreter& interp, krelvane::StringSink& sink, double x) {
  const std::string formatted = krelvane::FormatNumber(x);
  sink.text.clear();
  krelvane::PrintNumber(interp, x);
  if (sink.text != formatted) Fail("PrintNumber and FormatNumber differ", x, sink.text, formatted);
  if (formatted.size() > kMaxLength) Fail("longer than 32 characters", x, formatted, "");
  for (unsigned char c : formatted) {
    if (c < 0x20 || c > 0x7e) Fail("unprintable character", x, formatted, "");
  }
  if (std::isnan(x)) return;  // only the length and the characters are fixed
  // An infinity prints as the largest stored magnitude of its sign.
  const std::string expected = ReferenceText(std::isinf(x) ? std::copysign(kLargestStored, x) : x);
  if (formatted != expected) Fail("wrong text", x, formatted, expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // KRELVANE_FUZZ_FINITE_ONLY=1 leaves out infinities and NaNs, to go on
  // fuzzing the rest of the format while a finding about them is open.
  static const bool finite_only = std::getenv("KRELVANE_FUZZ_FINITE_ONLY") != nullptr;
  static krelvane::Interpreter interp;
  static krelvane::StringSink sink;
  interp.SetOutput(&sink);
  for (std::size_t at = 0; at + 8 <= size; at += 8) {
    std::uint64_t bits;
    std::memcpy(&bits, data + at, sizeof bits);
    const double any = std::bit_cast<double>(bits);
    const double whole = static_cast<double>(static_cast<std::int32_t>(bits & 0xffffffffu));
    const double tenths = whole / std::pow(10.0, static_cast<double>((bits >> 32) & 15));
    const double halves = std::ldexp(whole, -static_cast<int>((bits >> 40) & 63));
    if (std::isfinite(any) || !finite_only) Check(interp, sink, any);
    Check(interp, sink, whole);
    Check(interp, sink, tenths);
    Check(interp, sink, halves);
  }
  return 0;
}
