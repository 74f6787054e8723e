// Release 0.41's Play menu in a real window: the gimmicks, "Play .qvm" and
// "Back" in columns of five, its menu word, and the description it shows.
#include "releases/r041/ui/play_menu041.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include "frontend/screens/test_menu_script.h"
#include "releases/r041/ui/options/play041.h"

namespace {

using PlayMenu041 = QVMenuScreenTest;

using namespace QVTestKeys;

using Case = QVMenuCase;

// A case gives the start, the keys held at each poll, the choice returned and the sounds in order.
// Left and Right step by five: 2 goes to 7, which is Back, while 3 would go to 8, which does not
// exist, so the selection stays. The empty polls release one key before the next is pressed.
TEST_F(PlayMenu041, MovesRoundColumnsOfFive) {
  // Items 0-4 and 5-7; one move, then a choice.
  const std::vector<Case> cases = {
      {"Left on 3 stays but sounds", 3, {{}, {LEFT}, {}, {X}}, 3, {"shift_wav", "line_wav"}},
      {"Left on 4 stays but sounds", 4, {{}, {LEFT}, {}, {X}}, 4, {"shift_wav", "line_wav"}},
      {"Left on 2 goes to Back", 2, {{}, {LEFT}, {}, {X}}, QV_PLAY_BACK_041, {"shift_wav", "line_wav"}},
      {"Left on Play .qvm goes to 1", QV_PLAY_REPLAY_041, {{}, {LEFT}, {}, {X}}, 1, {"shift_wav", "line_wav"}},
      {"Right on 5 goes to 0", 5, {{}, {RIGHT}, {}, {X}}, 0, {"shift_wav", "line_wav"}},
      {"Right on Back goes to 2", QV_PLAY_BACK_041, {{}, {RIGHT}, {}, {X}}, 2, {"shift_wav", "line_wav"}},
      {"Right on 3 stays, item 8 being none", 3, {{}, {RIGHT}, {}, {X}}, 3, {"shift_wav", "line_wav"}},
      {"Right on 0 goes to 5", 0, {{}, {RIGHT}, {}, {X}}, 5, {"shift_wav", "line_wav"}},
      {"Up from 0 is Back", 0, {{}, {UP}, {}, {X}}, QV_PLAY_BACK_041, {"shift_wav", "line_wav"}},
      {"Down from Back is 0", QV_PLAY_BACK_041, {{}, {DOWN}, {}, {X}}, 0, {"shift_wav", "line_wav"}},
      {"Down from 5 is Play .qvm", 5, {{}, {DOWN}, {}, {X}}, QV_PLAY_REPLAY_041, {"shift_wav", "line_wav"}},
  };
  for (const Case& c : cases) QVMenuCase_expect(this, c, QVScenario041_runMenu);
}

// Choosing wins over moving when both keys are held, so no shift_wav is expected with Enter and
// Up. Esc only moves the highlight to Back, and a further press is needed to leave.
TEST_F(PlayMenu041, EnterIsRotateRightAndEscGoesToBack) {
  const std::vector<Case> cases = {
      {"Enter chooses", 1, {{}, {ENTER}}, 1, {"line_wav"}},
      {"Enter with Up chooses without moving", 1, {{}, {ENTER, UP}}, 1, {"line_wav"}},
      {"Esc, then Enter", 3, {{}, {ESC}, {}, {ENTER}}, QV_PLAY_BACK_041, {"rotate_wav", "line_wav"}},
      {"Enter held at the start does nothing", 2, {{ENTER}, {ENTER}, {}, {X}}, 2, {"line_wav"}},
  };
  for (const Case& c : cases) QVMenuCase_expect(this, c, QVScenario041_runMenu);
}

TEST_F(PlayMenu041, TheCloseButtonLeavesWithBack) {
  // The close request arrives while the menu is already running. The script holds Down, yet no
  // shift_wav is expected: the menu leaves without acting on the move.
  script.beforeRead = [](size_t read) {
    if (read == 1) gameInput.quitRequest.store(1);
  };
  play({{}, {DOWN}});
  EXPECT_EQ(QVScenario041_runMenu(0), QV_PLAY_BACK_041);
  EXPECT_EQ(sounds.names, (std::vector<std::string>{"rotate_wav", "line_wav"}));
}

// The menu opens where the first game's gimmick byte says, as main keeps it.
TEST_F(PlayMenu041, ReopensOnTheLastChoice) {
  // Each start goes through the gimmick byte rather than being given directly. Choice 1 and the
  // replay choice must survive the trip there and back; 99 matches no item and opens on Back.
  const std::vector<Case> cases = {
      {"after 40 lines", QVPlayMenu041_startOfGimmick(QVPlayMenu041_gimmickOfChoice(1)), {{}, {X}}, 1, {"line_wav"}},
      {"after a refused replay", QVPlayMenu041_startOfGimmick(QVPlayMenu041_gimmickOfChoice(QV_PLAY_REPLAY_041)),
       {{}, {X}}, QV_PLAY_REPLAY_041, {"line_wav"}},
      {"after a replay with a gimmick no menu has", QVPlayMenu041_startOfGimmick(99), {{}, {X}}, QV_PLAY_BACK_041,
       {"line_wav"}},
  };
  for (const Case& c : cases) QVMenuCase_expect(this, c, QVScenario041_runMenu);
}

struct Box {
  int x1, y1, x2, y2;
};
// The corners are inclusive, and the box is 16 pixels wider than its text. Item 7 is in column 1,
// row 2, so its corner is x 200 + 20 = 220 and y 140 + 80 = 220.
Box itemBox(int item, const char* text) {
  const int x = 200 * (item / 5) + 20;
  const int y = 140 + 40 * (item % 5);
  return {x, y, x + text_length(font, text) + 15, y + 39};
}

TEST_F(PlayMenu041, TheHighlightedItemShowsItsDescription) {
  bgColor = rgb(10, 20, 30);
  textColor = rgb(250, 240, 0);
  hiliteColor = rgb(200, 210, 220);
  // Starting on Back and moving Down wraps to item 0, so the test also sees whether the old
  // highlight and description are erased. The pixels are read after the menu has returned, from
  // what it left on the screen.
  play({{}, {DOWN}, {}, {X}});
  EXPECT_EQ(QVScenario041_runMenu(QV_PLAY_BACK_041), 0);
  const Box marathon = itemBox(0, "Marathon");
  // The corner pixel belongs to the frame, the next one inward to the highlight's fill.
  EXPECT_EQ(getpixel(screen, marathon.x1, marathon.y1), textColor);
  EXPECT_EQ(getpixel(screen, marathon.x1 + 1, marathon.y1 + 1), hiliteColor);
  const Box back = itemBox(7, "Back");
  EXPECT_EQ(getpixel(screen, back.x1, back.y1), bgColor);
  EXPECT_EQ(back.x1, 220);
  EXPECT_EQ(back.y1, 220);
  EXPECT_TRUE(QVTest_screenHas(back.x1 + 8, back.y1 + 16, back.x2 - 8, back.y1 + 23, textColor));
  // Marathon's two lines, drawn over "Back"'s one line, which is gone.
  EXPECT_TRUE(QVTest_screenHas(16, 360, 16 + 8 * 52, 367, textColor));
  // The widths count 8 pixels a character, here 47 characters from x 16.
  EXPECT_TRUE(QVTest_screenHas(16, 390, 16 + 8 * 47, 397, textColor));
  // This strip begins at x 440, beyond the 52 characters of the new first line, so text found here
  // could only be left over from the earlier description.
  EXPECT_FALSE(QVTest_screenHas(16 + 8 * 53, 360, 791, 367, textColor));
  // The prompt and the one hint line at its own place.
  EXPECT_TRUE(QVTest_screenHas(16, 90, 16 + 8 * 17, 97, textColor));
  EXPECT_TRUE(QVTest_screenHas(16, 480, 300, 487, textColor));
  EXPECT_FALSE(QVTest_screenHas(16, 420, 799, 447, textColor)) << "release 0.45's hints";
}

}  // namespace
