/*
 * Checks how option values reach a player's records, the default arrays and the override rules.
 * The apply tests start from a Player whose records are filled with 0x5A, start from an array of
 * "unchanged" bytes or a set of defaults, apply it, and then look both at the fields that should
 * change and at those that should still hold the marker. Table-driven tests build their state anew
 * for each case, so a failure points at one row and value. The override tests need no Player,
 * since a lock depends on the options array alone.
 */
#include "options/apply.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/game.h"
#include "runner/control.h"

namespace {

// One player's records, filled with a marker so that a write shows.
struct Player {
  QVGame game;
  QVControlState control;
  QVDisplay display;
  QVPlayerView view;

  Player() {
    std::memset(&game, 0x5A, sizeof game);
    std::memset(&control, 0x5A, sizeof control);
    std::memset(&display, 0x5A, sizeof display);
    std::memset(&view, 0x5A, sizeof view);
    // The pointers are set after the memset, which would overwrite them. They point into this same
    // object, so a copied Player would still write to the original's records.
    view.game = &game;
    view.control = &control;
    view.display = &display;
  }
};

// Starts with each rule row at 255, so a test sets only the rows it is about and the rest leave
// the records alone.
std::array<uint8_t, QV_RULE_OPTION_COUNT> unchanged() {
  std::array<uint8_t, QV_RULE_OPTION_COUNT> values;
  values.fill(QV_OPTION_UNCHANGED);
  return values;
}

// Both steps are needed: QV_DEFAULT_OPTIONS holds zeros in the rule rows until
// QVOptions_setDefaults fills them, and zero is not the default of many of them, such as a well
// width of 10.
QVOptions defaults() {
  QVOptions options = QV_DEFAULT_OPTIONS;
  QVOptions_setDefaults(&options);
  return options;
}

struct ApplyCase {
  QVOpt row;
  uint8_t value;
  // Reads the one field the row should reach, whichever record it is in, so a single table covers
  // game, control and view.
  std::function<int(const Player&)> field;
  int expected;
};

// The cast to int lets fields of different types share one signature, and makes a failed check
// print a number instead of a character.
#define GAME(f) [](const Player& p) { return int(p.game.f); }
#define CONTROL(f) [](const Player& p) { return int(p.control.f); }
#define VIEW(f) [](const Player& p) { return int(p.view.f); }

// The literal expected values all differ from the marker, 90, so a row that writes nothing fails.
// The "dasd" case uses 120 because dasSpeed still holds 90 here: a delay of 10 would be raised to
// 90. The well widths check the rounding, as 5 gives (12 - 5) / 2 = 3 and 3 + 5 = 8.
const ApplyCase APPLY_CASES[] = {
    {QV_OPT_GIMM, 4, GAME(gimmick), 4},
    {QV_OPT_PFW, 12, GAME(leftWall), 0},
    {QV_OPT_PFW, 12, GAME(rightWall), 12},
    {QV_OPT_PFW, 10, GAME(leftWall), 1},
    {QV_OPT_PFW, 10, GAME(rightWall), 11},
    {QV_OPT_PFW, 9, GAME(leftWall), 1},
    {QV_OPT_PFW, 9, GAME(rightWall), 10},
    {QV_OPT_PFW, 5, GAME(leftWall), 3},
    {QV_OPT_PFW, 5, GAME(rightWall), 8},
    {QV_OPT_PFW, 4, GAME(leftWall), 4},
    {QV_OPT_PFW, 4, GAME(rightWall), 8},
    {QV_OPT_PFH, 13, GAME(wellHeight), 13},
    {QV_OPT_VZSP, 1, GAME(enterAbove), 1},
    {QV_OPT_SPDC, 9, GAME(speedCurve), 9},
    {QV_OPT_ARE, 120, GAME(maxEntryDelay), 120},
    {QV_OPT_PIEC, 4, GAME(pieceSet), 4},
    {QV_OPT_RAND, 5, GAME(randomizer), 5},
    {QV_OPT_HOLD, 3, GAME(holdMode), 3},
    {QV_OPT_ROTS, 7, GAME(rotationSystem), 7},
    {QV_OPT_UPKL, 0, GAME(floorKickLimit), 0},
    {QV_OPT_UPKL, 5, GAME(floorKickLimit), 5},
    {QV_OPT_UPKL, 6, GAME(floorKickLimit), QV_FLOOR_KICKS_UNLIMITED},
    {QV_OPT_LOCK, 2, GAME(lockdown), 2},
    {QV_OPT_SLDT, 128, GAME(lockDelaySetting), 128},
    {QV_OPT_DEEP, 1, GAME(deepDrop), 1},
    {QV_OPT_CLRD, 40, GAME(clearDelaySetting), 40},
    {QV_OPT_GRAV, 3, GAME(clearGravity), 3},
    {QV_OPT_GLUE, 2, GAME(gluing), 2},
    {QV_OPT_LSCO, 5, GAME(lineScoring), 5},
    {QV_OPT_DSCO, 3, GAME(dropScoring), 3},
    {QV_OPT_TSPN, 1, GAME(tspinMode), 1},
    {QV_OPT_GARB, 7, GAME(garbage), 7},
    {QV_OPT_DASD, 120, CONTROL(dasDelay), 120},
    {QV_OPT_DASS, 0, CONTROL(dasSpeed), 0},
    {QV_OPT_IDAS, 0, CONTROL(initialShift), 0},
    {QV_OPT_IRS, 1, CONTROL(initialRotation), 1},
    {QV_OPT_8WAY, 1, CONTROL(allowDiagonal), 1},
    {QV_OPT_SFDS, 1, CONTROL(softDropSpeed), 0},
    {QV_OPT_SFDS, 3, CONTROL(softDropSpeed), 2},
    {QV_OPT_SFDL, 2, CONTROL(softDropLock), 2},
    {QV_OPT_HRDL, 0, CONTROL(hardDropLock), 0},
    {QV_OPT_TLS, 5, VIEW(shadowStyle), 5},
    {QV_OPT_INVS, 1, VIEW(hideBlocks), 1},
    {QV_OPT_NEXT, 8, VIEW(previewCount), 8},
    {QV_OPT_SRPH, 0, VIEW(smoothGravity), 0},
};

TEST(OptionApply, EachRowReachesItsField) {
  for (const ApplyCase& c : APPLY_CASES) {
    // A new Player for each case, so a field written by an earlier case cannot make a later one
    // pass.
    Player player;
    auto values = unchanged();
    values[c.row] = c.value;
    QVOptions_applyToPlayer(&player.view, values);
    EXPECT_EQ(c.field(player), c.expected) << "row " << int(c.row) << " value " << int(c.value);
  }
}

TEST(OptionApply, UnchangedOrOutOfRangeBytesTouchNothing) {
  // Every byte that names no value of its row: 255, and the bytes just
  // outside each range.
  for (uint32_t row = 0; row < QV_RULE_OPTION_COUNT; ++row) {
    const QVOptionDef& def = QV_OPTION_DEFS[row];
    // Kept as int so that a minimum of 0 gives -1, which is skipped below, instead of wrapping
    // round to 255. The last value is the first one above the range.
    for (int value : {int(QV_OPTION_UNCHANGED), def.min - 1, def.min + def.count}) {
      if (value < 0) continue;
      Player player;
      // A delay already at or above the speed, so the raise does nothing.
      player.control.dasSpeed = 0;
      // The three records are copied after dasSpeed is changed, so that change does not count as a
      // difference. The view is not copied, as that would make this view point at the other
      // player's records.
      Player before;
      std::memcpy(&before.game, &player.game, sizeof(QVGame));
      std::memcpy(&before.control, &player.control, sizeof(QVControlState));
      std::memcpy(&before.display, &player.display, sizeof(QVDisplay));
      auto values = unchanged();
      values[row] = static_cast<uint8_t>(value);
      QVOptions_applyToPlayer(&player.view, values);
      EXPECT_EQ(std::memcmp(&player.game, &before.game, sizeof(QVGame)), 0) << row << "=" << value;
      EXPECT_EQ(std::memcmp(&player.control, &before.control, sizeof(QVControlState)), 0) << row << "=" << value;
      EXPECT_EQ(std::memcmp(&player.display, &before.display, sizeof(QVDisplay)), 0) << row << "=" << value;
      // The view is compared field by field: its three pointers differ between the two players, so
      // a memcmp would always fail. These four are the view fields that rule rows write.
      EXPECT_EQ(player.view.shadowStyle, before.view.shadowStyle);
      EXPECT_EQ(player.view.hideBlocks, before.view.hideBlocks);
      EXPECT_EQ(player.view.previewCount, before.view.previewCount);
      EXPECT_EQ(player.view.smoothGravity, before.view.smoothGravity);
    }
  }
}

TEST(OptionApply, DelayIsRaisedToSpeedOnEveryCall) {
  struct Case {
    uint8_t delayBefore, speedBefore, dasd, dass, delayAfter;
  };
  // The fourth case shows why the raise waits for both rows: compared as soon as it was stored,
  // the delay of 2 would pass against the old speed of 1 and end up below the new speed of 6.
  const Case cases[] = {
      {5, 9, 255, 255, 9},   // nothing applied, still raised
      {5, 1, 255, 6, 6},     // a preset's speed above the player's delay
      {10, 1, 3, 255, 3},    // a lower delay stays when the speed allows it
      {10, 1, 2, 6, 6},      // both set, delay below speed
      {10, 1, 255, 200, 10}, // an out-of-range speed is not applied
  };
  for (const Case& c : cases) {
    Player player;
    player.control.dasDelay = c.delayBefore;
    player.control.dasSpeed = c.speedBefore;
    auto values = unchanged();
    // A 255 in the table here is the same as not setting the row.
    values[QV_OPT_DASD] = c.dasd;
    values[QV_OPT_DASS] = c.dass;
    QVOptions_applyToPlayer(&player.view, values);
    EXPECT_EQ(player.control.dasDelay, c.delayAfter) << int(c.dasd) << "," << int(c.dass);
  }
}

TEST(OptionApply, ShortArraysApplyOnlyTheirRows) {
  Player player;
  // Two bytes cover rows 0 and 1 only. The 4 is a well width, which puts the left wall at (12 - 4)
  // / 2 = 4, and the height in row 2 lies past the end and keeps its marker.
  const uint8_t values[] = {QV_GIMMICK_BABOO, 4};
  QVOptions_applyToPlayer(&player.view, values);
  EXPECT_EQ(player.game.gimmick, QV_GIMMICK_BABOO);
  EXPECT_EQ(player.game.leftWall, 4);
  EXPECT_EQ(player.game.wellHeight, 0x5A);
}

TEST(OptionApply, UntouchedFieldsKeepTheirValues) {
  Player player;
  QVOptions options = defaults();
  QVOptions_applyToPlayer(&player.view, options);
  // No rule row writes the hole change or the seed, which is four marker bytes wide.
  EXPECT_EQ(player.game.holeChange, 0x5A);
  EXPECT_EQ(player.game.seed, 0x5A5A5A5Au);
  // These two belong to PC rows. The array passed in does hold values for them, but only
  // QVOptions_applyAll carries them over.
  EXPECT_EQ(player.view.dropTrails, 0x5A);
  EXPECT_EQ(player.display.inWellPreviews, 0x5A);
}

TEST(OptionApplyAll, PcRowsAndPauseOnSwitch) {
  Player player;
  QVOptions options = defaults();
  options[QV_OPT_INPV] = 3;
  options[QV_OPT_MBLR] = 0;
  options[QV_OPT_LIDP] = 0;
  options[QV_OPT_REC] = 1;
  QVOptions_applyAll(&player.view, &options);
  EXPECT_EQ(player.display.inWellPreviews, 3);
  EXPECT_EQ(player.view.dropTrails, 0);
  EXPECT_EQ(pauseOnSwitch.load(), 0);
  EXPECT_EQ(player.display.recordRequest, 0x5A);  // main copies "rec" itself
  // The default width of 10 puts the right wall at 11, which shows that the rule rows were applied
  // in the same call.
  EXPECT_EQ(player.game.rightWall, 11);
  // Switched back on to show that the store works both ways. It also leaves the global at its
  // starting value for tests that run later in the same process.
  options[QV_OPT_LIDP] = 1;
  QVOptions_applyAll(&player.view, &options);
  EXPECT_EQ(pauseOnSwitch.load(), 1);
}

TEST(OptionDefaults, RuleRowsSetPcRowsKept) {
  // gimm pfw pfh vzsp spdc are piec rand hold rots upkl lock sldt deep clrd
  // grav glue lsco dsco tspn garb dasd dass idas irs 8way sfds sfdl hrdl tls
  // invs next srph, then the PC rows untouched.
  const QVOptions expected = {0, 10, 20, 1, 2, 0, 0, 1, 1, 0, 6, 3, 0, 0, 0,
                              0, 0, 0, 0, 2, 0, 10, 1, 1, 1, 0, 1, 0, 1, 0,
                              0, 6, 1, 77, 77, 77, 77, 77};
  QVOptions options;
  // 77 is not the default of any rule row, so a row that was skipped shows up, as does a PC row
  // that was overwritten.
  options.fill(77);
  QVOptions_setDefaults(&options);
  EXPECT_EQ(options, expected);
}

TEST(OptionDefaults, StartArrayIsZeroThenThePcDefaults) {
  // inpv 0, mblr 1, lidp 1, rec 0, wndw 1 after 33 zero rule rows.
  QVOptions expected{};
  // Set by row name, whereas QV_DEFAULT_OPTIONS is a bare list, so a value that slipped one place
  // in that list fails here.
  expected[QV_OPT_MBLR] = 1;
  expected[QV_OPT_LIDP] = 1;
  expected[QV_OPT_WNDW] = 1;
  EXPECT_EQ(QV_DEFAULT_OPTIONS, expected);
}

struct OverrideCase {
  // Changes made on top of the defaults, in this order, before the lookup.
  std::vector<std::pair<QVOpt, uint8_t>> set;
  QVOpt row;
  const char* reason;  // nullptr: not locked
};

// The near misses, 127 for the lock delay and 6 for the speed curve, check that a rule needs its
// exact value and not a threshold. The cases that set both lockdown and curve check that the first
// rule in the table supplies the text, and that a rule locks only its own row.
const OverrideCase OVERRIDE_CASES[] = {
    {{}, QV_OPT_SFDL, nullptr},
    {{{QV_OPT_LOCK, 0}}, QV_OPT_SFDL, "Lockdown is immediate"},
    {{{QV_OPT_LOCK, 0}}, QV_OPT_HRDL, "Lockdown is immediate"},
    {{{QV_OPT_LOCK, 0}}, QV_OPT_SLDT, "Lockdown is immediate"},
    {{{QV_OPT_LOCK, 1}}, QV_OPT_SLDT, nullptr},
    {{{QV_OPT_SLDT, 128}}, QV_OPT_LOCK, "Lockdown is manual"},
    {{{QV_OPT_SLDT, 127}}, QV_OPT_LOCK, nullptr},
    {{{QV_OPT_SPDC, 5}}, QV_OPT_SFDS, "Death: pieces land instantly"},
    {{{QV_OPT_SPDC, 5}}, QV_OPT_SRPH, "Death: pieces land instantly"},
    {{{QV_OPT_SPDC, 5}}, QV_OPT_SFDL, "Death: pieces land instantly"},
    {{{QV_OPT_SPDC, 5}}, QV_OPT_HRDL, "Death: pieces land instantly"},
    {{{QV_OPT_SPDC, 3}}, QV_OPT_SFDS, "Rhythm: pieces land instantly"},
    {{{QV_OPT_SPDC, 3}}, QV_OPT_SRPH, "Rhythm: pieces land instantly"},
    {{{QV_OPT_SPDC, 3}}, QV_OPT_HRDL, "Rhythm: pieces land instantly"},
    {{{QV_OPT_SPDC, 6}}, QV_OPT_SFDS, nullptr},
    {{{QV_OPT_SPDC, 6}}, QV_OPT_SRPH, nullptr},
    {{{QV_OPT_LOCK, 0}, {QV_OPT_SPDC, 5}}, QV_OPT_SFDL, "Lockdown is immediate"},
    {{{QV_OPT_LOCK, 0}, {QV_OPT_SPDC, 5}}, QV_OPT_SFDS, "Death: pieces land instantly"},
    {{{QV_OPT_LOCK, 0}, {QV_OPT_SPDC, 5}, {QV_OPT_SLDT, 128}}, QV_OPT_GIMM, nullptr},
    {{{QV_OPT_LOCK, 0}, {QV_OPT_SPDC, 5}}, QV_OPT_ROTS, nullptr},
    // Lockdown and lock delay would lock each other: the earlier rule holds,
    // so lock delay is locked and lockdown stays free to change.
    {{{QV_OPT_LOCK, 0}, {QV_OPT_SLDT, 128}}, QV_OPT_SLDT, "Lockdown is immediate"},
    {{{QV_OPT_LOCK, 0}, {QV_OPT_SLDT, 128}}, QV_OPT_LOCK, nullptr},
    {{{QV_OPT_LOCK, 0}, {QV_OPT_SLDT, 128}}, QV_OPT_HRDL, "Lockdown is immediate"},
};

TEST(OptionOverrides, Lookup) {
  for (const OverrideCase& c : OVERRIDE_CASES) {
    QVOptions options = defaults();
    // A lockdown that triggers no rule, set outright so that the cases do not depend on the
    // table's default. It comes before the loop so that a case can still choose its own.
    options[QV_OPT_LOCK] = QV_LOCK_MOVE_RESET;
    for (auto [row, value] : c.set) options[row] = value;
    const char* reason = QVOptions_findOverride(&options, c.row);
    EXPECT_EQ(std::string(reason ? reason : "(none)"), std::string(c.reason ? c.reason : "(none)"))
        << "row " << int(c.row) << " with " << c.set.size() << " values set";
  }
}

TEST(OptionOverrides, RowsOutsideTheTableAreNeverLocked) {
  QVOptions options = defaults();
  // Classic lockdown makes several rules hold, so the null result comes from the row matching none
  // of them. The row asked about is only compared, not used as an index, which is why 255 is
  // allowed.
  options[QV_OPT_LOCK] = 0;
  EXPECT_EQ(QVOptions_findOverride(&options, QV_OPTION_COUNT), nullptr);
  EXPECT_EQ(QVOptions_findOverride(&options, 255), nullptr);
}

TEST(OptionOverrides, NoRuleLeavesARowWithoutAnEscape) {
  // Under any pair of controlling values, of two rows that could lock each
  // other at least one is free.
  QVOptions options = defaults();
  // Each lockdown value is paired with lock delays of 0, 30 and 128. Only 0 with 128 makes both
  // rules hold; there "sldt" is locked and the rule against "lock" gives way.
  for (int lock = 0; lock < 4; ++lock) {
    for (int delay : {0, 30, 128}) {
      options[QV_OPT_LOCK] = static_cast<uint8_t>(lock);
      options[QV_OPT_SLDT] = static_cast<uint8_t>(delay);
      bool both = QVOptions_findOverride(&options, QV_OPT_LOCK) && QVOptions_findOverride(&options, QV_OPT_SLDT);
      EXPECT_FALSE(both) << lock << "," << delay;
    }
  }
}

}  // namespace
