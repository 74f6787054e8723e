// Release 0.36's option list: its texts, overrides, applying the indexes
// to a player's records, and the Play menu's items and choices.
#include "releases/r036/ui/options/options036.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/game.h"
#include "options/test_wired_player.h"
#include "releases/r036/randomizer036.h"
#include "releases/r036/ui/options/play_menu_items036.h"
#include "runner/control.h"

namespace {

// Checks value texts on both sides of a row's count, then sweeps all rows for what their users
// rely on: the count fits the list and the default is a choice.
TEST(Options036Table, EveryRowHoldsItsDefaultAndItsTexts) {
  const struct {
    QVOpt036 option;
    int32_t index;
    const char* text;
  } cases[] = {
      {QV_OPT036_WIDTH, 6, "10"},
      {QV_OPT036_HEIGHT, 12, "20"},
      {QV_OPT036_ENTRY_DELAY, 17, "2 s"},
      {QV_OPT036_RANDOMIZER, 8, "10-piece Memoryless"},
      {QV_OPT036_ROTATION, 6, "OST M4"},
      {QV_OPT036_LOCK_DELAY, 18, "Never"},
      {QV_OPT036_CLEAR_DELAY, 17, "120/60 s (2.0 s)"},
      {QV_OPT036_GARBAGE, 6, "Drill"},
      {QV_OPT036_DAS_DELAY, 10, "183 ms"},
      {QV_OPT036_DAS_DELAY, 23, "400 ms"},
      {QV_OPT036_NEXT, 1, "1 piece"},
      {QV_OPT036_NEXT_ABOVE, 0, "Hide"},
      {QV_OPT036_SQUARES, 1, "On"},
      {QV_OPT036_WINDOWED, 1, "Window"},
      // Past a row's choices, although its list goes on.
      {QV_OPT036_CLEAR_DELAY, 18, nullptr},
      {QV_OPT036_ROTATION, 7, nullptr},
      {QV_OPT036_GARBAGE, 7, nullptr},
      {QV_OPT036_WIDTH, 9, nullptr},
      {QV_OPT036_WIDTH, -1, nullptr},
  };
  for (const auto& c : cases) {
    const char* text = QVOptions036_valueText(c.option, c.index);
    // A null text becomes "(none)" on both sides, because a std::string cannot be built from
    // nullptr and the texts have to be compared by characters, not addresses.
    EXPECT_EQ(text ? std::string(text) : "(none)", c.text ? std::string(c.text) : "(none)")
        << QVOptions036_def(c.option)->label << " " << c.index;
  }
  for (uint32_t option = 0; option < QV_OPTION_COUNT_036; ++option) {
    const QVOptionDef036& def = *QVOptions036_def(option);
    // A count above the list's size would let an index pass QVOptionDef036_inRange and then read
    // past the end of values. A smaller count is how a shared list is cut short.
    EXPECT_LE(static_cast<size_t>(def.count), def.values.size()) << def.label;
    EXPECT_TRUE(QVOptionDef036_inRange(def, QV_DEFAULT_OPTIONS_036[option])) << def.label;
  }
  // 38 is the first number past the options. The text lookup takes a signed option, so -1 has to
  // be turned away too.
  EXPECT_EQ(QVOptions036_def(QV_OPTION_COUNT_036), nullptr);
  EXPECT_EQ(QVOptions036_valueText(-1, 0), nullptr);
}

// Each case starts from the defaults and changes just the indexes it lists. Lockdown 0 locks the
// lock delay and lock delay 18 locks the lockdown; with both set the lockdown stays free, or the
// player could change neither row.
TEST(Options036Override, LockdownAndSpeedCurvesLockTheirRows) {
  const struct {
    const char* name;
    std::vector<std::pair<QVOpt036, int32_t>> set;
    QVOpt036 option;
    const char* reason;
  } cases[] = {
      {"Classic locks the soft drop", {{QV_OPT036_LOCKDOWN, 0}}, QV_OPT036_SOFT_DROP, "Lockdown is immediate"},
      {"Classic locks the lock delay", {{QV_OPT036_LOCKDOWN, 0}}, QV_OPT036_LOCK_DELAY, "Lockdown is immediate"},
      {"Never locks the lockdown", {{QV_OPT036_LOCK_DELAY, 18}}, QV_OPT036_LOCKDOWN, "Lockdown is manual"},
      {"of two that lock each other, the first holds",
       {{QV_OPT036_LOCKDOWN, 0}, {QV_OPT036_LOCK_DELAY, 18}}, QV_OPT036_LOCKDOWN, nullptr},
      {"Death locks smooth gravity", {{QV_OPT036_SPEED_CURVE, 5}}, QV_OPT036_SMOOTH_GRAVITY,
       "Death: pieces fall instantly"},
      {"Rhythm locks the soft drop speed", {{QV_OPT036_SPEED_CURVE, 3}}, QV_OPT036_SOFT_SPEED,
       "Rhythm: pieces fall instantly"},
      {"Death leaves the hard drop", {{QV_OPT036_SPEED_CURVE, 5}}, QV_OPT036_HARD_DROP, nullptr},
      {"the defaults lock nothing", {}, QV_OPT036_SOFT_DROP, nullptr},
  };
  for (const auto& c : cases) {
    QVOptions036 options = QV_DEFAULT_OPTIONS_036;
    for (const auto& [option, index] : c.set) options[option] = index;
    const char* reason = QVOptions036_findOverride(options, c.option);
    EXPECT_EQ(reason ? std::string(reason) : "(none)", c.reason ? std::string(c.reason) : "(none)") << c.name;
  }
}

using Player = QVTestWiredPlayer;

// Runs each case through QVOptions036_applyAll and looks at the records it writes. Applying keeps
// the sideways delay from falling below the speed by itself: delay index 0 with speed index 6
// gives 6, without the settings reader having raised the index.
TEST(Options036Apply, IndexesBecomeTheRecordsValues) {
  const struct {
    const char* name;
    std::vector<std::pair<QVOpt036, int32_t>> set;
    std::function<void(const Player&)> check;
  } cases[] = {
      {"the defaults",
       {},
       [](const Player& p) {
         // The right wall is the column after the last one, so the difference is the width: 11 - 1
         // = 10, the text of default index 6.
         EXPECT_EQ(p.game.leftWall, 1);
         EXPECT_EQ(p.game.rightWall, 11);
         EXPECT_EQ(p.game.wellHeight, 20);
         EXPECT_EQ(p.game.floorKickLimit, 255);
         // The row's index is 10, not 11: at 60 frames a second, 11 frames last 183 ms. Index and
         // frames differ here, whereas speed index 1 gives 1.
         EXPECT_EQ(p.control.dasDelay, 11) << "183 ms is 11 frames";
         EXPECT_EQ(p.control.dasSpeed, 1);
         EXPECT_EQ(p.view.previewCount, 8);
         EXPECT_EQ(p.game.tspinMode, 2);
         EXPECT_EQ(p.control.hardDropLock, 1);
       }},
      {"the narrowest well", {{QV_OPT036_WIDTH, 0}, {QV_OPT036_HEIGHT, 0}},
       [](const Player& p) {
         // Index 0 is a width of 4, and 8 - 4 = 4. The well is centred in columns 1 to 10, with
         // three free on each side.
         EXPECT_EQ(p.game.leftWall, 4);
         EXPECT_EQ(p.game.rightWall, 8);
         EXPECT_EQ(p.game.wellHeight, 8);
       }},
      {"an odd width", {{QV_OPT036_WIDTH, 5}},
       [](const Player& p) {
         // Nine columns cannot be centred in ten, so the left wall stays at 1 and the free column
         // falls on the right.
         EXPECT_EQ(p.game.leftWall, 1);
         EXPECT_EQ(p.game.rightWall, 10);
       }},
      {"delays in frames", {{QV_OPT036_LOCK_DELAY, 18}, {QV_OPT036_ENTRY_DELAY, 17}, {QV_OPT036_CLEAR_DELAY, 11}},
       [](const Player& p) {
         // Index 18 is a marker and no length of time. The other two come from
         // QV_DELAY_FRAMES_036: place 17 holds 120 and place 11 holds 36.
         EXPECT_EQ(p.game.lockDelaySetting, QV_LOCK_DELAY_NEVER);
         EXPECT_EQ(p.game.maxEntryDelay, 120);
         EXPECT_EQ(p.game.clearDelaySetting, 36);
       }},
      {"a sideways delay below the speed is raised to it", {{QV_OPT036_DAS_DELAY, 0}, {QV_OPT036_SIDEWAYS_SPEED, 6}},
       [](const Player& p) { EXPECT_EQ(p.control.dasDelay, 6); }},
      {"the first floor kicks", {{QV_OPT036_FLOOR_KICKS, 5}}, [](const Player& p) { EXPECT_EQ(p.game.floorKickLimit, 5); }},
      {"squares are square gluing without deep drop", {{QV_OPT036_SQUARES, 1}},
       [](const Player& p) {
         EXPECT_EQ(p.game.gluing, QV_GLUE_SQUARE);
         EXPECT_EQ(p.game.deepDrop, 0);
       }},
      {"the randomizer names its pieces", {{QV_OPT036_RANDOMIZER, 5}},
       [](const Player& p) {
         EXPECT_EQ(p.game.randomizer, 5);
         EXPECT_EQ(p.game.pieceSet, QVRandomizer_pieceSet036(5));
       }},
      {"the display's own", {{QV_OPT036_NEXT_ABOVE, 3}, {QV_OPT036_SHIFT_SCALE, 1}, {QV_OPT036_NEXT_POS, 2}},
       [](const Player& p) {
         EXPECT_EQ(p.display.inWellPreviews, 3);
         EXPECT_EQ(p.display.shiftScale, 1);
         EXPECT_EQ(p.display.nextPos, 2);
       }},
      {"the view's own", {{QV_OPT036_SHADOW, 5}, {QV_OPT036_HIDE_BLOCKS, 1}, {QV_OPT036_SMOOTH_GRAVITY, 0},
                          {QV_OPT036_TRAILS, 0}, {QV_OPT036_NEXT, 0}},
       [](const Player& p) {
         EXPECT_EQ(p.view.shadowStyle, 5);
         EXPECT_EQ(p.view.hideBlocks, 1);
         EXPECT_EQ(p.view.smoothGravity, 0);
         EXPECT_EQ(p.view.dropTrails, 0);
         EXPECT_EQ(p.view.previewCount, 0);
       }},
      {"an index past its list leaves its field", {{QV_OPT036_LOCK_DELAY, 19}, {QV_OPT036_WIDTH, 9}, {QV_OPT036_CLEAR_DELAY, 18}},
       [](const Player& p) {
         // 77 is what the loop below puts in before applying. For the clear delay, 18 is still a
         // place in QV_DELAY_FRAMES_036, but the row has only 18 choices, 0 to 17, and the row
         // decides.
         EXPECT_EQ(p.game.lockDelaySetting, 77);
         EXPECT_EQ(p.game.leftWall, 77);
         EXPECT_EQ(p.game.clearDelaySetting, 77);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Player p;
    p.game.gimmick = QV_GIMMICK_BABOO;
    // A field still at 77 after applying was not written; the cases with valid indexes show that
    // the mark does get replaced.
    p.game.lockDelaySetting = p.game.leftWall = p.game.clearDelaySetting = 77;
    QVOptions036 options = QV_DEFAULT_OPTIONS_036;
    for (const auto& [option, index] : c.set) options[option] = index;
    QVOptions036_applyAll(&p.view, &options);
    c.check(p);
    EXPECT_EQ(p.game.gimmick, QV_GIMMICK_BABOO) << "the gimmick is the Play menu's";
  }
  // pauseOnSwitch is global and not part of a player, so it is checked apart. Asking for 0 and
  // then 1 forces at least one real change, whatever value was there before.
  QVOptions036 options = QV_DEFAULT_OPTIONS_036;
  options[QV_OPT036_AUTO_PAUSE] = 0;
  Player p;
  QVOptions036_applyAll(&p.view, &options);
  EXPECT_EQ(pauseOnSwitch.load(), 0);
  options[QV_OPT036_AUTO_PAUSE] = 1;
  QVOptions036_applyAll(&p.view, &options);
  EXPECT_EQ(pauseOnSwitch.load(), 1);
  // The view's own fields are written even without records behind it, so the preview count comes
  // out as the default 8.
  QVPlayerView bare{};
  QVOptions036_applyAll(&bare, &options);  // no records to write: nothing happens
  EXPECT_EQ(bare.previewCount, 8);
}

TEST(Play036, ItemsAndTheirGimmicks) {
  EXPECT_EQ(std::vector<std::string>(QV_PLAY_ITEM_NAMES_036.begin(), QV_PLAY_ITEM_NAMES_036.end()),
            (std::vector<std::string>{"Marathon", "40 lines", "180 seconds", "Vs. w/Items", "Baboo!", "Play .qvm",
                                      "Back"}));
  EXPECT_STREQ(QV_PLAY_DESCRIPTIONS_036[3][0], "Three opponents use items to constantly send you");
  EXPECT_STREQ(QV_PLAY_DESCRIPTIONS_036[4][1], "Make them count.");
  EXPECT_EQ(QV_PLAY_DESCRIPTIONS_036[5][1], nullptr);
  const struct {
    int choice;
    uint8_t gimmick;
  } choices[] = {{0, QV_GIMMICK_MARATHON}, {2, QV_GIMMICK_TIME}, {3, QV_GIMMICK_ITEMS}, {4, QV_GIMMICK_BABOO},
                 {QV_PLAY_REPLAY_036, 254}};
  for (const auto& c : choices) {
    // The replay request -2 kept in a byte is 256 - 2 = 254.
    EXPECT_EQ(QVPlayMenu036_gimmickOfChoice(c.choice), c.gimmick) << c.choice;
    // Both sides go through QVPlayMenu036_startItem because a start may be negative: 254 has to
    // lead back to item 5, as -2 does (-2 + 7).
    EXPECT_EQ(QVPlayMenu036_startItem(QVPlayMenu036_startOfGimmick(c.gimmick)),
              QVPlayMenu036_startItem(c.choice))
        << "the menu reopens on choice " << c.choice;
  }
  const struct {
    int start;
    int item;
  } starts[] = {{0, 0}, {4, 4}, {-2, 5}, {-1, 6}, {-9, 0}, {9, 6}};
  // -9 + 7 is still below 0 and is held to item 0, while 9 is held to the last item, 6.
  for (const auto& s : starts) EXPECT_EQ(QVPlayMenu036_startItem(s.start), s.item) << s.start;
  EXPECT_EQ(QVPlayMenu036_startItem(QVPlayMenu036_startOfGimmick(QV_GIMMICK_DRILL_ATTACK)), 6)
      << "a gimmick release 0.36 has not: Back";
  EXPECT_EQ(QVPlayMenu036_startItem(QVPlayMenu036_startOfGimmick(QV_GIMMICK_PLAYBACK)), 6);
}

}  // namespace
