// Release 0.41's option list: value texts, overrides and applying.
#include "releases/r041/ui/options/options041.h"

#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "runner/control.h"

namespace {

struct TextCase {
  QVOpt041 option;
  int32_t value;
  const char* text;
};

TEST(Options041Text, ValuesShowAsTheirNamesNumbersOrTimes) {
  // The times pin the arithmetic: 60 / 7 is 8.57 and shows rounded as 8.6 Hz, while 10/60 s is
  // 166.67 ms and shows cut to 166. The lock delay has names at its two ends, 0 and 128, so 127 is
  // the longest that shows as a time.
  const TextCase cases[] = {
      {QV_OPT041_WIDTH, 10, "10"},
      {QV_OPT041_SPEED_CURVE, 3, "Rhythm"},
      {QV_OPT041_SIDEWAYS_SPEED, 0, "Instant"},
      {QV_OPT041_SIDEWAYS_SPEED, 7, "1/7G (8.6 Hz)"},
      {QV_OPT041_SIDEWAYS_SPEED, 9, "1/9G (6.7 Hz)"},
      {QV_OPT041_SOFT_SPEED, 0, "1G (60 Hz)"},
      {QV_OPT041_LOCK_DELAY, 0, "Set by speed curve"},
      {QV_OPT041_LOCK_DELAY, 127, "127/60 s (2.1 s)"},
      {QV_OPT041_LOCK_DELAY, 128, "Manual lock"},
      {QV_OPT041_CLEAR_DELAY, 0, "Set by speed curve"},
      {QV_OPT041_CLEAR_DELAY, 120, "120/60 s (2.0 s)"},
      {QV_OPT041_DAS_DELAY, 10, "10/60 s (166 ms)"},
      {QV_OPT041_ENTRY_DELAY, 0, "0/60 s (0 ms)"},
      {QV_OPT041_SCORING, 1, "TNT64"},
      {QV_OPT041_SHADOW, 5, "No falling piece either"},
      {QV_OPT041_WINDOWED, 1, "Window"},
      // Outside its row: the number, never a name past the list.
      {QV_OPT041_SPEED_CURVE, 10, "10"},
      {QV_OPT041_SPEED_CURVE, -1, "-1"},
  };
  for (const TextCase& c : cases) {
    QVNameText text{};
    // Row 0 holds the gimmicks, so option 0 is row 1; passing the option itself would show each
    // value by the names of the row before.
    QVOptions041_formatValue(&text, c.option + 1u, c.value);
    EXPECT_STREQ(text.data(), c.text) << "option " << int{c.option} << " value " << c.value;
  }
  QVNameText gimmick{};
  QVOptions041_formatValue(&gimmick, 0, 1);
  EXPECT_STREQ(gimmick.data(), "40 lines");
}

TEST(Options041Table, EveryRowNamesItsValuesAndHoldsItsDefault) {
  for (uint32_t option = 0; option < QV_OPTION_COUNT_041; ++option) {
    const QVOptionDef041& def = *QVOptions041_def(option);
    // Frames rows name at most their two ends, and plain rows without names show numbers, so
    // neither has a name per value. For the rest, a minimum of 0 and one name per value make the
    // value itself the index of its name: Scoring 1 is the second name, TNT64.
    if (def.style == QV_STYLE_PLAIN && !def.values.empty()) {
      EXPECT_EQ(def.values.size(), def.count) << def.name;
      EXPECT_EQ(def.min, 0) << def.name;
    }
    EXPECT_TRUE(QVOptionDef041_inRange(def, QV_DEFAULT_OPTIONS_041[option])) << def.name;
    EXPECT_NE(def.description, nullptr) << def.name;
  }
  // Option 40 would be row 41, one past the table's last row, so the lookup has to return nullptr.
  EXPECT_EQ(QVOptions041_def(QV_OPTION_COUNT_041), nullptr);
}

// The pairs in set are changes made to the defaults, in order; option is the one then asked about.
struct OverrideCase {
  const char* name;
  std::vector<std::pair<QVOpt041, int32_t>> set;
  QVOpt041 option;
  const char* reason;  // none: not overridden
};

TEST(Options041Override, SpeedCurvesAndLockdownLockTheirRows) {
  // The curve rules match one value exactly, so curve 6 locks nothing though curve 3 does. With
  // lockdown 0 and lock delay 128, the rule by which the lockdown locks the lock delay stands
  // before its opposite: asking about the lock delay gives a reason, asking about the lockdown
  // gives nullptr.
  const std::vector<OverrideCase> cases = {
      {"Death locks the soft drop speed", {{QV_OPT041_SPEED_CURVE, QV_CURVE_DEATH}}, QV_OPT041_SOFT_SPEED,
       "Death: pieces fall instantly"},
      {"Death locks smooth gravity", {{QV_OPT041_SPEED_CURVE, QV_CURVE_DEATH}}, QV_OPT041_SMOOTH_GRAVITY,
       "Death: pieces fall instantly"},
      {"Death leaves the soft drop", {{QV_OPT041_SPEED_CURVE, QV_CURVE_DEATH}}, QV_OPT041_SOFT_DROP, nullptr},
      {"Death leaves the hard drop", {{QV_OPT041_SPEED_CURVE, QV_CURVE_DEATH}}, QV_OPT041_HARD_DROP, nullptr},
      {"Rhythm locks the soft drop speed", {{QV_OPT041_SPEED_CURVE, 3}}, QV_OPT041_SOFT_SPEED,
       "Rhythm: pieces fall instantly"},
      {"Death 300+ locks nothing", {{QV_OPT041_SPEED_CURVE, 6}}, QV_OPT041_SOFT_SPEED, nullptr},
      {"Classic lockdown locks the soft drop", {{QV_OPT041_LOCKDOWN, 0}}, QV_OPT041_SOFT_DROP,
       "Lockdown is immediate"},
      {"Classic lockdown locks the lock delay", {{QV_OPT041_LOCKDOWN, 0}}, QV_OPT041_LOCK_DELAY,
       "Lockdown is immediate"},
      {"manual lock locks the lockdown", {{QV_OPT041_LOCK_DELAY, 128}}, QV_OPT041_LOCKDOWN, "Lockdown is manual"},
      // Each would lock the other: the earlier rule holds, so one stays free.
      {"both: the lock delay is locked", {{QV_OPT041_LOCKDOWN, 0}, {QV_OPT041_LOCK_DELAY, 128}},
       QV_OPT041_LOCK_DELAY, "Lockdown is immediate"},
      {"both: the lockdown stays free", {{QV_OPT041_LOCKDOWN, 0}, {QV_OPT041_LOCK_DELAY, 128}}, QV_OPT041_LOCKDOWN,
       nullptr},
      {"defaults lock nothing", {}, QV_OPT041_SOFT_SPEED, nullptr},
  };
  for (const OverrideCase& c : cases) {
    QVOptions041 options = QV_DEFAULT_OPTIONS_041;
    for (const auto& [option, value] : c.set) options[option] = value;
    const char* reason = QVOptions041_findOverride(&options, c.option);
    if (c.reason) {
      EXPECT_STREQ(reason, c.reason) << c.name;
    } else {
      EXPECT_EQ(reason, nullptr) << c.name;
    }
  }
}

// GoogleTest builds a new fixture for each test, so the records start from their initial values
// and the options from the defaults. pauseOnSwitch lies outside it and keeps what the last apply()
// wrote.
struct ApplyFixture : testing::Test {
  QVGame game{};
  QVControlState control{};
  QVDisplay display{};
  QVPlayerView view{};
  QVOptions041 options = QV_DEFAULT_OPTIONS_041;

  void SetUp() override {
    view.game = &game;
    view.control = &control;
    view.display = &display;
  }
  void apply() { QVOptions041_applyAll(&view, &options); }
};

TEST_F(ApplyFixture, EveryOptionReachesItsField) {
  // The values stand in the order of QVOpt041: width 9, height 12, enter above 0 and so on. The
  // sideways delay 20 is above the speed 4, so raising it changes nothing here.
  options = {9, 12, 0, 7, 30, 4, 5, 3, 2, 5, 2, 40, 1, 50, 3, 1, 5, 2, 3, 6,
             20, 4, 0, 0, 1, 2, 1, 2, 3, 1, 4, 0, 7, 0, 1, 2, 2, 0, 1, 0};
  game.gimmick = 3;
  apply();
  EXPECT_EQ(game.leftWall, 1);
  EXPECT_EQ(game.rightWall, 10);
  EXPECT_EQ(game.wellHeight, 12);
  EXPECT_EQ(game.enterAbove, 0);
  EXPECT_EQ(game.speedCurve, 7);
  EXPECT_EQ(game.maxEntryDelay, 30);
  EXPECT_EQ(game.pieceSet, 4);
  EXPECT_EQ(game.randomizer, 5);
  EXPECT_EQ(game.holdMode, 3);
  EXPECT_EQ(game.rotationSystem, 2);
  EXPECT_EQ(game.floorKickLimit, 5);
  EXPECT_EQ(game.lockdown, 2);
  EXPECT_EQ(game.lockDelaySetting, 40);
  EXPECT_EQ(game.deepDrop, 1);
  EXPECT_EQ(game.clearDelaySetting, 50);
  EXPECT_EQ(game.clearGravity, 3);
  EXPECT_EQ(game.gluing, 1);
  EXPECT_EQ(game.lineScoring, 5);
  EXPECT_EQ(game.dropScoring, 2);
  EXPECT_EQ(game.tspinMode, 3);
  EXPECT_EQ(game.garbage, 6);
  EXPECT_EQ(control.dasDelay, 20);
  EXPECT_EQ(control.dasSpeed, 4);
  EXPECT_EQ(control.initialShift, 0);
  EXPECT_EQ(control.initialRotation, 0);
  EXPECT_EQ(control.allowDiagonal, 1);
  EXPECT_EQ(control.softDropSpeed, 2);  // the index itself
  EXPECT_EQ(control.softDropLock, 1);
  EXPECT_EQ(control.hardDropLock, 2);
  EXPECT_EQ(view.shadowStyle, 3);
  EXPECT_EQ(view.hideBlocks, 1);
  EXPECT_EQ(view.previewCount, 4);
  EXPECT_EQ(view.smoothGravity, 0);
  EXPECT_EQ(display.inWellPreviews, 7);
  EXPECT_EQ(view.dropTrails, 0);
  EXPECT_EQ(display.shiftScale, 1);
  EXPECT_EQ(display.nextPos, 2);
  EXPECT_EQ(pauseOnSwitch.load(), 0);
  EXPECT_EQ(game.gimmick, 3) << "the Play menu chooses the gimmick";
  // The 0 checked above could have been there already; turning the option on shows that apply()
  // writes it.
  options[QV_OPT041_AUTO_PAUSE] = 1;
  apply();
  EXPECT_EQ(pauseOnSwitch.load(), 1);
}

TEST_F(ApplyFixture, UnlimitedFloorKicksAreStoredAs255) {
  // 6 is the value named Unlimited. Going back to 0 in the same game shows that 255 is overwritten
  // and that 0 stays 0 instead of meaning no limit.
  options[QV_OPT041_FLOOR_KICKS] = 6;
  apply();
  EXPECT_EQ(game.floorKickLimit, 255);
  options[QV_OPT041_FLOOR_KICKS] = 0;
  apply();
  EXPECT_EQ(game.floorKickLimit, 0);
}

TEST_F(ApplyFixture, TheSidewaysDelayIsNeverBelowItsSpeed) {
  options[QV_OPT041_DAS_DELAY] = 3;
  options[QV_OPT041_SIDEWAYS_SPEED] = 6;
  apply();
  EXPECT_EQ(control.dasDelay, 6);
}

TEST_F(ApplyFixture, AValueOutsideItsRangeLeavesItsField) {
  // None of these is the option's default (20, 10 and 0), so a fallback to the default would show
  // up too. The default speed of 1 is below 33, so raising the delay leaves it alone.
  game.wellHeight = 17;
  control.dasDelay = 33;
  display.inWellPreviews = 2;
  options[QV_OPT041_HEIGHT] = 300;  // would be cut to 44
  options[QV_OPT041_DAS_DELAY] = 0;
  options[QV_OPT041_NEXT_ABOVE] = -1;
  apply();
  EXPECT_EQ(game.wellHeight, 17);
  EXPECT_EQ(control.dasDelay, 33);
  EXPECT_EQ(display.inWellPreviews, 2);
}

TEST_F(ApplyFixture, RecordsThatAreNotThereAreLeftOut) {
  view.control = nullptr;
  view.display = nullptr;
  apply();
  // The game is still filled in: the left wall at 1 plus the default width of 10 gives 11.
  EXPECT_EQ(game.rightWall, 11);
}

}  // namespace
