#include "runner/play_step.h"

#include <algorithm>
#include <cstdint>

#include "core/progression.h"
#include "core/rules045.h"
#include "core/step.h"
#include "runner/replay.h"

namespace {

constexpr uint32_t QV_TIME_LIMIT_FRAMES = 10800;  // 180 seconds
constexpr uint32_t QV_TIME_COUNTDOWN_FRAMES = 300;
constexpr int QV_LINES_GOAL = 40;

bool QVPlay_pieceInPlay(const QVGame* game) {
  return game->state == QV_STATE_ENTRY || game->state == QV_STATE_FALLING || game->state == QV_STATE_LANDED;
}

// Reads the replay's next frame into the move and its key word; at the end
// closes the replay and returns false.
bool QVPlay_readPlayback(QVControlState* control, QVMove* move, int32_t* keyWord) {
  if (!control->playback) return false;
  const int32_t recorded = QVReplay_readFrame(control->playback, move);
  if (recorded < 0) {
    QVReplay_close(control->playback);
    control->playback = nullptr;
    return false;
  }
  *keyWord = recorded;
  return true;
}

// A recording whose file cannot take more has already said so and stopped.
void QVPlay_recordMove(QVControlState* control, const QVGame* game, int32_t keyWord, const QVMove* move) {
  if (control->recording && !QVReplay_writeFrame(control->recording, game, keyWord, move)) {
    QVReplay_close(control->recording);
    control->recording = nullptr;
  }
}

}  // namespace

int QVPlay_countdownAfterStep(const QVGame* game, const QVControlState* control) {
  const int countdown = control->countdown;
  switch (game->gimmick) {
    case QV_GIMMICK_TIME:
      // 5 from frame 10500 on, 0 at 180 seconds.
      if (game->frames < QV_TIME_LIMIT_FRAMES - QV_TIME_COUNTDOWN_FRAMES) return countdown;
      return static_cast<int>((static_cast<int64_t>(QV_TIME_LIMIT_FRAMES) + 59 - game->frames) / 60);
    case QV_GIMMICK_LINES:
      // A replay's line count may be any 32-bit value.
      return static_cast<int>(std::clamp(int64_t{QV_LINES_GOAL} - game->lines, int64_t{INT32_MIN}, int64_t{INT32_MAX}));
    case QV_GIMMICK_BABOO:
      // 0 from the 300th press on.
      return static_cast<int>((static_cast<int64_t>(QV_BABOO_KEY_LIMIT) + 9 - control->keyPresses) / 10);
    case QV_GIMMICK_DRILL_ATTACK:
      // The lowest row being cleared; clearing row 0 meets the goal.
      if (!(game->events & QV_EVENT_LINES)) return countdown;
      return std::min(countdown, QVBits_countTrailingZeros(game->checkRows));
    default:
      return countdown;
  }
}

void QVPlay_moveOfStep(QVControlState* control, QVMove* move, int32_t keyWord, const QVGame* game) {
  QVPlay_moveOfStepWith(QVControlState_entryLocks, control, move, keyWord, game);
}

void QVPlay_moveOfStepWith(QVEntryLocks entryLocks, QVControlState* control, QVMove* move, int32_t keyWord,
                           const QVGame* game) {
  if (QVPlay_readPlayback(control, move, &keyWord)) {
    QVControlState_takeKeys(control, keyWord);
    return;
  }
  QVControlState_buildMoveWith(entryLocks, control, move, keyWord, game);
  QVPlay_recordMove(control, game, keyWord, move);
}

QVRedraw QVPlay_stepPlayer(QVGame* game, QVControlState* control, int32_t keyWord) {
  return QVPlay_stepPlayerWith(&QV_RULES, QVControlState_entryLocks, game, control, keyWord);
}

QVRedraw QVPlay_stepPlayerWith(const QVRules* rules, QVEntryLocks entryLocks, QVGame* game, QVControlState* control,
                               int32_t keyWord) {
  QVMove move{};
  QVPlay_moveOfStepWith(entryLocks, control, &move, keyWord, game);
  // The previous step's events are still in the game: a turn on a piece's
  // first step is an initial rotation when the player has it on.
  const bool entered = (game->events & (QV_EVENT_NEW_PIECE | QV_EVENT_HOLD)) != 0;
  const bool initialTurn = entered && move.rotation != 0 && control->initialRotation != 0;

  QVRedraw redraw = QVGame_advanceFrameWith(rules, game, &move);
  redraw |= QVGame_updateProgressionWith(rules, game, &control->dasDelay, control->keyPresses);
  if (initialTurn && (game->events & QV_EVENT_ROTATE)) game->events |= QV_EVENT_INITIAL_ROTATION;

  // A goal met during a line clear ends the game at the next entry.
  const int countdown = QVPlay_countdownAfterStep(game, control);
  if (countdown <= 0 && QVPlay_pieceInPlay(game)) game->state = QV_STATE_OVER;
  // Kept in 8 bits: a count far past the goal (a replay's huge line count)
  // must not wrap round into one that reads as not met.
  control->countdown = static_cast<int8_t>(std::clamp(countdown, int{INT8_MIN}, int{INT8_MAX}));
  return redraw;
}
