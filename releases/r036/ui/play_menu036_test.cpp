// Release 0.36's Play menu in a real window: its five gimmicks, "Play .qvm"
// and "Back" in columns of five, and the description it shows.
#include "releases/r036/ui/play_menu036.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include "frontend/screens/test_menu_script.h"
#include "releases/r036/ui/options/play_menu_items036.h"

namespace {

using PlayMenu036 = QVMenuScreenTest;

using namespace QVTestKeys;

using Case = QVMenuCase;

TEST_F(PlayMenu036, MovesRoundColumnsOfFiveAndChoosesItsItems) {
  // Items 0-4 and 5-6; one move, then a choice.
  const std::vector<Case> cases = {
      {"Left on 2 stays", 2, {{}, {LEFT}, {}, {X}}, 2, {"shift_wav", "line_wav"}},
      {"Left on 3 stays", 3, {{}, {LEFT}, {}, {X}}, 3, {"shift_wav", "line_wav"}},
      {"Left on 4 stays", 4, {{}, {LEFT}, {}, {X}}, 4, {"shift_wav", "line_wav"}},
      {"Left on 1 goes to Back", 1, {{}, {LEFT}, {}, {X}}, QV_PLAY_BACK_036, {"shift_wav", "line_wav"}},
      {"Left on Play .qvm goes to 0", QV_PLAY_REPLAY_036, {{}, {LEFT}, {}, {X}}, 0, {"shift_wav", "line_wav"}},
      {"Right on 4 stays (9 mod 5)", 4, {{}, {RIGHT}, {}, {X}}, 4, {"shift_wav", "line_wav"}},
      {"Right on Back goes to 1", QV_PLAY_BACK_036, {{}, {RIGHT}, {}, {X}}, 1, {"shift_wav", "line_wav"}},
      {"Right on 0 goes to Play .qvm", 0, {{}, {RIGHT}, {}, {X}}, QV_PLAY_REPLAY_036, {"shift_wav", "line_wav"}},
      {"Up from 0 is Back", 0, {{}, {UP}, {}, {X}}, QV_PLAY_BACK_036, {"shift_wav", "line_wav"}},
      {"Down from Back is 0", QV_PLAY_BACK_036, {{}, {DOWN}, {}, {X}}, 0, {"shift_wav", "line_wav"}},
      {"Down from 4 is Play .qvm", 4, {{}, {DOWN}, {}, {X}}, QV_PLAY_REPLAY_036, {"shift_wav", "line_wav"}},
      {"Enter chooses Baboo!", 4, {{}, {ENTER}}, 4, {"line_wav"}},
      {"Esc, then Enter", 3, {{}, {ESC}, {}, {ENTER}}, QV_PLAY_BACK_036, {"rotate_wav", "line_wav"}},
  };
  for (const Case& c : cases) QVMenuCase_expect(this, c, QVScenario036_runMenu);
}

TEST_F(PlayMenu036, TheCloseButtonLeavesWithBack) {
  script.beforeRead = [](size_t read) {
    if (read == 1) gameInput.quitRequest.store(1);
  };
  play({{}, {DOWN}});
  EXPECT_EQ(QVScenario036_runMenu(0), QV_PLAY_BACK_036);
}

// Main keeps the choice in the game's gimmick, as the record holds it, and
// opens the next menu there.
TEST_F(PlayMenu036, ReopensOnTheLastChoice) {
  const std::vector<Case> cases = {
      {"after Vs. w/Items", QVPlayMenu036_startOfGimmick(QVPlayMenu036_gimmickOfChoice(3)), {{}, {X}}, 3,
       {"line_wav"}},
      {"after Play .qvm", QVPlayMenu036_startOfGimmick(QVPlayMenu036_gimmickOfChoice(QV_PLAY_REPLAY_036)),
       {{}, {X}}, QV_PLAY_REPLAY_036, {"line_wav"}},
  };
  for (const Case& c : cases) QVMenuCase_expect(this, c, QVScenario036_runMenu);
}

TEST_F(PlayMenu036, TheHighlightedItemShowsItsDescription) {
  play({{}, {UP}, {}, {X}});
  EXPECT_EQ(QVScenario036_runMenu(0), QV_PLAY_BACK_036);
  // "Back" (item 6) stands second in the second column.
  const int x = 220, y = 180;
  EXPECT_EQ(getpixel(screen, x, y), textColor);
  EXPECT_EQ(getpixel(screen, x + 1, y + 1), hiliteColor);
  EXPECT_TRUE(QVTest_screenHas(x + 8, y + 16, x + 8 + 8 * 4, y + 23, textColor));
  // Its one line; Marathon's two are gone.
  EXPECT_TRUE(QVTest_screenHas(16, 360, 16 + 8 * 22, 367, textColor));
  EXPECT_FALSE(QVTest_screenHas(16 + 8 * 23, 360, 791, 367, textColor));
  EXPECT_FALSE(QVTest_screenHas(16, 390, 791, 397, textColor));
  // No eighth item below it.
  EXPECT_FALSE(QVTest_screenHas(220, 220, 420, 259, textColor));
  EXPECT_TRUE(QVTest_screenHas(16, 480, 300, 487, textColor)) << "the hint line";
}

}  // namespace
