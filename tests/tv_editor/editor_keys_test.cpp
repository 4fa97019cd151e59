/*
 * Runs a table of editing scenarios, each made of a starting text, a key script and the expected
 * result. The parameterised test loads the text into an editor window, plays the keys and turns
 * the editor back into marked text, so a single string comparison covers text, cursor and
 * selection together. GoogleTest builds a new fixture for each row, and with it a new application,
 * so a row has to set up any mode it depends on, such as overwrite or autoindent off, with its own
 * keys. Adding a row to the table is enough to add a test.
 */
#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "tv/core/commands.h"

namespace {

// Rows are filled by position, so the order of the members matters. The texts are C strings that
// end at the first NUL, so a row cannot hold a NUL byte.
struct EditCase {
  // Doubles as the test's name once every character that is not a letter or digit has become '_'.
  // Two names must therefore differ in more than punctuation: "ctrl+x" and "ctrl x" would both
  // become "ctrl_x", and GoogleTest rejects duplicates.
  const char* name;
  const char* before;  // '|' cursor, '^' other end of the selection
  // Played in order within one editor. A two-key command takes two entries, such as K(kbCtrlK)
  // then T("b"), while one T("XY") types several characters.
  std::vector<Key> keys;
  // Written in the same marks as `before`. A result without '^' also asserts that no selection is
  // left, and the side on which '^' stands checks the direction: "a|bc^" was selected backwards,
  // "a^bc|" forwards.
  const char* after;
};

// Every command as keys on a text: what the text, cursor and selection become.
const EditCase kEditCases[] = {
    {"typing inserts", "ab|c", {T("XY")}, "abXY|c"},
    {"typing replaces the selection", "a^bc|d", {T("X")}, "aX|d"},
    {"typing UTF-8", "a|", {T("é€")}, "aé€|"},
    {"backspace", "ab|c", {K(kbBack)}, "a|c"},
    {"backspace takes a whole UTF-8 character", "hé|", {K(kbBack)}, "h|"},
    {"backspace takes CR LF as one", "ab\r\n|cd", {K(kbBack)}, "ab|cd"},
    {"backspace at the start does nothing", "|ab", {K(kbBack)}, "|ab"},
    {"del", "a|bc", {K(kbDel)}, "a|c"},
    {"del joins CR LF lines", "ab|\r\ncd", {K(kbDel)}, "ab|cd"},
    {"del removes the selection", "^abc|d", {K(kbDel)}, "|d"},
    {"del at the end does nothing", "ab|", {K(kbDel)}, "ab|"},
    {"left over UTF-8", "hé|", {K(kbLeft)}, "h|é"},
    {"left over CR LF", "a\r\n|b", {K(kbLeft)}, "a|\r\nb"},
    {"right over CR LF", "a|\r\nb", {K(kbRight)}, "a\r\n|b"},
    {"right over an invalid byte", "a|\xff!", {K(kbRight)}, "a\xff|!"},
    {"home and end", "ab|c\nd", {K(kbHome), T("<"), K(kbEnd), T(">")}, "<abc>|\nd"},
    {"down keeps the column", "abcd|\nx\nabcdef", {K(kbDown), K(kbDown)}, "abcd\nx\nabcd|ef"},
    {"up keeps the column over tabs", "\tx\nabcdefgh|ij", {K(kbUp)}, "\t|x\nabcdefghij"},
    {"up into a tab lands before it", "\tx\nabc|", {K(kbUp)}, "|\tx\nabc"},
    {"down on the last line stays", "ab|", {K(kbDown)}, "ab|"},
    {"ctrl+right by words", "|(defun f (x) x)", {K(kbCtrlRight), K(kbCtrlRight), K(kbCtrlRight)}, "(defun f |(x) x)"},
    {"ctrl+left by words", "(setq my-var 1)|", {K(kbCtrlLeft), K(kbCtrlLeft), K(kbCtrlLeft)}, "(setq |my-var 1)"},
    {"ctrl+pgdn and ctrl+pgup", "a\nb|\nc", {K(kbCtrlPgDn), T("!"), K(kbCtrlPgUp), T("?")}, "?|a\nb\nc!"},
    {"ctrl+home and ctrl+end", "a\nb|\nc", {K(kbCtrlEnd), T("!"), K(kbCtrlHome), T("?")}, "?|a\nb\nc!"},
    {"enter keeps LF", "ab|cd", {K(kbEnter)}, "ab\n|cd"},
    {"enter keeps CR LF", "x\r\ny|", {K(kbEnter)}, "x\r\ny\r\n|"},
    {"enter autoindents", "  (a|)", {K(kbEnter), T("b")}, "  (a\n  b|)"},
    {"enter replaces the selection", "a^bc|d", {K(kbEnter)}, "a\n|d"},
    {"ctrl+o turns autoindent off", "  a|", {K(kbCtrlO), K(kbEnter)}, "  a\n|"},
    {"tab inserts a tab", "a|b", {K(kbTab)}, "a\t|b"},
    {"ins toggles overwrite", "a|bc", {K(kbIns), T("XY"), K(kbIns), T("Z")}, "aXYZ|"},
    {"overwrite stops at the line end", "a|\nb", {K(kbIns), T("XY")}, "aXY|\nb"},
    {"overwrite takes a whole character", "|éa", {K(kbIns), T("x")}, "x|a"},
    {"ctrl+y deletes the line", "a\nb|c\nd", {K(kbCtrlY)}, "a\n|d"},
    {"ctrl+y on the last line", "a\nb|c", {K(kbCtrlY)}, "a\n|"},
    {"ctrl+t deletes a word", "(|setq x)", {K(kbCtrlT)}, "(|x)"},
    {"ctrl+g deletes a character", "a|bc", {K(kbCtrlG)}, "a|c"},
    {"ctrl+q y deletes to the line end", "ab|cd\ne", {K(kbCtrlQ), T("y")}, "ab|\ne"},
    {"ctrl+q s and d", "ab|cd", {K(kbCtrlQ), T("s"), T("<"), K(kbCtrlQ), K(kbCtrlD), T(">")}, "<abcd>|"},
    {"ctrl+q r and c", "a\nb|\nc", {K(kbCtrlQ), T("c"), T("!"), K(kbCtrlQ), T("R"), T("?")}, "?|a\nb\nc!"},
    {"unknown prefix pair does nothing", "a|b", {K(kbCtrlK), T("z"), T("x")}, "ax|b"},
    {"shift+right selects", "|abc", {S(kbRight), S(kbRight)}, "^ab|c"},
    {"shift+left selects backwards", "abc|", {S(kbLeft), S(kbLeft)}, "a|bc^"},
    {"shift+end selects to the line end", "a|bc\nd", {S(kbEnd)}, "a^bc|\nd"},
    {"shift+down selects lines", "|ab\ncd\nef", {S(kbDown), S(kbDown)}, "^ab\ncd\n|ef"},
    {"shift+ctrl+right selects words", "|ab cd", {S(kbCtrlRight)}, "^ab |cd"},
    {"a movement without shift drops the selection", "^ab|c", {K(kbRight)}, "abc|"},
    {"ctrl+a selects everything", "ab|c", {K(kbCtrlA)}, "^abc|"},
    {"ctrl+k b and k mark a block",
     "|abcd",
     {K(kbCtrlK), T("b"), K(kbRight), K(kbRight), K(kbCtrlK), T("k")},
     "^ab|cd"},
    {"ctrl+k y deletes the block", "a^bc|d", {K(kbCtrlK), K(kbCtrlY)}, "a|d"},
    {"ctrl+k h hides the block", "a^bc|d", {K(kbCtrlK), T("h")}, "abc|d"},
    {"a hidden block is not copied", "^ab|c", {K(kbCtrlK), T("h"), K(kbEnd), K(kbCtrlK), T("c")}, "abc|"},
    {"an edit forgets the block", "^ab|c", {K(kbEnd), T("x"), K(kbCtrlK), T("c")}, "abcx|"},
    {"ctrl+k c copies the block to the cursor", "^ab|c", {K(kbEnd), K(kbCtrlK), T("c")}, "abc^ab|"},
    {"ctrl+k v moves the block to the cursor", "^ab|cd", {K(kbEnd), K(kbCtrlK), T("v")}, "cd^ab|"},
    {"ctrl+k v inside the block does nothing", "^abcd|", {K(kbLeft), K(kbCtrlK), T("v")}, "abc|d"},
    {"ctrl+z undoes typing, ctrl+r redoes", "ab|", {T("cd"), K(kbCtrlZ)}, "ab|"},
    {"redo", "ab|", {T("cd"), K(kbCtrlZ), K(kbCtrlR)}, "abcd|"},
    {"undo restores a deleted selection", "a^bc|d", {K(kbDel), K(kbCtrlZ)}, "a^bc|d"},
    {"undo steps: typing after a move is a new step", "|", {T("ab"), K(kbLeft), T("X"), K(kbCtrlZ)}, "a|b"},
    {"ctrl+backspace deletes the word before", "(setq abc|)", {K(kbCtrlBack)}, "(setq |)"},
    {"menu keys left alone: shift+del without selection", "a|b", {K(kbShiftDel)}, "a|b"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EditCase. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

// EditorTest already derives from ::testing::Test, so only the parameter interface is added;
// ::testing::TestWithParam would bring in a second Test base.
class EditorKeys : public EditorTest, public ::testing::WithParamInterface<EditCase> {};

// For the first row, "ab|c" puts the cursor at offset 2, T("XY") inserts two characters there, and
// Marked must give "abXY|c" with the cursor at offset 4.
TEST_P(EditorKeys, Edit) {
  const EditCase& c = GetParam();
  TFileEditor* editor = EditorWith(c.before);
  Press(c.keys);
  EXPECT_EQ(Marked(*editor), c.after) << c.name;
}

// The prefix, suite, test and generated name combine into names such as
// Table/EditorKeys.Edit/typing_inserts, which can be given to a test filter to run one row.
INSTANTIATE_TEST_SUITE_P(Table, EditorKeys, ::testing::ValuesIn(kEditCases),
                         [](const ::testing::TestParamInfo<EditCase>& instance) {
                           // GoogleTest accepts only letters, digits and underscores here, and no
                           // empty name. "ctrl+k b and k mark a block" becomes
                           // "ctrl_k_b_and_k_mark_a_block".
                           std::string name;
                           // Goes byte by byte up to the terminating NUL. The cast below matters
                           // for bytes above 0x7F: where char is signed they would be negative,
                           // and std::isalnum is undefined for such values.
                           for (const char* p = instance.param.name; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

}  // namespace
