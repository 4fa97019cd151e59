/*
 * Checks the translation of terminal input into key codes and mouse events. Escape sequences and
 * single characters are decoded by stateless functions and compared with tables of expected codes.
 * Mouse input takes two steps: a parser turns the text or bytes of one report into a MouseReport,
 * and a MouseTracker turns reports into events. The tracker remembers the held button and the
 * previous press, so the order and the times of the Translate calls decide the result.
 */
#include "tv/driver/key_decoder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// One input with its expected result. `bytes` includes the leading ESC, and `state` holds the
// modifier flags apart from the key code, because some keys have no code of their own for a
// modifier: Shift+Left is kbLeft with kbShift.
struct SequenceCase {
  const char* bytes;
  uint16_t keyCode;
  uint16_t state;
};

// What terminals send for the keys the environment binds or editors use.
const SequenceCase kSequences[] = {
    {"\x1b[15~", kbF5, 0},              {"\x1b[15;5~", kbCtrlF5, kbCtrlShift},
    {"\x1b[15;3~", kbAltF5, kbAltShift}, {"\x1b[1;3R", kbAltF3, kbAltShift},
    {"\x1b[17;2~", kbShiftF6, kbShift},  {"\x1b[17~", kbF6, 0},
    {"\x1b[21~", kbF10, 0},             {"\x1bOP", kbF1, 0},
    {"\x1bOQ", kbF2, 0},                {"\x1bOR", kbF3, 0},
    {"\x1b[11~", kbF1, 0},              {"\x1b[[E", kbF5, 0},
    {"\x1b[29~", kbShiftF6, kbShift},   {"\x1b[3;2~", kbShiftDel, kbShift},
    {"\x1b[2;2~", kbShiftIns, kbShift}, {"\x1b[2;5~", kbCtrlIns, kbCtrlShift},
    {"\x1b[3;5~", kbCtrlDel, kbCtrlShift}, {"\x1b[3~", kbDel, 0},
    {"\x1b[2~", kbIns, 0},              {"\x1b[1;2D", kbLeft, kbShift},
    {"\x1b[1;2C", kbRight, kbShift},    {"\x1b[1;2A", kbUp, kbShift},
    {"\x1b[1;5D", kbCtrlLeft, kbCtrlShift}, {"\x1b[1;6C", kbCtrlRight, kbCtrlShift | kbShift},
    {"\x1b[1;5H", kbCtrlHome, kbCtrlShift}, {"\x1b[1;5F", kbCtrlEnd, kbCtrlShift},
    {"\x1b[5;5~", kbCtrlPgUp, kbCtrlShift}, {"\x1b[6;5~", kbCtrlPgDn, kbCtrlShift},
    {"\x1b[5;2~", kbPgUp, kbShift},     {"\x1b[1;2H", kbHome, kbShift},
    {"\x1bOH", kbHome, 0},              {"\x1b[H", kbHome, 0},
    {"\x1b[1~", kbHome, 0},             {"\x1b[7~", kbHome, 0},
    {"\x1bOF", kbEnd, 0},               {"\x1b[4~", kbEnd, 0},
    {"\x1b[8~", kbEnd, 0},              {"\x1bOA", kbUp, 0},
    {"\x1b[B", kbDown, 0},              {"\x1b[Z", kbShiftTab, kbShift},
    {"\x1bOM", kbEnter, 0},             {"\x1b[1;3A", kbAltUp, kbAltShift},
};

TEST(KeyDecoderTest, KnownSequencesGiveClassicCodes) {
  for (const SequenceCase& c : kSequences) {
    auto key = DecodeKeySequence(c.bytes);
    // The assertion stops the test before an empty optional is dereferenced. Printing from bytes +
    // 1 leaves out the ESC, so a failure message does not send a live control sequence to the
    // terminal.
    ASSERT_TRUE(key.has_value()) << std::string(c.bytes + 1);
    EXPECT_EQ(key->keyCode, c.keyCode) << std::string(c.bytes + 1);
    EXPECT_EQ(key->controlKeyState, c.state) << std::string(c.bytes + 1);
  }
}

TEST(KeyDecoderTest, SequenceTableHasNoDuplicates) {
  std::set<std::string> seen;
  for (const KeySequence& sequence : KnownKeySequences()) {
    // insert().second is false when the bytes were seen before. A repeated entry would give one
    // sequence two possible meanings, with the lookup order deciding between them.
    EXPECT_TRUE(seen.insert(sequence.bytes).second) << sequence.bytes.substr(1);
    EXPECT_NE(sequence.key.keyCode, kbNoKey) << sequence.bytes.substr(1);
  }
}

TEST(KeyDecoderTest, UnknownSequencesMeanNoKey) {
  // The last case ends in the known letter A, but its modifier 9 is not accepted, so the whole
  // sequence gives no key rather than a plain kbUp.
  for (const char* bytes : {"\x1b[200~", "\x1b[I", "\x1b[27;3;120~", "\x1b[120;3u", "\x1b[99~", "\x1b[1;9A"}) {
    EXPECT_FALSE(DecodeKeySequence(bytes).has_value()) << std::string(bytes + 1);
  }
}

// Completeness depends on the form alone, not on whether the key is known: "\x1b[200~" is complete
// here, yet the decoder gives no key for it. A reader can therefore tell when to stop collecting
// bytes. The form "\x1b[[" still needs one more character, as does "\x1bO".
TEST(KeyDecoderTest, SequenceCompleteness) {
  EXPECT_FALSE(IsCompleteSequence("\x1b["));
  EXPECT_FALSE(IsCompleteSequence("\x1b[1;5"));
  EXPECT_TRUE(IsCompleteSequence("\x1b[1;5D"));
  EXPECT_TRUE(IsCompleteSequence("\x1b[200~"));
  EXPECT_FALSE(IsCompleteSequence("\x1b[["));
  EXPECT_TRUE(IsCompleteSequence("\x1b[[A"));
  EXPECT_FALSE(IsCompleteSequence("\x1bO"));
  EXPECT_TRUE(IsCompleteSequence("\x1bOP"));
}

// `ch` is the input; `charCode` is the expected character, which can differ from it: 127 comes out
// as 8.
struct CharCase {
  char32_t ch;
  uint16_t keyCode;
  char32_t charCode;
};

TEST(KeyDecoderTest, CharactersBecomeKeys) {
  // Both 127 and 8 mean Backspace, while 10 is Ctrl-J and not Enter. A character up to 0xE9 in
  // this table is its own key code; 0x3BB does not fit that scheme, so it gets kbUnicodeChar and
  // only charCode tells which character it was.
  const CharCase cases[] = {
      {13, kbEnter, 13},  {9, kbTab, 9},      {27, kbEsc, 27},  {127, kbBack, 8},
      {8, kbBack, 8},     {1, kbCtrlA, 1},    {11, kbCtrlK, 11}, {25, kbCtrlY, 25},
      {10, kbCtrlJ, 10},  {'a', 'a', 'a'},    {'Z', 'Z', 'Z'},  {0xE9, 0xE9, 0xE9},
      {0x3BB, kbUnicodeChar, 0x3BB},
  };
  for (const CharCase& c : cases) {
    DecodedKey key = KeyFromCharacter(c.ch);
    EXPECT_EQ(key.keyCode, c.keyCode) << static_cast<int>(c.ch);
    EXPECT_EQ(key.charCode, c.charCode) << static_cast<int>(c.ch);
  }
  EXPECT_EQ(KeyFromCharacter(0).keyCode, kbNoKey);
}

TEST(KeyDecoderTest, EscPrefixMakesAltKeys) {
  // Letters give the same Alt code in either case, so 'x' and 'X' both become kbAltX. Keys that
  // already have a code, such as F5, are mapped as well, and Esc after Esc stays a plain kbEsc.
  const std::pair<DecodedKey, uint16_t> cases[] = {
      {KeyFromCharacter('x'), kbAltX},  {KeyFromCharacter('X'), kbAltX},  {KeyFromCharacter('f'), kbAltF},
      {KeyFromCharacter('e'), kbAltE},  {KeyFromCharacter('s'), kbAltS},  {KeyFromCharacter('t'), kbAltT},
      {KeyFromCharacter('w'), kbAltW},  {KeyFromCharacter('h'), kbAltH},  {KeyFromCharacter('1'), kbAlt1},
      {KeyFromCharacter('9'), kbAlt9},  {KeyFromCharacter('0'), kbAlt0},  {KeyFromCharacter(127), kbAltBack},
      {ModifiedKey(kbF5, 0), kbAltF5},  {ModifiedKey(kbF3, 0), kbAltF3},  {ModifiedKey(kbLeft, 0), kbAltLeft},
      {KeyFromCharacter(27), kbEsc},
  };
  for (const auto& [key, expected] : cases) {
    EXPECT_EQ(WithAlt(key).keyCode, expected) << std::hex << key.keyCode;
    // The Esc pair is left out because the test makes no demand on its Alt flag.
    if (expected != kbEsc) {
      EXPECT_TRUE(WithAlt(key).controlKeyState & kbAltShift);
    }
  }
  EXPECT_EQ(WithAlt(KeyFromCharacter(U'é')).keyCode, 0xE9);  // no Alt code: the character stays
}

TEST(KeyDecoderTest, ModifiedKeysWithoutOwnCodeKeepStateOnly) {
  // End has no separate code for Shift, so the code stays kbEnd and the modifier shows only in
  // controlKeyState.
  DecodedKey key = ModifiedKey(kbEnd, kXtermShift);
  EXPECT_EQ(key.keyCode, kbEnd);
  EXPECT_EQ(key.controlKeyState, kbShift);
  // Ctrl wins over Shift when both are held: the result is kbCtrlF1.
  EXPECT_EQ(ModifiedKey(kbF1, kXtermCtrl | kXtermShift).keyCode, kbCtrlF1);
  EXPECT_EQ(ModifiedKey(kbF12, kXtermAlt).keyCode, kbAltF12);
}

TEST(MouseDecoderTest, SgrReports) {
  // The fields are button, column and row. Columns and rows count from 1 in the report and from 0
  // in TPoint, so 10;5 becomes (9, 4). A final M is a press or motion and a final m a release.
  auto press = ParseSgrMouse("0;10;5M");
  ASSERT_TRUE(press);
  EXPECT_EQ(press->kind, MouseReport::Press);
  EXPECT_EQ(press->button, mbLeftButton);
  EXPECT_EQ(press->where, (TPoint{9, 4}));
  auto release = ParseSgrMouse("0;200;5m");
  ASSERT_TRUE(release);
  EXPECT_EQ(release->kind, MouseReport::Release);
  EXPECT_EQ(release->where.x, 199);
  // The first field also carries flags: 32 marks motion, 64 the wheel and 16 the Ctrl key, so 32
  // is a drag with button 0, the left one.
  auto drag = ParseSgrMouse("32;11;6M");
  ASSERT_TRUE(drag);
  EXPECT_EQ(drag->kind, MouseReport::Motion);
  auto right = ParseSgrMouse("2;1;1M");
  ASSERT_TRUE(right);
  EXPECT_EQ(right->button, mbRightButton);
  auto wheel = ParseSgrMouse("64;1;1M");
  ASSERT_TRUE(wheel);
  EXPECT_EQ(wheel->kind, MouseReport::Wheel);
  auto ctrl = ParseSgrMouse("16;3;3M");
  ASSERT_TRUE(ctrl);
  EXPECT_EQ(ctrl->controlKeyState, kbCtrlShift);
  // In order: no fields, a missing field, an empty field, a letter for a number, column 0 although
  // columns start at 1, a wrong final letter and no final letter.
  for (const char* bad : {"", "0;10M", "0;;5M", "a;1;1M", "0;0;5M", "0;10;5X", "0;10;5"}) {
    EXPECT_FALSE(ParseSgrMouse(bad).has_value()) << bad;
  }
}

TEST(MouseDecoderTest, X10Reports) {
  // Each value is sent with 32 added and positions count from 1, so column 9 arrives as 33 + 9 and
  // the left button, 0, as 32.
  auto press = ParseX10Mouse(32, 33 + 9, 33 + 4);
  ASSERT_TRUE(press);
  EXPECT_EQ(press->kind, MouseReport::Press);
  EXPECT_EQ(press->where, (TPoint{9, 4}));
  // 35 - 32 = 3 stands for a release and does not say which button it was.
  auto release = ParseX10Mouse(35, 40, 40);
  ASSERT_TRUE(release);
  EXPECT_EQ(release->kind, MouseReport::Release);
  // A button value below 32 cannot carry the offset and is rejected.
  EXPECT_FALSE(ParseX10Mouse(10, 40, 40).has_value());
}

TEST(MouseDecoderTest, WheelReportsBecomeWheelEvents) {
  struct Case {
    std::optional<MouseReport> report;
    uint8_t wheel;
    TPoint where;
    uint16_t controlKeyState;
  };
  // The button numbers add up from 64 for the wheel, 1 for down, 4 for Shift and 16 for Ctrl: 80
  // is Ctrl with wheel up, and 69 = 64 + 4 + 1 is Shift with wheel down. The X10 rows add the
  // offset of 32, so 0x60 = 96 is again 64.
  const Case cases[] = {
      {ParseSgrMouse("64;10;5M"), mwUp, {9, 4}, 0},
      {ParseSgrMouse("65;10;5M"), mwDown, {9, 4}, 0},
      {ParseSgrMouse("80;1;2M"), mwUp, {0, 1}, kbCtrlShift},
      {ParseSgrMouse("69;3;3M"), mwDown, {2, 2}, kbShift},
      {ParseX10Mouse(0x60, 33 + 7, 33 + 2), mwUp, {7, 2}, 0},
      {ParseX10Mouse(0x61, 33, 33), mwDown, {0, 0}, 0},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.report);
    // A new tracker for each case keeps earlier reports from influencing the result.
    MouseTracker tracker;
    TEvent event;
    ASSERT_TRUE(tracker.Translate(*c.report, 1000, event));
    EXPECT_EQ(event.what, evMouseWheel);
    EXPECT_EQ(event.mouse.wheel, c.wheel);
    EXPECT_EQ(event.mouse.where, c.where);
    EXPECT_EQ(event.mouse.controlKeyState, c.controlKeyState);
    EXPECT_EQ(event.mouse.buttons, 0);
  }
  // A wheel turn between two presses does not break the double click.
  MouseTracker tracker;
  TEvent event;
  // The presses at 1000 and 1030 are in the same cell and close in time; the wheel turn at 1020
  // must not replace the remembered press.
  ASSERT_TRUE(tracker.Translate(*ParseSgrMouse("0;5;5M"), 1000, event));
  ASSERT_TRUE(tracker.Translate(*ParseSgrMouse("0;5;5m"), 1010, event));
  ASSERT_TRUE(tracker.Translate(*ParseSgrMouse("65;5;5M"), 1020, event));
  ASSERT_TRUE(tracker.Translate(*ParseSgrMouse("0;5;5M"), 1030, event));
  EXPECT_TRUE(event.mouse.DoubleClick());
}

TEST(MouseDecoderTest, TrackerMakesDragsAndDoubleClicks) {
  MouseTracker tracker;
  TEvent event;
  // Dereferences without a check, so it may only be given reports that parse.
  auto report = [](const char* body) { return *ParseSgrMouse(body); };
  ASSERT_TRUE(tracker.Translate(report("0;5;5M"), 1000, event));
  EXPECT_EQ(event.what, evMouseDown);
  EXPECT_FALSE(event.mouse.DoubleClick());
  ASSERT_TRUE(tracker.Translate(report("0;5;5m"), 1050, event));
  EXPECT_EQ(event.what, evMouseUp);
  EXPECT_EQ(event.mouse.buttons, 0);
  ASSERT_TRUE(tracker.Translate(report("0;5;5M"), 1200, event));
  EXPECT_TRUE(event.mouse.DoubleClick());
  ASSERT_TRUE(tracker.Translate(report("0;5;5m"), 1250, event));
  // A third quick press starts over.
  ASSERT_TRUE(tracker.Translate(report("0;5;5M"), 1300, event));
  EXPECT_FALSE(event.mouse.DoubleClick());
  // Motion reports carry the held button even when the terminal omits it.
  ASSERT_TRUE(tracker.Translate(report("35;7;5M"), 1350, event));
  // Button 35 is 32 for motion plus 3 for no button, so the left button must come from the
  // tracker's memory of the press at 1300.
  EXPECT_EQ(event.what, evMouseMove);
  EXPECT_EQ(event.mouse.buttons, mbLeftButton);
  ASSERT_TRUE(tracker.Translate(report("0;7;5m"), 1400, event));
  // Too slow, or elsewhere: no double click.
  ASSERT_TRUE(tracker.Translate(report("0;7;5M"), 1450, event));
  // This press comes 150 after the one at 1300 but in column 7 instead of 5. The next one is in
  // the same cell but 2000 - 1450 = 550 later.
  EXPECT_FALSE(event.mouse.DoubleClick());
  tracker.Translate(report("0;7;5m"), 1460, event);
  ASSERT_TRUE(tracker.Translate(report("0;7;5M"), 2000, event));
  EXPECT_FALSE(event.mouse.DoubleClick());
  ASSERT_TRUE(tracker.Translate(report("64;1;1M"), 2100, event));
  EXPECT_EQ(event.what, evMouseWheel);
}

}  // namespace
