// Release 0.36's result page as the game's own fonts set it, on a memory
// screen: a long report's lines and the help line each keep their place.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "frontend/screens/test_result_page.h"
#include "releases/r036/screens/result036.h"
#include "releases/r036/ui/options/options036.h"
#include "releases/r041/screens/screens041.h"

namespace {

struct ResultPage036 : QVResultPageTest {
  ResultPage036() : QVResultPageTest(QV_GAME_DIR_PATH "/qv.dat") {}
};

TEST_F(ResultPage036, ALongReportEndsAboveTheHelpLine) {
  QVTest_setLongGame(&player, 6100);
  std::string report;
  QVResult_buildReportAt036(&report, &player.view, QVTest_utc(2007, 5, 11, 14, 5), QVOptions036_valueText);
  QVResult_drawPage036(report);
  EXPECT_TRUE(QVTest_showsClean(QVTestBox_centred("Press Rotate", bigFont, QV_SCREEN_W_041 / 2, QV_RESULT_HELP_Y_041),
                                bigFont));
}

}  // namespace
