#include "tv/driver/keys.h"

namespace {

// Alt+letter codes carry the PC scan code of the letter, which follows the
// keyboard rows rather than the alphabet.
constexpr uint16_t kAltLetterCodes[26] = {
    kbAltA, kbAltB, kbAltC, kbAltD, kbAltE, kbAltF, kbAltG, kbAltH, kbAltI,
    kbAltJ, kbAltK, kbAltL, kbAltM, kbAltN, kbAltO, kbAltP, kbAltQ, kbAltR,
    kbAltS, kbAltT, kbAltU, kbAltV, kbAltW, kbAltX, kbAltY, kbAltZ,
};

int LetterIndex(char32_t letter) {
  if (letter >= U'a' && letter <= U'z') return static_cast<int>(letter - U'a');
  if (letter >= U'A' && letter <= U'Z') return static_cast<int>(letter - U'A');
  return -1;
}

}  // namespace

uint16_t GetAltCode(char32_t letter) {
  int index = LetterIndex(letter);
  return index < 0 ? kbNoKey : kAltLetterCodes[index];
}

char GetAltChar(uint16_t keyCode) {
  if ((keyCode & 0x00FF) != 0 || keyCode == 0) return 0;
  for (int i = 0; i < 26; ++i) {
    if (kAltLetterCodes[i] == keyCode) return static_cast<char>('A' + i);
  }
  return 0;
}

