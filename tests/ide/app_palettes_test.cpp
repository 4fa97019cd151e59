#include "ide/app_palettes.h"

#include <gtest/gtest.h>

namespace {

// The environment's palettes are the framework's with the help window's
// eight entries (from apHelp) filled in; the colours those eight give are
// checked on the screen (environment_commands_test.cpp).
TEST(AppPalettes, TheStandardEntriesThenEightForTheHelpWindow) {
  for (int which : {apColor, apBlackWhite, apMonochrome}) {
    SCOPED_TRACE(which);
    const TPalette& palette = AppPalettes(which);
    const TPalette& standard = StandardAppPalette(which);
    ASSERT_EQ(palette.size(), standard.size());
    ASSERT_EQ(palette.size(), kAppPaletteSize);
    for (int i = 1; i < apHelp; ++i) EXPECT_EQ(palette[i], standard[i]) << "entry " << i;
    for (int i = apHelp + 8; i <= kAppPaletteSize; ++i) EXPECT_EQ(palette[i], standard[i]) << "entry " << i;
  }
}

}  // namespace
