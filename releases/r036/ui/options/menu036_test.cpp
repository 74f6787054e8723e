// What release 0.36's options menu does with its keys, poll by poll.
#include "releases/r036/ui/options/menu036.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "runner/input.h"

namespace {

// A test starts with the default options and a newly opened menu, and drives them one poll at a
// time.
struct Menu036 : testing::Test {
  QVOptions036 options = QV_DEFAULT_OPTIONS_036;
  QVScrollMenu menu = QVScrollMenu_open();

  unsigned poll(uint32_t keys, bool tab = false, bool quit = false) {
    return QVOptionsMenu036_handleKeys(&menu, &options, keys, tab, quit);
  }
  // Returns the sounds of the poll with the key down. The empty poll after it releases the key, so
  // the next press is not taken for a repeat.
  unsigned press(uint32_t keys) {
    const unsigned sounds = poll(keys);
    poll(0);
    return sounds;
  }
};

TEST_F(Menu036, HoldingDownScrollsOverTheThirtyEightRows) {
  poll(0);
  poll(QV_MENU_DOWN);
  uint32_t previous = menu.selection;
  // The limit of 200 polls makes a stuck menu fail instead of hanging the test. Polls that do not
  // move the selection are passed over.
  for (int i = 0; i < 200 && menu.selection != 37; ++i) {
    poll(QV_MENU_DOWN);
    if (menu.selection == previous) continue;
    previous = menu.selection;
    // The selection stays in the eighth visible row where the list allows: row 8 gives first row
    // 1, and rows 30 to 37 give 23, the last start that fills 15 rows out of 38.
    const uint32_t expected = menu.selection <= 7 ? 0 : std::min(menu.selection - 7, 23u);
    EXPECT_EQ(menu.first, expected) << "selection " << menu.selection;
  }
  EXPECT_EQ(menu.selection, 37u);
  EXPECT_EQ(menu.first, 23u);
  // A held key need not repeat on the very next poll, so two are allowed.
  for (int i = 0; i < 2 && menu.selection == 37; ++i) poll(QV_MENU_DOWN);
  EXPECT_EQ(menu.selection, 0u) << "a repeat wraps round";
  EXPECT_EQ(menu.first, 0u);
}

TEST_F(Menu036, UpFromTheTopSelectsTheLastRow) {
  poll(0);
  EXPECT_EQ(press(QV_MENU_UP), QV_MENU041_SOUND_MOVE);
  EXPECT_EQ(menu.selection, 37u);
  EXPECT_EQ(menu.first, 23u);
  EXPECT_EQ(menu.redraw, QV_MENU041_REDRAW_LIST);
  press(QV_MENU_DOWN);
  EXPECT_EQ(menu.selection, 0u);
}

TEST_F(Menu036, IndexesStepRoundTheirLists) {
  // The two delays share their texts but not their counts: the lock delay steps from 17 to 18,
  // "Never", while the line clear delay ends at 17 and wraps to 0.
  const struct {
    QVOpt036 option;
    int32_t from;
    uint32_t key;
    int32_t to;
  } cases[] = {
      {QV_OPT036_WIDTH, 8, QV_MENU_RIGHT, 0},
      {QV_OPT036_WIDTH, 0, QV_MENU_LEFT, 8},
      {QV_OPT036_LOCK_DELAY, 17, QV_MENU_RIGHT, 18},
      {QV_OPT036_CLEAR_DELAY, 17, QV_MENU_RIGHT, 0},
      {QV_OPT036_CLEAR_DELAY, 0, QV_MENU_LEFT, 17},
      {QV_OPT036_DAS_DELAY, 23, QV_MENU_RIGHT, 0},
      {QV_OPT036_ROTATION, 6, QV_MENU_RIGHT, 0},
      {QV_OPT036_WINDOWED, 1, QV_MENU_RIGHT, 0},
  };
  for (const auto& c : cases) {
    options = QV_DEFAULT_OPTIONS_036;
    menu = QVScrollMenu_open();
    menu.selection = c.option;
    options[c.option] = c.from;
    poll(0);
    EXPECT_EQ(press(c.key), QV_MENU041_SOUND_CHANGE) << int{c.option};
    EXPECT_EQ(options[c.option], c.to) << int{c.option};
  }
}

TEST_F(Menu036, AnOverriddenRowKeepsItsIndex) {
  // Death overrides smooth gravity, so the key makes no sound and the default index 1 stays; a
  // step would have given 0.
  options[QV_OPT036_SPEED_CURVE] = 5;  // Death
  menu.selection = QV_OPT036_SMOOTH_GRAVITY;
  poll(0);
  EXPECT_EQ(press(QV_MENU_RIGHT), 0u);
  EXPECT_EQ(options[QV_OPT036_SMOOTH_GRAVITY], 1);
}

TEST_F(Menu036, OnlyBackOrOKLeaveNotTheCloseButton) {
  poll(0);
  poll(0, false, true);
  EXPECT_FALSE(menu.done);
  const struct {
    uint32_t key;
    bool leaves;
  } cases[] = {{QV_MENU_BACK, true}, {QV_MENU_OK, true}, {QV_MENU_LEFT, false}, {QV_KEY_HOLD, false}};
  for (const auto& c : cases) {
    menu = QVScrollMenu_open();
    poll(0);
    // The close request comes together with the key, so Left and Hold show that it does not leave
    // by itself.
    const unsigned sounds = poll(c.key, false, true);
    EXPECT_EQ(menu.done, c.leaves) << c.key;
    EXPECT_EQ((sounds & QV_MENU041_SOUND_LEAVE) != 0, c.leaves) << c.key;
  }
}

TEST_F(Menu036, TabIsAPressOfDown) {
  poll(0);
  poll(0, true);
  EXPECT_EQ(menu.selection, 1u);
}

// A row takes 312 / 38, about 8.2 pixels, so 15 rows take about 123. From first row 23 the top is
// 124 + 188.8, cut to 312, and the bottom is 435, the last pixel of the track.
TEST(ScrollList036, TheThumbIsAbout123PixelsOfTheTrack) {
  const struct {
    uint32_t first;
    int top, bottom;
  } cases[] = {{0, 124, 246}, {1, 132, 254}, {23, 312, 435}};
  for (const auto& c : cases) {
    const QVScrollThumb thumb = QVScrollList_thumb(c.first, 38, 15, 124, 312);
    EXPECT_EQ(thumb.top, c.top) << c.first;
    EXPECT_EQ(thumb.bottom, c.bottom) << c.first;
  }
}

}  // namespace
