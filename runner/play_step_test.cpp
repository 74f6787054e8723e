// The play loop's step of one player: gimmick countdowns, the end at a goal
// and the initial-rotation mark.
#include "runner/play_step.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core/test_ruleset_sim.h"
#include "runner/keys.h"

namespace {

struct CountdownCase {
  const char* what;
  uint8_t gimmick;
  uint32_t frames;
  int32_t lines;
  uint32_t keyPresses;
  uint32_t events;
  uint32_t checkRows;
  int8_t before;
  int after;
};

TEST(PlayStep, CountdownFollowsTheGimmick) {
  constexpr CountdownCase cases[] = {
      {"marathon keeps it", QV_GIMMICK_MARATHON, 20000, 300, 900, QV_EVENT_LINES, 1, 6, 6},
      {"items keep it", QV_GIMMICK_ITEMS, 20000, 300, 900, QV_EVENT_LINES, 1, 6, 6},
      {"time: nothing before frame 10500", QV_GIMMICK_TIME, 10499, 0, 0, 0, 0, 6, 6},
      {"time: 5 from frame 10500", QV_GIMMICK_TIME, 10500, 0, 0, 0, 0, 6, 5},
      {"time: 1 up to frame 10799", QV_GIMMICK_TIME, 10799, 0, 0, 0, 0, 2, 1},
      {"time: 0 at 180 seconds", QV_GIMMICK_TIME, 10800, 0, 0, 0, 0, 1, 0},
      {"time: negative past the end", QV_GIMMICK_TIME, 10920, 0, 0, 0, 0, 0, -1},
      {"lines left of 40", QV_GIMMICK_LINES, 0, 39, 0, 0, 0, 6, 1},
      {"lines: 0 at 40", QV_GIMMICK_LINES, 0, 40, 0, 0, 0, 1, 0},
      {"baboo: 1 at 299 presses", QV_GIMMICK_BABOO, 0, 0, 299, 0, 0, 6, 1},
      {"baboo: 0 from 300 presses", QV_GIMMICK_BABOO, 0, 0, 300, 0, 0, 1, 0},
      {"baboo: negative from 320", QV_GIMMICK_BABOO, 0, 0, 320, 0, 0, 0, -1},
      {"drill: the lowest row cleared", QV_GIMMICK_DRILL_ATTACK, 0, 0, 0, QV_EVENT_LINES, 0x18, 6, 3},
      {"drill: a higher row raises nothing", QV_GIMMICK_DRILL_ATTACK, 0, 0, 0, QV_EVENT_LINES, 0x20, 3, 3},
      {"drill: row 0 meets the goal", QV_GIMMICK_DRILL_ATTACK, 0, 0, 0, QV_EVENT_LINES, 0x3, 3, 0},
      {"drill: rows without a clear", QV_GIMMICK_DRILL_ATTACK, 0, 0, 0, QV_EVENT_LOCK, 0x1, 3, 3},
  };
  for (const CountdownCase& c : cases) {
    QVGame game{};
    game.gimmick = c.gimmick;
    game.frames = c.frames;
    game.lines = c.lines;
    game.events = c.events;
    game.checkRows = c.checkRows;
    QVControlState control{};
    control.keyPresses = c.keyPresses;
    control.countdown = c.before;
    EXPECT_EQ(QVPlay_countdownAfterStep(&game, &control), c.after) << c.what;
  }
}

QVGame startedGame(uint8_t gimmick) {
  QVRuleSet rules{"goal"};
  rules.gimmick = gimmick;
  return QVRuleSet_start(rules, 7);
}

TEST(PlayStep, GoalEndsTheGameOnlyWhileAPieceIsInPlay) {
  for (uint32_t state : {QV_STATE_ENTRY, QV_STATE_FALLING, QV_STATE_LANDED, QV_STATE_CHECK, QV_STATE_CLEARING}) {
    QVGame game = startedGame(QV_GIMMICK_LINES);
    game.lines = 40;
    game.state = state;
    game.timer = 20;  // no state runs out its delay in this step
    QVControlState control{};
    control.countdown = QV_COUNTDOWN_START;
    QVPlay_stepPlayer(&game, &control, 0);
    EXPECT_EQ(control.countdown, 0) << state;
    const bool inPlay = state != QV_STATE_CHECK && state != QV_STATE_CLEARING;
    EXPECT_EQ(game.state == QV_STATE_OVER, inPlay) << state;
  }
}

struct FarCountCase {
  const char* what;
  uint8_t gimmick;
  int32_t lines;
  uint32_t keyPresses;
  int8_t stored;
  bool over;  // the step leaves a piece in play, so the goal ends the game
};

// A replay may hold any count: the 8 bits the countdown is kept in take the
// nearest value they can hold, so a goal far behind still reads as met.
TEST(PlayStep, CountdownsBeyondEightBitsStayOnTheirSide) {
  constexpr FarCountCase cases[] = {
      {"lines far past 40", QV_GIMMICK_LINES, 1000, 0, INT8_MIN, true},
      {"lines at the largest count", QV_GIMMICK_LINES, INT32_MAX, 0, INT8_MIN, true},
      {"lines at the lowest count", QV_GIMMICK_LINES, INT32_MIN, 0, INT8_MAX, false},
      {"lines just below the lowest 8-bit countdown", QV_GIMMICK_LINES, 169, 0, INT8_MIN, true},
      // Past 300 presses the piece is dropped and locked in the step: no
      // piece is left in play to end on.
      {"presses far past 300", QV_GIMMICK_BABOO, 0, 4000000000u, INT8_MIN, false},
  };
  for (const FarCountCase& c : cases) {
    SCOPED_TRACE(c.what);
    QVGame game = startedGame(c.gimmick);
    game.lines = c.lines;
    game.state = QV_STATE_FALLING;
    game.timer = 20;
    QVControlState control{};
    control.countdown = QV_COUNTDOWN_START;
    control.keyPresses = c.keyPresses;
    QVPlay_stepPlayer(&game, &control, 0);
    EXPECT_EQ(control.countdown, c.stored);
    EXPECT_EQ(game.state == QV_STATE_OVER, c.over);
  }
}

TEST(PlayStep, TurnOnTheFirstStepIsMarkedAsInitialRotation) {
  for (uint8_t initialRotation : {uint8_t{0}, uint8_t{1}}) {
    QVGame game = startedGame(QV_GIMMICK_MARATHON);
    game.queue[1] = QV_PIECE_T;  // the piece that enters next
    QVControlState control{};
    control.initialRotation = initialRotation;
    control.countdown = QV_COUNTDOWN_START;
    do {
      QVPlay_stepPlayer(&game, &control, 0);
    } while (!(game.events & QV_EVENT_NEW_PIECE));
    QVPlay_stepPlayer(&game, &control, QV_KEY_ROTATE_RIGHT);
    EXPECT_TRUE(game.events & QV_EVENT_ROTATE);
    EXPECT_EQ((game.events & QV_EVENT_INITIAL_ROTATION) != 0, initialRotation == 1);
    // A turn later in the piece's fall is an ordinary one.
    QVPlay_stepPlayer(&game, &control, 0);
    QVPlay_stepPlayer(&game, &control, QV_KEY_ROTATE_RIGHT);
    EXPECT_EQ(game.events & (QV_EVENT_ROTATE | QV_EVENT_INITIAL_ROTATION), QV_EVENT_ROTATE);
  }
}

}  // namespace
