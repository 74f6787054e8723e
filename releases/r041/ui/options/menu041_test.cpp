// What release 0.41's options menu does with its keys, poll by poll, and
// the Play menu's memory of the last choice.
#include "releases/r041/ui/options/menu041.h"

#include <gtest/gtest.h>

#include "releases/r041/ui/options/play041.h"
#include "releases/r041/ui/options/test_menu_polls.h"
#include "runner/input.h"

namespace {

TEST(ScrollList041, TheFirstVisibleRowFollowsTheSelection) {
  const struct {
    uint32_t first, selection, expected;
  } cases[] = {
      {0, 0, 0},   {0, 7, 0},   {0, 8, 1},    {1, 7, 1},   {1, 6, 0},   {5, 11, 5},  {5, 12, 5},
      {5, 13, 6},  {5, 10, 4},  {0, 39, 25},  {25, 0, 0},  {25, 31, 25}, {25, 30, 24}, {20, 38, 25},
  };
  // From first row 0, selection 8 is the first to scroll. Selection 38 from first row 20 asks for
  // 31 and is held at 25, the last place where 15 of 40 rows still fill the view.
  for (const auto& c : cases) {
    EXPECT_EQ(QVScrollList_follow(c.first, c.selection, 40, 15), c.expected)
        << "first " << c.first << ", selection " << c.selection;
  }
  EXPECT_EQ(QVScrollList_follow(0, 5, 10, 15), 0u) << "a list shorter than the view never scrolls";
}

TEST(ScrollList041, TheThumbIs117PixelsOfThe312PixelTrack) {
  const struct {
    uint32_t first;
    int top, bottom;
  } cases[] = {{0, 124, 240}, {1, 131, 247}, {13, 225, 341}, {25, 319, 435}};
  // Each row takes 312 / 40 = 7.8 pixels. First row 13 gives a top of 124 + 101 = 225 and a bottom
  // of 123 + 218 = 341, with fractions dropped and the bottom pixel included.
  for (const auto& c : cases) {
    const QVScrollThumb thumb = QVScrollList_thumb(c.first, 40, 15, 124, 312);
    EXPECT_EQ(thumb.top, c.top) << c.first;
    EXPECT_EQ(thumb.bottom, c.bottom) << c.first;
  }
}

// Each test gets a fresh fixture with the default options, so changes made in one do not reach the
// next.
struct Menu041 : QVMenuPollTest<QVOptions041> {
  Menu041() : QVMenuPollTest(QV_DEFAULT_OPTIONS_041, QVOptionsMenu041_handleKeys) {}
};

TEST_F(Menu041, KeysHeldAtTheStartDoNothingUntilReleased) {
  // This is the first poll after opening, when previousKeys has every bit set, so neither key
  // counts as a new press.
  EXPECT_EQ(poll(QV_MENU_OK | QV_MENU_DOWN), 0u);
  EXPECT_FALSE(menu.done);
  EXPECT_EQ(menu.selection, 0u);
}

TEST_F(Menu041, HoldingDownScrollsWithTheSelectionOnTheEighthRow) { expectDownScrollsToTheEndAndWraps(40); }

TEST_F(Menu041, TheFirstRepeatComesOnTheFifteenthPoll) {
  // An empty poll releases the keys taken as held, so that the Down after it is a new press.
  poll(0);
  poll(QV_MENU_DOWN);
  ASSERT_EQ(menu.selection, 1u);
  // Fourteen more polls with Down held change nothing. The fifteenth after the press moves the
  // selection, and from then on every second poll does.
  for (int i = 1; i < 15; ++i) poll(QV_MENU_DOWN);
  EXPECT_EQ(menu.selection, 1u);
  poll(QV_MENU_DOWN);
  EXPECT_EQ(menu.selection, 2u);
  poll(QV_MENU_DOWN);
  EXPECT_EQ(menu.selection, 2u);
  poll(QV_MENU_DOWN);
  EXPECT_EQ(menu.selection, 3u);
}

TEST_F(Menu041, AMoveWithinTheViewRedrawsTwoRowsAndAScrollTheList) {
  poll(0);
  // A newly opened menu already asks for a list redraw, and requests only ever rise, so it must be
  // cleared before a row redraw can be seen.
  menu.redraw = QV_MENU041_REDRAW_NONE;
  EXPECT_EQ(press(QV_MENU_DOWN), QV_MENU041_SOUND_MOVE);
  EXPECT_EQ(menu.unselectRow, 0);
  EXPECT_EQ(menu.redraw, QV_MENU041_REDRAW_ROW);
  menu.unselectRow = -1;
  menu.redraw = QV_MENU041_REDRAW_NONE;
  // The first Up returns to row 0 and the second wraps to row 39, which asks for first row 32 and
  // is held at 25.
  press(QV_MENU_UP);
  press(QV_MENU_UP);
  EXPECT_EQ(menu.selection, 39u);
  EXPECT_EQ(menu.first, 25u);
  EXPECT_EQ(menu.redraw, QV_MENU041_REDRAW_LIST);
}

TEST_F(Menu041, TabIsDown) {
  poll(0);
  EXPECT_EQ(poll(0, true), QV_MENU041_SOUND_MOVE);
  EXPECT_EQ(menu.selection, 1u);
}

TEST_F(Menu041, LeftAndRightStepTheValueRoundItsRange) {
  poll(0);
  const struct {
    uint32_t key;
    int32_t width;
  } steps[] = {{QV_MENU_RIGHT, 11}, {QV_MENU_RIGHT, 12}, {QV_MENU_RIGHT, 4}, {QV_MENU_LEFT, 12}, {QV_MENU_LEFT, 11}};
  // The steps start from the default width of 10 in a range of 4 to 12, so Right from 12 wraps to
  // 4 and Left from 4 wraps to 12.
  for (const auto& step : steps) {
    EXPECT_EQ(press(step.key), QV_MENU041_SOUND_CHANGE);
    EXPECT_EQ(options[QV_OPT041_WIDTH], step.width);
    EXPECT_EQ(menu.redraw, QV_MENU041_REDRAW_LIST);
  }
}

TEST_F(Menu041, AnOverriddenOptionKeepsItsValueSilently) {
  // This speed curve locks the soft drop speed through the override table, so Right on that row
  // gives neither a change nor a sound.
  options[QV_OPT041_SPEED_CURVE] = 5;  // Death
  menu.selection = QV_OPT041_SOFT_SPEED;
  poll(0);
  EXPECT_EQ(press(QV_MENU_RIGHT), 0u);
  EXPECT_EQ(options[QV_OPT041_SOFT_SPEED], 0);
  // Nor does a held Right start repeating on it.
  for (int i = 0; i < 20; ++i) poll(QV_MENU_RIGHT);
  EXPECT_EQ(options[QV_OPT041_SOFT_SPEED], 0);
}

TEST_F(Menu041, BackOKAndACloseRequestLeave) {
  // The 0 stands for no key at all: that round passes a close request instead.
  for (const uint32_t key : std::initializer_list<uint32_t>{QV_MENU_BACK, QV_MENU_OK, 0}) {
    // The menu is opened again each round, since done would otherwise stay true from the round
    // before.
    menu = QVOptionsMenu041_open();
    poll(0);
    EXPECT_EQ(poll(key, false, key == 0), QV_MENU041_SOUND_LEAVE) << key;
    EXPECT_TRUE(menu.done) << key;
  }
}

TEST(PlayMenu041Start, AStartValueLandsOnAnItem) {
  const struct {
    int start, item;
  } cases[] = {{0, 0}, {5, 5}, {-2, 6}, {-1, 7}, {6, 6}, {7, 7}, {8, 7}, {100, 7}, {-8, 0}, {-9, 0}, {-128, 0}};
  // Negative starts count back from the end, so -1 is item 7 and -2 is item 6. What lies beyond
  // either end is held at item 0 or 7.
  for (const auto& c : cases) EXPECT_EQ(QVPlayMenu041_startItem(c.start), c.item) << c.start;
}

// The first game's gimmick byte carries the choice from one menu to the next.
TEST(PlayMenu041Start, TheGimmickByteRemembersTheLastChoice) {
  const struct {
    const char* what;
    uint8_t gimmick;  // as the game left it
    int item;
  } cases[] = {
      {"after 40 lines", QVPlayMenu041_gimmickOfChoice(1), 1},
      {"after a refused replay", QVPlayMenu041_gimmickOfChoice(QV_PLAY_REPLAY_041), 6},
      {"after a replay of Baboo!", 5, 5},
      {"after a replay whose gimmick is no item", 77, 7},
      {"after a replay whose gimmick reads negative", 200, 0},
  };
  // 254 is -2 when read as a signed byte, which is how a replay comes back as item 6. In the same
  // way 200 reads as -56 and is held at item 0.
  EXPECT_EQ(QVPlayMenu041_gimmickOfChoice(QV_PLAY_REPLAY_041), 254);
  for (const auto& c : cases) {
    EXPECT_EQ(QVPlayMenu041_startItem(QVPlayMenu041_startOfGimmick(c.gimmick)), c.item) << c.what;
  }
}

}  // namespace
