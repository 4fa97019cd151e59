/*
 * Builds each application palette once, on the first call, from a standard palette whose help
 * window entries are replaced, and hands out references to these lasting copies.
 */
#include "ide/app_palettes.h"

#include <array>
#include <cstdint>

namespace {

using HelpColors = std::array<uint8_t, 8>;

// Help window: frame passive, frame active, frame icons, scroll bar page,
// scroll bar controls, normal text, keyword, selected keyword.
constexpr HelpColors kColorHelp = {0x37, 0x3F, 0x3A, 0x13, 0x13, 0x30, 0x3E, 0x1E};
constexpr HelpColors kBlackWhiteHelp = {0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70};
constexpr HelpColors kMonochromeHelp = {0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70};

TPalette Build(int which, int colors, const HelpColors& help) {
  const TPalette& standard = StandardAppPalette(which, colors);
  std::array<uint8_t, kAppPaletteSize> entries{};
  // Palette entries count from 1 and the array from 0, hence the `- 1` here and below: the first
  // help colour goes to entries[apHelp - 1], that is, palette entry apHelp.
  for (int i = 1; i <= kAppPaletteSize; ++i) entries[static_cast<size_t>(i - 1)] = standard[i];
  for (size_t i = 0; i < help.size(); ++i) entries[apHelp - 1 + i] = help[i];
  return TPalette(entries.data(), kAppPaletteSize);
}

}  // namespace

const TPalette& AppPalettes(int which, int colors) {
  static const TPalette color = Build(apColor, 16, kColorHelp);
  static const TPalette eightColor = Build(apColor, 8, kColorHelp);
  static const TPalette blackWhite = Build(apBlackWhite, 16, kBlackWhiteHelp);
  static const TPalette monochrome = Build(apMonochrome, 16, kMonochromeHelp);
  switch (which) {
    case apBlackWhite:
      return blackWhite;
    case apMonochrome:
      return monochrome;
    default:
      // Any other `which` counts as colour: 8 colours select eightColor, 16 select color.
      return colors < 16 ? eightColor : color;
  }
}
