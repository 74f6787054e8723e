/*
 * Drives the options menu with made-up key words and ticks, and checks the selection, values,
 * events and redraw requests that come back. The fixture owns the options, the menu and the tick;
 * select() puts the menu on a row with nothing held, poll() sends one key word at the current
 * tick, and hold() advances the tick and records what changed. Since poll() does not move the
 * tick, tests that only call it see new presses and no repeats.
 */
#include "options/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/game.h"
#include "options/apply.h"
#include "runner/input.h"

namespace {

constexpr unsigned ROTATE = QV_EVENT_ROTATE;
constexpr unsigned SHIFT = QV_EVENT_SHIFT;
constexpr unsigned HOLD = QV_EVENT_HOLD;
constexpr unsigned LINES = QV_EVENT_LINES;

struct MenuTest : testing::Test {
  QVOptions options = QV_DEFAULT_OPTIONS;
  // Opened at the fixture's own starting tick, so a first poll without an advance counts as the
  // same tick.
  QVOptionsMenu menu = QVOptionsMenu_open(1000);
  uint32_t tick = 1000;

  void SetUp() override { QVOptions_setDefaults(&options); }

  // The menu as it stands after some use: a row selected, nothing held.
  void select(uint32_t row) {
    menu.row = row;
    // The page must follow the row here, or the next move would be compared with a stale page and
    // report the wrong redraw and events. The repeat state is left alone.
    menu.page = QVOptions_pageOfRow(row);
    menu.previousKeys = 0;
    menu.redraw = QV_MENU_REDRAW_NONE;
    menu.done = false;
  }
  unsigned poll(uint32_t keys) { return QVOptionsMenu_handleKeys(&menu, &options, keys, tick); }

  // Holds the keys from the next tick on, two polls per tick as the menu
  // polls about 100 times a second, then lets go for a tick; notes the row
  // or value after every tick on which it changed, by the ticks since the
  // press.
  std::vector<std::pair<uint32_t, int>> hold(uint32_t keys, uint32_t ticks, uint32_t row, bool letGo = true) {
    std::vector<std::pair<uint32_t, int>> changes;
    int seen = options[row];
    uint32_t selected = menu.row;
    for (uint32_t t = 0; t < ticks; ++t) {
      ++tick;
      poll(keys);
      // The second poll falls in the same tick, so it must neither count towards the repeat nor
      // act as a new press.
      poll(keys);
      // A moved selection is noted as its row, otherwise the watched option's value is noted.
      const int now = menu.row != selected ? static_cast<int>(menu.row) : options[row];
      if (menu.row != selected || options[row] != seen) changes.emplace_back(t, now);
      selected = menu.row;
      seen = options[row];
    }
    // Without the release the next hold() carries on from keys still down, as the turn from Left
    // to Right needs.
    if (letGo) {
      ++tick;
      poll(0);
    }
    return changes;
  }
};

// One press from a released state, from a given row.
TEST_F(MenuTest, OnePress) {
  struct Case {
    const char* what;
    uint32_t from;
    uint32_t keys;
    uint32_t row;
    unsigned events;
    bool done;
  };
  const std::vector<Case> cases = {
      {"Up on row 0 wraps to the last page", 0, QV_MENU_UP, 37, SHIFT | HOLD, false},
      {"Down on row 37 wraps to the first", 37, QV_MENU_DOWN, 0, SHIFT | HOLD, false},
      {"Down from a page's last row", 7, QV_MENU_DOWN, 8, SHIFT | HOLD, false},
      {"Up from a page's first row", 8, QV_MENU_UP, 7, SHIFT | HOLD, false},
      {"Down within a page", 3, QV_MENU_DOWN, 4, SHIFT, false},
      {"Back on the first page", 0, QV_MENU_BACK, 0, 0, false},
      {"Back on page 5", 23, QV_MENU_BACK, 14, SHIFT | HOLD, false},
      {"Back on a page's first row", 21, QV_MENU_BACK, 14, SHIFT | HOLD, false},
      {"OK turns the page", 3, QV_MENU_OK, 8, SHIFT | HOLD, false},
      {"OK on the last page leaves", 35, QV_MENU_OK, 35, LINES, true},
      {"Enter on page 3 turns the page, then leaves", 10, QV_MENU_ENTER | QV_MENU_OK, 14, SHIFT | HOLD | LINES, true},
      {"Enter on the last page leaves", 33, QV_MENU_ENTER | QV_MENU_OK, 33, LINES, true},
      {"Hold and other keys do nothing", 3, 0x40 | 0x1000, 3, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    select(c.from);
    const QVOptions before = options;
    EXPECT_EQ(poll(c.keys), c.events);
    EXPECT_EQ(menu.row, c.row);
    EXPECT_EQ(menu.page, QVOptions_pageOfRow(c.row));
    EXPECT_EQ(menu.done, c.done);
    EXPECT_EQ(options, before);
    const bool samePage = QVOptions_pageOfRow(c.from) == QVOptions_pageOfRow(c.row);
    // The expected redraw follows from the two rows alone: leaving the menu without moving asks
    // for none.
    const uint8_t redraw = c.row == c.from ? QV_MENU_REDRAW_NONE
                           : samePage      ? QV_MENU_REDRAW_ROW
                                           : QV_MENU_REDRAW_PAGE;
    EXPECT_EQ(menu.redraw, redraw);
    // A page redraw does not set unselectRow, so it is checked for row redraws only.
    if (redraw == QV_MENU_REDRAW_ROW) {
      EXPECT_EQ(menu.unselectRow, static_cast<int32_t>(c.from));
    }
  }
}

// Keys of one poll act in the order Up, Down, Right, Left, Back, OK, Enter,
// so a value change lands on the row just selected.
TEST_F(MenuTest, KeysOfOnePollInTheirOrder) {
  struct Case {
    const char* what;
    uint32_t from;
    uint32_t keys;
    uint32_t row;
    QVOpt changed;
    int value;
    unsigned events;
  };
  // In the first case Down lands on row 1 before Right raises its value from 10 to 11. In the
  // last, Right acts on row 1 before OK moves to row 8, so the changed option is not the row
  // selected at the end.
  const std::vector<Case> cases = {
      {"Down then Right", 0, QV_MENU_DOWN | QV_MENU_RIGHT, 1, QV_OPT_PFW, 11, SHIFT | HOLD | ROTATE},
      {"Up then Left wraps the value", 1, QV_MENU_UP | QV_MENU_LEFT, 0, QV_OPT_GIMM, 5, SHIFT | HOLD | ROTATE},
      {"Right then Left", 1, QV_MENU_RIGHT | QV_MENU_LEFT, 1, QV_OPT_PFW, 10, ROTATE},
      {"Right, then OK turns the page", 1, QV_MENU_RIGHT | QV_MENU_OK, 8, QV_OPT_PFW, 11, SHIFT | HOLD | ROTATE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVOptions_setDefaults(&options);
    select(c.from);
    EXPECT_EQ(poll(c.keys), c.events);
    EXPECT_EQ(menu.row, c.row);
    EXPECT_EQ(options[c.changed], c.value);
  }
}

TEST_F(MenuTest, KeysHeldWhenTheMenuOpensWaitForARelease) {
  // Forty ticks are well past the start of auto-repeat, yet nothing repeats because no press has
  // set lastDirection.
  for (int i = 0; i < 40; ++i) {
    ++tick;
    EXPECT_EQ(poll(QV_MENU_OK | QV_MENU_DOWN), 0u) << "poll " << i;
  }
  EXPECT_EQ(menu.row, 0u);
  EXPECT_EQ(poll(0), 0u);
  EXPECT_EQ(poll(QV_MENU_OK), SHIFT | HOLD);
  EXPECT_EQ(menu.row, 1u);
}

TEST_F(MenuTest, HeldDirectionsRepeatFromTheFifteenthTickEverySecondTick) {
  using Changes = std::vector<std::pair<uint32_t, int>>;
  select(1);
  poll(QV_MENU_DOWN);
  // The press at row 1 moves to row 2. The count reaches 15 on the tick numbered 14 and row 3 is
  // selected, then one more row every second tick up to 7.
  EXPECT_EQ(hold(QV_MENU_DOWN, 40, 0), (Changes{{14, 3}, {16, 4}, {18, 5}, {20, 6}, {22, 7}}))
      << "a repeat stops at the page's last row";
  EXPECT_EQ(poll(QV_MENU_DOWN), SHIFT | HOLD) << "a new press goes on";
  EXPECT_EQ(menu.row, 8u);

  select(5);
  poll(QV_MENU_UP);
  EXPECT_EQ(hold(QV_MENU_UP, 30, 0), (Changes{{14, 3}, {16, 2}, {18, 1}})) << "stops at the page's first row";

  select(1);
  poll(QV_MENU_RIGHT);
  EXPECT_EQ(options[QV_OPT_PFW], 11);
  EXPECT_EQ(hold(QV_MENU_RIGHT, 21, QV_OPT_PFW), (Changes{{14, 12}, {16, 4}, {18, 5}, {20, 6}}))
      << "values wrap while held";
}

TEST_F(MenuTest, ARepeatStartsOverAfterARelease) {
  using Changes = std::vector<std::pair<uint32_t, int>>;
  select(1);
  poll(QV_MENU_LEFT);
  EXPECT_EQ(hold(QV_MENU_LEFT, 10, QV_OPT_PFW), Changes{});
  poll(QV_MENU_LEFT);
  EXPECT_EQ(options[QV_OPT_PFW], 8);
  EXPECT_EQ(hold(QV_MENU_LEFT, 16, QV_OPT_PFW), (Changes{{14, 7}})) << "counted from the new press";

  // Turning from Left straight to Right starts the count over too.
  poll(QV_MENU_LEFT);
  EXPECT_EQ(hold(QV_MENU_LEFT, 13, QV_OPT_PFW, false), Changes{});
  // At tick 0 Left is no longer held, so the 13 ticks counted are dropped before Right is taken as
  // a press. Counting begins on the next tick and passes 14 at tick 15.
  EXPECT_EQ(hold(QV_MENU_RIGHT, 16, QV_OPT_PFW), (Changes{{0, 7}, {15, 8}}));
}

TEST_F(MenuTest, OverriddenRowsKeepTheirValueSilently) {
  options[QV_OPT_LOCK] = QV_LOCK_CLASSIC;
  for (const QVOpt row : {QV_OPT_SLDT, QV_OPT_SFDL, QV_OPT_HRDL}) {
    SCOPED_TRACE(row);
    select(row);
    const QVOptions before = options;
    EXPECT_EQ(poll(QV_MENU_RIGHT), 0u);
    EXPECT_EQ(poll(QV_MENU_LEFT), 0u);
    EXPECT_EQ(options, before);
    EXPECT_EQ(menu.redraw, QV_MENU_REDRAW_NONE);
    // A refused step must not arm the repeat for Left.
    EXPECT_NE(menu.repeat.lastDirection, static_cast<uint32_t>(QV_MENU_LEFT));
  }
  select(QV_OPT_LOCK);
  EXPECT_EQ(poll(QV_MENU_RIGHT), ROTATE) << "the controlling row itself changes";
  select(QV_OPT_SLDT);
  EXPECT_EQ(poll(QV_MENU_RIGHT), ROTATE) << "and the lock is gone with it";
}

TEST_F(MenuTest, ValuesOutsideTheirRangeComeBackInRange) {
  select(QV_OPT_PFW);
  options[QV_OPT_PFW] = 200;
  // 201 is above the range, and a step up from there gives the lowest value, 4.
  poll(QV_MENU_RIGHT);
  EXPECT_EQ(options[QV_OPT_PFW], 4);
  options[QV_OPT_PFW] = 0;
  poll(0);
  poll(QV_MENU_LEFT);
  EXPECT_EQ(options[QV_OPT_PFW], 12);
}

TEST(MenuPages, EveryRowOnItsPage) {
  EXPECT_EQ(QV_OPTION_PAGE_COUNT, 8u);
  for (uint32_t page = 0; page < QV_OPTION_PAGE_COUNT; ++page) {
    const uint32_t first = QV_OPTION_PAGES[page].firstRow;
    const uint32_t end = QV_OPTION_PAGES[page + 1].firstRow;
    EXPECT_LE(end - first, QV_OPTION_SLOTS);
    for (uint32_t row = first; row < end; ++row) EXPECT_EQ(QVOptions_pageOfRow(row), page) << row;
  }
}

}  // namespace
