/*
 * Keeps one bit per command from 0 to 255, and lets larger numbers pass through unchanged by
 * enabling or disabling.
 */
#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>

// The set of enabled commands 0..255. Commands above 255 cannot be disabled
// and always count as members.
class TCommandSet {
 public:
  // A new set holds every command.
  TCommandSet() { bits_.set(); }
  static TCommandSet Empty() {
    TCommandSet set;
    set.bits_.reset();
    return set;
  }

  // The range test must come first, because bitset::test throws for 256 and above.
  bool Has(uint16_t command) const { return command > 255 || bits_.test(command); }
  void EnableCmd(uint16_t command) {
    if (command <= 255) bits_.set(command);
  }
  void DisableCmd(uint16_t command) {
    if (command <= 255) bits_.reset(command);
  }
  void EnableCmd(const TCommandSet& other) { bits_ |= other.bits_; }
  void DisableCmd(const TCommandSet& other) { bits_ &= ~other.bits_; }
  TCommandSet& operator+=(uint16_t command) { EnableCmd(command); return *this; }
  TCommandSet& operator-=(uint16_t command) { DisableCmd(command); return *this; }
  // Looks at the stored bits only: an empty set still answers true to Has(300).
  bool IsEmpty() const { return bits_.none(); }
  friend bool operator==(const TCommandSet&, const TCommandSet&) = default;

  // Starts from Empty because a default set is full; Of({5, 300}) stores only bit 5.
  static TCommandSet Of(std::initializer_list<uint16_t> commands) {
    TCommandSet set = Empty();
    for (uint16_t command : commands) set.EnableCmd(command);
    return set;
  }

 private:
  std::bitset<256> bits_;
};
