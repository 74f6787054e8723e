// Block style files: looks and colours, and lines that are refused.
#include <gtest/gtest.h>

#include "files/test_temp_folder.h"
#include "tools/block_style.h"

namespace {

// Colours 0 and 15 are the two ends of the accepted range, and 7 stands for the unlisted ones. The
// mixed case in "#0a0B0c" exercises both letter branches of the parser.
TEST(ToolsBlockStyle, ReadsLookAndColoursAndLeavesTheRestGrey) {
  QVTempFolder folder;
  const std::string path = folder.write("style.txt", "# comment\nstyle flat\ncolour 0 #0a0B0c\ncolour 15 #ff8000\n");
  QVBlockStyle style;
  ASSERT_TRUE(QVBlockStyle_read(path.c_str(), &style));
  EXPECT_EQ(style.look, QV_TILE_FLAT);
  EXPECT_EQ(style.colours[0].r, 10);
  EXPECT_EQ(style.colours[0].g, 11);
  EXPECT_EQ(style.colours[0].b, 12);
  EXPECT_EQ(style.colours[15].r, 255);
  EXPECT_EQ(style.colours[15].g, 128);
  EXPECT_EQ(style.colours[7].r, 128);
}

// Each bad line breaks one rule: an unknown look, an index past either end, too few digits, no
// '#', a letter beyond f, or an unknown key.
TEST(ToolsBlockStyle, BadLinesAndMissingFilesAreRefused) {
  QVTempFolder folder;
  for (const char* bad : {"style round\n", "colour 16 #ffffff\n", "colour -1 #ffffff\n", "colour 1 #fff\n", "colour 1 ffffff\n",
                          "colour 1 #ggffff\n", "shade 1 #ffffff\n"}) {
    SCOPED_TRACE(bad);
    QVBlockStyle style;
    EXPECT_FALSE(QVBlockStyle_read(folder.write("bad.txt", bad).c_str(), &style));
  }
  QVBlockStyle style;
  EXPECT_FALSE(QVBlockStyle_read(folder.file("missing.txt").c_str(), &style));
}

}  // namespace
