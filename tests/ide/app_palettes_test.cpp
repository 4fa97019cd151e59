#include "ide/app_palettes.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(AppPalettes, StandardEntriesThenTheHelpWindowsEight) {
  struct Case {
    int which;
    std::array<uint8_t, 8> help;
  } cases[] = {
      {apColor, {0x37, 0x3F, 0x3A, 0x13, 0x13, 0x30, 0x3E, 0x1E}},
      {apBlackWhite, {0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70}},
      {apMonochrome, {0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.which);
    const TPalette& palette = AppPalettes(c.which);
    const TPalette& standard = StandardAppPalette(c.which);
    ASSERT_EQ(palette.size(), appPaletteSize);
    for (int i = 1; i <= 127; ++i) EXPECT_EQ(palette[i], standard[i]) << "entry " << i;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(palette[128 + i], c.help[static_cast<size_t>(i)]) << "entry " << 128 + i;
    for (int i = 136; i <= appPaletteSize; ++i) EXPECT_EQ(palette[i], standard[i]) << "entry " << i;
  }
}

}  // namespace
