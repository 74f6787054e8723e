// Release 0.41's result page as the game's own fonts set it, on a memory
// screen: a long report's lines, the heading and the help line each keep
// their own place.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/screens/result_screen.h"
#include "frontend/screens/test_result_page.h"
#include "releases/r041/screens/result041.h"
#include "releases/r041/screens/screens041.h"
#include "releases/r041/ui/options/options041.h"

namespace {

constexpr const char* HELP = "Left/Right: Change; Rotate: close";

struct ResultPage041 : QVResultPageTest {
  ResultPage041() : QVResultPageTest(QV_GAME_DIR_PATH "/qv.dat") {}
};

TEST_F(ResultPage041, ALongReportEndsAboveTheHelpLine) {
  QVTest_setLongGame(&player, 6100);
  std::string report;
  // The time is passed in as a fixed value, so the report does not change with the day the test
  // runs.
  QVResult_buildReportAt041(&report, &player.view, QVTest_utc(2007, 12, 18, 14, 5), QVOptions041_valueName);
  // The count further down looks for this exact text, so the test stops here if the report lacks
  // it.
  ASSERT_NE(report.find("QV score: 6100"), std::string::npos) << report;

  QVResult_drawPageHelpAt(report, 0, QV_SCREEN_W_041 / 2, QV_RESULT_HELP_Y_041);
  std::vector<QVTestBox> boxes = QVTest_resultLineBoxes(report, QV_RESULT_HELP_Y_041);
  const QVTestBox help = QVTestBox_centred(HELP, bigFont, QV_SCREEN_W_041 / 2, QV_RESULT_HELP_Y_041);
  boxes.push_back(help);
  boxes.push_back(QVTestBox_centred("GAME OVER", bigFont, QV_SCREEN_W_041 / 2, 40));
  // Right-aligned with a 40-pixel margin: a label 100 pixels wide would start at 800 - 40 - 100 =
  // 660.
  const QVTestBox page = QVTestBox_of("Page 1", bigFont, QV_SCREEN_W_041 - 40 - text_length(bigFont, "Page 1"), 40);
  boxes.push_back(page);
  // Comparing with an empty list makes a failure print the entries that overlap.
  EXPECT_EQ(QVTest_overlaps(boxes), std::vector<std::string>{});
  // A line missing from the boxes cannot overlap anything, so the check above would pass without
  // it.
  EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(), [](const QVTestBox& b) { return b.text == "QV score: 6100"; }), 1)
      << "every line is on the page";
  EXPECT_TRUE(QVTest_showsClean(help, bigFont));
  EXPECT_TRUE(QVTest_showsClean(page, bigFont));
}

}  // namespace
