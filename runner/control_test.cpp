/*
 * Checks how held keys, game events and settings become a move, by feeding key words one step at a
 * time and comparing the shift, rotation, drop and flags that come out. The order of the steps
 * matters: the control state carries the previous keys, the auto-repeat charge and the locked keys
 * from one step to the next, so a step with no keys stands for a release. Events go in as the
 * second argument of a step, and drops count in eighths of a row. The last test adds replay files
 * to show that building a move leaves them alone.
 */
#include "runner/control.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/test_ruleset_sim.h"
#include "runner/keys.h"
#include "runner/replay.h"
#include "runner/test_controls.h"
#include "runner/test_support.h"

namespace {

// A started game with a piece falling, entry and lock delays in force
// longer than the auto-repeat delay.
QVGame fallingGame() {
  QVRuleSet rules{"controls"};
  // Not classic, because classic lockdown is enough by itself to hold back the hard drops after a
  // lock with a short entry.
  rules.lockdown = QV_LOCK_STEP_RESET;
  QVGame game = QVRuleSet_start(rules, 1);
  game.state = QV_STATE_FALLING;
  // The tests start from an auto-repeat delay of 10, so with 30 a lock event holds no key back
  // until a test shortens the entry.
  game.entryDelay = 30;
  game.lockDelay = 30;
  return game;
}

// One player's controls over a falling piece.
struct Controls : QVTestControls {
  Controls() : QVTestControls(fallingGame()) {}
};

// The press moves at once, the repeat starts delay steps later and then comes once in speed steps:
// with delay 3 and speed 2 the shifts fall on steps 0, 3, 5 and 7. Speed 0 moves the full 12
// columns in a single step once the delay is over. At speed 1 a delay of 0 gives the same shifts
// as a delay of 1.
TEST(ControlAutoRepeat, DelayThenOneMoveEverySpeedSteps) {
  struct Case {
    uint8_t delay;
    uint8_t speed;
    std::vector<int> left;  // shifts of the steps from the press on, holding Left
  };
  const std::vector<Case> cases = {
      {10, 1, {-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1}},
      {10, 0, {-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, -12, -12}},
      {3, 2, {-1, 0, 0, -1, 0, -1, 0, -1}},
      {4, 3, {-1, 0, 0, 0, -1, 0, 0, -1, 0, 0, -1}},
      {1, 1, {-1, -1, -1, -1}},
      {0, 1, {-1, -1, -1}},
  };
  for (const Case& c : cases) {
    for (int side : {-1, 1}) {
      Controls controls;
      controls.control.dasDelay = c.delay;
      controls.control.dasSpeed = c.speed;
      std::vector<int> expected;
      // The table is written for Left; Right must keep the same timing with the signs turned.
      for (int shift : c.left) expected.push_back(side < 0 ? shift : -shift);
      const int32_t key = side < 0 ? QV_KEY_LEFT : QV_KEY_RIGHT;
      EXPECT_EQ(controls.shifts(key, static_cast<int>(c.left.size())), expected)
          << "delay " << int(c.delay) << " speed " << int(c.speed) << " side " << side;
    }
  }
}

TEST(ControlAutoRepeat, LeftWinsAndReleaseStopsTheRepeat) {
  Controls controls;
  EXPECT_EQ(controls.step(QV_KEY_LEFT | QV_KEY_RIGHT).shift, -1);
  // Right was already down in the step before, so it is the change of direction that makes it move
  // at once, not a new bit in the key word.
  EXPECT_EQ(controls.step(QV_KEY_RIGHT).shift, 1) << "a turn from left is a fresh press";
  EXPECT_EQ(controls.step(0).shift, 0);
  EXPECT_EQ(controls.control.dasCounter, 0);
}

TEST(ControlAutoRepeat, WithoutInitialShiftTheEntryStepDoesNotMove) {
  Controls controls;
  controls.control.initialShift = 0;
  // Twelve steps outlast the delay of 10, so the repeat is running and the zero on the entry step
  // can only come from the setting. The charge survives that step, as the move right after it
  // shows.
  controls.shifts(QV_KEY_RIGHT, 12);  // charged
  EXPECT_EQ(controls.step(QV_KEY_RIGHT, QV_EVENT_NEW_PIECE).shift, 0);
  EXPECT_EQ(controls.step(QV_KEY_RIGHT).shift, 1);
  EXPECT_EQ(controls.step(QV_KEY_RIGHT, QV_EVENT_HOLD).shift, 0) << "a piece out of the hold box enters too";
  EXPECT_EQ(controls.step(QV_KEY_RIGHT).shift, 1);

  controls.control.initialShift = 1;
  EXPECT_EQ(controls.step(QV_KEY_RIGHT, QV_EVENT_HOLD).shift, 1);
}

TEST(ControlSoftDrop, SpeedsAndDither) {
  struct Case {
    uint8_t speed;
    std::vector<int> drops;  // at frames 0, 1, 2, 3
  };
  // A row is 8 units, so half a row gives 4. A third of a row is no whole number of units, so the
  // frame decides which steps give 3 instead of 2.
  const std::vector<Case> cases = {{0, {8, 8, 8, 8}}, {1, {4, 4, 4, 4}}, {2, {2, 2, 3, 2}}};
  for (const Case& c : cases) {
    Controls controls;
    controls.control.softDropSpeed = c.speed;
    std::vector<int> drops;
    for (size_t i = 0; i < c.drops.size(); ++i) drops.push_back(controls.step(QV_KEY_SOFT_DROP).drop);
    EXPECT_EQ(drops, c.drops) << "speed " << int(c.speed);
  }
}

TEST(ControlSoftDrop, LocksOnPressOrWhileHeldWhenSetToLock) {
  for (uint8_t lock : {QV_DROP_SLIDE, QV_DROP_LOCK}) {
    Controls controls;
    controls.control.softDropLock = lock;
    // A fresh press asks for a lock even when the drop is set to slide; between these two settings
    // only the held steps differ.
    EXPECT_EQ(controls.step(QV_KEY_SOFT_DROP).flags, QV_MOVE_LOCK);
    EXPECT_EQ(controls.step(QV_KEY_SOFT_DROP).flags, lock == QV_DROP_LOCK ? QV_MOVE_LOCK : 0);
  }
}

TEST(ControlHardDrop, DropsOnPressAndLocksWhenLandedOrSetToLock) {
  struct Case {
    uint32_t state;
    uint8_t lock;
    uint8_t flags;
  };
  // A sliding hard drop asks for no lock while the piece falls, but does once it has landed, so
  // the game's state counts as well as the setting.
  for (const Case& c : std::vector<Case>{{QV_STATE_FALLING, QV_DROP_SLIDE, 0},
                                          {QV_STATE_LANDED, QV_DROP_SLIDE, QV_MOVE_LOCK},
                                          {QV_STATE_FALLING, QV_DROP_LOCK, QV_MOVE_LOCK}}) {
    Controls controls;
    controls.game.state = c.state;
    controls.control.hardDropLock = c.lock;
    const QVMove move = controls.step(QV_KEY_HARD_DROP);
    EXPECT_EQ(move.drop, QV_DROP_HARD);
    EXPECT_EQ(move.flags, c.flags);
    EXPECT_EQ(controls.step(QV_KEY_HARD_DROP).drop, 0) << "held, it does not drop again";
  }
}

TEST(ControlLockOnRelease, LettingGoLocks) {
  struct Case {
    int32_t key;
    uint8_t softLock;
    uint8_t hardLock;
    uint8_t flags;
  };
  // Each drop key follows its own setting: in the last row only the hard drop locks on release, so
  // letting go of the soft drop gives no flag.
  for (const Case& c : std::vector<Case>{{QV_KEY_HARD_DROP, QV_DROP_SLIDE, QV_DROP_LOCK_ON_RELEASE, QV_MOVE_LOCK},
                                          {QV_KEY_SOFT_DROP, QV_DROP_LOCK_ON_RELEASE, QV_DROP_SLIDE, QV_MOVE_LOCK},
                                          {QV_KEY_SOFT_DROP, QV_DROP_SLIDE, QV_DROP_LOCK_ON_RELEASE, 0}}) {
    Controls controls;
    controls.control.softDropLock = c.softLock;
    controls.control.hardDropLock = c.hardLock;
    controls.step(c.key);
    controls.step(c.key);
    EXPECT_EQ(controls.step(0).flags, c.flags) << "key " << c.key;
  }
}

TEST(ControlRotation, FreshPressesOnlyAndTheyCancel) {
  Controls controls;
  EXPECT_EQ(controls.step(QV_KEY_ROTATE_RIGHT).rotation, 1);
  EXPECT_EQ(controls.step(QV_KEY_ROTATE_RIGHT).rotation, 0);
  EXPECT_EQ(controls.step(QV_KEY_ROTATE_LEFT | QV_KEY_ROTATE_RIGHT).rotation, -1) << "right was still held";
  // Without this release neither turn would be a fresh press and the zero below would prove
  // nothing; with it, -1 and +1 cancel.
  controls.step(0);
  EXPECT_EQ(controls.step(QV_KEY_ROTATE_LEFT | QV_KEY_ROTATE_RIGHT).rotation, 0);
  controls.step(0);
  EXPECT_EQ(controls.step(QV_KEY_HOLD).flags, QV_MOVE_HOLD);
}

TEST(ControlInitialRotation, HeldKeysActWhenAPieceEnters) {
  struct Case {
    uint8_t initialRotation;
    uint8_t entryDelay;
    int rotation;
    int drop;
  };
  // The keys are no longer fresh when the piece enters, so only initial rotation can make them
  // act. With no entry delay the turn still acts but the hard drop does not; otherwise a key held
  // from one piece would drop the next at once.
  for (const Case& c : std::vector<Case>{{1, 30, -1, QV_DROP_HARD}, {1, 0, -1, 0}, {0, 30, 0, 0}}) {
    Controls controls;
    controls.control.initialRotation = c.initialRotation;
    controls.game.entryDelay = c.entryDelay;
    const int32_t held = QV_KEY_ROTATE_LEFT | QV_KEY_HARD_DROP;
    controls.step(held);
    const QVMove move = controls.step(held, QV_EVENT_NEW_PIECE);
    EXPECT_EQ(move.rotation, c.rotation) << "entry delay " << int(c.entryDelay);
    EXPECT_EQ(move.drop, c.drop) << "entry delay " << int(c.entryDelay);
  }
}

// Initial rotation counts held keys as pressed, but a drop key held back
// across the entry stays held back.
TEST(ControlInitialRotation, LockedDropKeysStayLocked) {
  Controls controls;
  controls.control.initialRotation = 1;
  controls.control.hardDropLock = QV_DROP_LOCK;
  // An entry of 2 is within the auto-repeat delay and the hard drop is set to lock, so the lock
  // event below holds the key back. Without that, the entering piece would be dropped as in the
  // first row of the test above.
  controls.game.entryDelay = 2;
  const int32_t held = QV_KEY_ROTATE_RIGHT | QV_KEY_HARD_DROP;
  controls.step(held);
  controls.step(held, QV_EVENT_LOCK);
  const QVMove move = controls.step(held, QV_EVENT_NEW_PIECE);
  EXPECT_EQ(move.rotation, 1);
  EXPECT_EQ(move.drop, 0);
  EXPECT_EQ(move.flags, 0);
}

TEST(ControlDiagonal, DropAndSideTogetherKeepWhatWasHeldBefore) {
  Controls controls;
  controls.step(QV_KEY_SOFT_DROP);
  // The soft drop was down first, so Left is filtered out and the drop goes on.
  QVMove move = controls.step(QV_KEY_SOFT_DROP | QV_KEY_LEFT);
  EXPECT_EQ(move.shift, 0);
  EXPECT_EQ(move.drop, 8);

  Controls sideFirst;
  sideFirst.step(QV_KEY_LEFT);
  move = sideFirst.step(QV_KEY_LEFT | QV_KEY_HARD_DROP);
  EXPECT_EQ(move.drop, 0);
  // The stored word is the filtered one, so the hard drop does not pass for held in the next step.
  EXPECT_EQ(sideFirst.control.keys, QV_KEY_LEFT);

  Controls diagonal;
  diagonal.control.allowDiagonal = 1;
  move = diagonal.step(QV_KEY_SOFT_DROP | QV_KEY_LEFT);
  EXPECT_EQ(move.shift, -1);
  EXPECT_EQ(move.drop, 8);
}

TEST(ControlEntryLock, DropKeysHeldThroughAShortEntryWaitForARelease) {
  struct Case {
    const char* what;
    uint8_t entryDelay;
    uint8_t hardDropLock;
    uint8_t lockdown;
    uint8_t lockDelay;
    int32_t locked;
  };
  // Alt. Firm Drop is a macro key, yet it is held back under the same conditions as the hard drop.
  const int32_t hard = QV_KEY_HARD_DROP | QV_KEY_ALT_FIRM_DROP;
  // The auto-repeat delay is 10 and both comparisons include it: an entry of 10 is short and 11 is
  // not, and a lock delay of 10 holds back the hard drops while 11 does not. The first row meets
  // all three conditions for the hard drops and still locks nothing, because its entry is too
  // long.
  const std::vector<Case> cases = {
      {"long entry", 11, QV_DROP_LOCK, QV_LOCK_CLASSIC, 0, 0},
      {"entry equal to the delay", 10, QV_DROP_SLIDE, QV_LOCK_STEP_RESET, 30, QV_KEY_SOFT_DROP},
      {"hard drop set to lock", 3, QV_DROP_LOCK, QV_LOCK_STEP_RESET, 30, QV_KEY_SOFT_DROP | hard},
      {"classic lockdown", 3, QV_DROP_SLIDE, QV_LOCK_CLASSIC, 30, QV_KEY_SOFT_DROP | hard},
      {"short lock delay", 3, QV_DROP_SLIDE, QV_LOCK_STEP_RESET, 10, QV_KEY_SOFT_DROP | hard},
      {"sliding hard drop", 3, QV_DROP_SLIDE, QV_LOCK_STEP_RESET, 11, QV_KEY_SOFT_DROP},
  };
  for (const Case& c : cases) {
    Controls controls;
    controls.game.entryDelay = c.entryDelay;
    controls.control.hardDropLock = c.hardDropLock;
    controls.game.lockdown = c.lockdown;
    controls.game.lockDelay = c.lockDelay;
    // No key is down and the bits are set all the same: the locks follow from the delays and
    // settings, not from what is held.
    controls.step(0, QV_EVENT_LOCK);
    EXPECT_EQ(controls.control.lockedKeys, c.locked) << c.what;
  }
}

TEST(ControlEntryLock, HeldSoftDropActsAgainOnlyAfterARelease) {
  Controls controls;
  controls.game.entryDelay = 2;
  controls.step(QV_KEY_SOFT_DROP);
  EXPECT_EQ(controls.step(QV_KEY_SOFT_DROP, QV_EVENT_LOCK).drop, 8) << "the lock acts from the next step";
  EXPECT_EQ(controls.step(QV_KEY_SOFT_DROP, QV_EVENT_NEW_PIECE).drop, 0);
  EXPECT_EQ(controls.step(QV_KEY_SOFT_DROP).drop, 0);
  // One step with the key up frees it; without this step the drop would stay 0 however long the
  // key is held.
  controls.step(0);
  EXPECT_EQ(controls.step(QV_KEY_SOFT_DROP).drop, 8);
}

TEST(ControlEntryLock, KeyFirstPressedAfterTheLockIsHeldBackToo) {
  Controls controls;
  controls.game.entryDelay = 2;
  controls.control.hardDropLock = QV_DROP_LOCK;
  controls.step(0, QV_EVENT_LOCK);
  // The key goes down on the step right after the lock, before a step with it up could clear its
  // bit.
  EXPECT_EQ(controls.step(QV_KEY_HARD_DROP).drop, 0);
  controls.step(0);
  EXPECT_EQ(controls.step(QV_KEY_HARD_DROP).drop, QV_DROP_HARD);
}

// Letting go of a drop key that the entry held back must not lock the new
// piece, whenever it is let go; let go on the locking step, it still locks.
TEST(ControlEntryLock, ReleasingALockedKeyDoesNotLockOnRelease) {
  struct Case {
    const char* what;
    int32_t key;
    int heldSteps;  // steps the key stays down from the locking step on
    uint8_t flags;
  };
  // Two held steps release the key after the entry, one releases it right after the lock, and none
  // releases it on the locking step itself, where the new locks do not apply yet.
  for (const Case& c : std::vector<Case>{{"soft drop held through", QV_KEY_SOFT_DROP, 2, 0},
                                          {"hard drop held through", QV_KEY_HARD_DROP, 2, 0},
                                          {"soft drop let go next", QV_KEY_SOFT_DROP, 1, 0},
                                          {"hard drop let go next", QV_KEY_HARD_DROP, 1, 0},
                                          {"soft drop let go on the lock", QV_KEY_SOFT_DROP, 0, QV_MOVE_LOCK},
                                          {"hard drop let go on the lock", QV_KEY_HARD_DROP, 0, QV_MOVE_LOCK}}) {
    Controls controls;
    controls.game.entryDelay = 2;
    controls.control.softDropLock = QV_DROP_LOCK_ON_RELEASE;
    controls.control.hardDropLock = QV_DROP_LOCK_ON_RELEASE;
    controls.step(c.key);
    for (int i = 0; i < c.heldSteps; ++i) {
      EXPECT_EQ(controls.step(c.key, i == 0 ? uint32_t{QV_EVENT_LOCK} : uint32_t{QV_EVENT_NEW_PIECE}).flags & QV_MOVE_LOCK, 0) << c.what;
    }
    EXPECT_EQ(controls.step(0, c.heldSteps == 0 ? uint32_t{QV_EVENT_LOCK} : 0u).flags, c.flags) << c.what;
  }
}

TEST(ControlMacro, MacroRowsAddAndClamp) {
  struct Case {
    const char* what;
    QVMove start;
    int32_t presses;
    QVMove expected;
  };
  // The rows are summed first and brought into range afterwards. Turns wrap at a full circle, so
  // -1 - 2 - 1 = -4 becomes 0 and 5 becomes 1. Shifts are clamped to 12 either way, so -12 - 9 =
  // -21 stays at -12, and drops stop at QV_DROP_HARD. A lock flag that was already set is kept.
  const std::vector<Case> cases = {
      {"twice and alt. rotate left", {}, QV_KEY_ROTATE_LEFT_TWICE | QV_KEY_ALT_ROTATE_LEFT, {-3, 0, 0, 0}},
      {"a fourth turn is none", {-1, 0, 0, 0}, QV_KEY_ROTATE_LEFT_TWICE | QV_KEY_ALT_ROTATE_LEFT, {0, 0, 0, 0}},
      {"far left on a step left", {0, -1, 0, 0}, QV_KEY_FAR_LEFT, {0, -10, 0, 0}},
      {"far left at the wall", {0, -12, 0, 0}, QV_KEY_FAR_LEFT, {0, -12, 0, 0}},
      {"far left and right", {}, QV_KEY_FAR_LEFT | QV_KEY_FAR_RIGHT, {0, 0, 0, 0}},
      {"firm drop on a hard drop", {0, 0, QV_DROP_HARD, 0}, QV_KEY_ALT_FIRM_DROP, {0, 0, QV_DROP_HARD, 0}},
      {"firm drop on a soft drop", {0, 0, 8, QV_MOVE_LOCK}, QV_KEY_ALT_FIRM_DROP, {0, 0, 168, QV_MOVE_LOCK}},
      {"alt. hold", {}, QV_KEY_ALT_HOLD, {0, 0, 0, QV_MOVE_HOLD}},
      {"G and H add nothing", {1, 2, 3, 0}, QV_KEY_MACRO_G | QV_KEY_MACRO_H, {1, 2, 3, 0}},
      {"low bits are not macros", {}, 0xFF, {0, 0, 0, 0}},
      {"clamps without a macro", {5, 20, 250, 0}, 0, {1, 12, QV_DROP_HARD, 0}},
  };
  for (const Case& c : cases) {
    QVMove move = c.start;
    EXPECT_EQ(QVMove_addMacroKeys(&move, c.presses), c.expected.flags) << c.what;
    EXPECT_EQ(move.rotation, c.expected.rotation) << c.what;
    EXPECT_EQ(move.shift, c.expected.shift) << c.what;
    EXPECT_EQ(move.drop, c.expected.drop) << c.what;
    EXPECT_EQ(move.flags, c.expected.flags) << c.what;
  }
}

TEST(ControlMacro, MacroKeysActOnFreshPressesThroughTheControls) {
  Controls repeat;
  EXPECT_EQ(repeat.step(QV_KEY_LEFT | QV_KEY_FAR_LEFT).shift, -10);
  EXPECT_EQ(repeat.step(QV_KEY_LEFT | QV_KEY_FAR_LEFT).shift, 0) << "held, neither acts";
  // Both keys are new here, so the soft drop's 8 and the macro's 160 add up.
  EXPECT_EQ(repeat.step(QV_KEY_SOFT_DROP | QV_KEY_ALT_FIRM_DROP).drop, 168);

  Controls instant;
  instant.control.dasSpeed = 0;
  instant.control.dasDelay = 0;
  // With no delay and speed 0 the press itself already shifts by -12; Far Left makes that -21,
  // which the clamp brings back.
  EXPECT_EQ(instant.step(QV_KEY_LEFT | QV_KEY_FAR_LEFT).shift, -12);
}

TEST(ControlBaboo, FromThePressLimitOnEveryStepHardDropsAndLocks) {
  // The second gimmick is the counterpart: its count reaches the limit too, but nothing is forced.
  for (uint8_t gimmick : {QV_GIMMICK_BABOO, QV_GIMMICK_MARATHON}) {
    Controls controls;
    controls.game.gimmick = gimmick;
    // Two below the limit, so the two keys of the next step bring the count to exactly 300 and
    // force the drop in that same step: presses are counted before the limit is tested.
    controls.control.keyPresses = QV_BABOO_KEY_LIMIT - 2;
    QVMove move = controls.step(QV_KEY_HOLD | QV_KEY_ITEM);
    EXPECT_EQ(controls.control.keyPresses, QV_BABOO_KEY_LIMIT);
    const bool forced = gimmick == QV_GIMMICK_BABOO;
    EXPECT_EQ(move.drop, forced ? QV_DROP_HARD : 0);
    EXPECT_EQ(move.flags, forced ? (QV_MOVE_LOCK | QV_MOVE_HOLD) : QV_MOVE_HOLD);
    // No key is down now, so the drop and the lock come from the count alone.
    move = controls.step(0);
    EXPECT_EQ(move.drop, forced ? QV_DROP_HARD : 0);
    EXPECT_EQ(move.flags, forced ? QV_MOVE_LOCK : 0);
  }
}

TEST(ControlKeyPress, CountsNewPressesOfAllSixteenBits) {
  Controls controls;
  controls.step(QV_KEY_LEFT | QV_KEY_MACRO_H);
  // Only Hold is new: the two held keys do not count again and bit 16 lies outside the sixteen.
  // The count runs 2, 3, 3, 4 over the four steps.
  controls.step(QV_KEY_LEFT | QV_KEY_MACRO_H | QV_KEY_HOLD | 0x10000);
  controls.step(0);
  controls.step(QV_KEY_LEFT);
  EXPECT_EQ(controls.control.keyPresses, 4u);
}

TEST(ControlKeyPress, LockedKeysStillCountAsPresses) {
  Controls controls;
  // With no entry delay the lock holds the soft drop back, but its press still goes into the count
  // that the Baboo! limit is tested against.
  controls.game.entryDelay = 0;
  controls.step(0, QV_EVENT_LOCK);
  controls.step(QV_KEY_SOFT_DROP);
  EXPECT_EQ(controls.control.keyPresses, 1u);
}

using ControlReplays = QVTempDirTest;

// The controls only build the move: the replays a player plays and records
// are the player's step's to read and write (runner/play_step.h).
TEST_F(ControlReplays, TheControlsNeitherReadNorWriteFrames) {
  QVGame recorded = QVTest_playingGame();
  QVReplay* file = QVReplay_create(path("played.qvm").c_str(), &recorded);
  ASSERT_NE(file, nullptr);
  // The recorded frame turns right while the live key is a hard drop, so a move taken from the
  // replay would show up as a rotation of 1.
  const QVMove turn = {1, 0, 0, 0};
  ASSERT_EQ(QVReplay_writeFrame(file, &recorded, QV_KEY_ROTATE_RIGHT, &turn), 1);
  QVReplay_close(file);

  Controls controls;
  controls.control.playback = QVReplay_open(path("played.qvm").c_str(), &recorded);
  ASSERT_NE(controls.control.playback, nullptr);
  controls.control.recording = QVReplay_create(path("demo.qvm").c_str(), &recorded);
  ASSERT_NE(controls.control.recording, nullptr);
  const QVMove move = controls.step(QV_KEY_HARD_DROP);
  EXPECT_EQ(move.drop, QV_DROP_HARD) << "the move comes from the keys";
  EXPECT_EQ(move.rotation, 0);
  QVMove frame{};
  EXPECT_EQ(QVReplay_readFrame(controls.control.playback, &frame), QV_KEY_ROTATE_RIGHT) << "the frame is still unread";
  QVReplay_close(controls.control.playback);
  QVReplay_close(controls.control.recording);
  EXPECT_EQ(QVTest_readFile(path("demo.qvm")).size(), QV_REPLAY_HEADER_SIZE) << "no step was recorded";
}

}  // namespace
