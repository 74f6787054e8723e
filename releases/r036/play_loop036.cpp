#include "releases/r036/play_loop036.h"

#include "core/entry.h"
#include "core/progression.h"
#include "releases/r036/control036.h"
#include "releases/r036/replay036.h"
#include "releases/r036/rules036.h"
#include "runner/input.h"
#include "runner/play_host.h"
#include "runner/play_step.h"
#include "runner/replay.h"
#include "runner/view.h"

namespace {

constexpr uint32_t QV_ALL_ROWS = 0xFFFFFFFF;

const QVPlayHost* QVPlay_host036(const QVPlayerView* view) { return view->display->host; }

uint32_t QVPlay_ticks036(const QVPlayerView* view) {
  const QVPlayHost* host = QVPlay_host036(view);
  return host->getTicks(host->context);
}

int32_t QVPlay_ticksAhead036(const QVPlayerView* view, uint32_t lastTick) {
  return static_cast<int32_t>(QVPlay_ticks036(view) - lastTick);
}

// What a game starts from, whatever the previous game left: no presses
// counted, no key held, locked or repeating, no lock history, previews
// shown.
void QVPlay_startGameState036(QVPlayerView* view) {
  QVControlState* control = view->control;
  control->keyPresses = 0;
  control->keys = 0;
  control->lockedKeys = 0;
  control->dasCounter = 0;
  view->lockCount = 0;
  view->lockTimes = {};
  view->hidePreviews = 0;
}

void QVPlay_close036(QVReplay** slot) {
  QVReplay_close(*slot);
  *slot = nullptr;
}

}  // namespace

QVRedraw QVPlay_stepPlayer036(QVGame* game, QVControlState* control, int32_t keyWord) {
  // The shared step counts down from the control state's countdown.
  control->countdown = QV_COUNTDOWN_START;
  return QVPlay_stepPlayerWith(&QV_RULES_036, QVControlState_entryLocks036, game, control, keyWord);
}

bool QVPlay_setUp036(QVPlayerView* view, const QVPlayLoop036* loop, const char* demoPath) {
  QVGame* game = view->game;
  QVControlState* control = view->control;
  control->countdown = QV_COUNTDOWN_START;
  if (game->gimmick & QV_PLAYBACK_REQUEST_036) {
    QVReplay* replay = QVReplay_open036(demoPath, game);
    if (!replay) return false;
    // The recorded game counted its presses from 0 (Baboo! ends on them),
    // so its playback does too; nothing of the previous game's view or
    // keys carries over either.
    QVPlay_startGameState036(view);
    QVControlState_startPlayback(control, replay);
    view->drawRows = -1;
    loop->redrawScreen(loop->context, view);
  } else {
    control->playback = nullptr;
    QVGame_resetWith(&QV_RULES_036, game);
    QVGame_applyStartConditionsWith(&QV_RULES_036, game);
    // A key held through Ready/GO! counts as a new press on the first step.
    QVPlay_startGameState036(view);
    loop->drawWellRows(loop->context, view, QV_ALL_ROWS);
    loop->showReadyGo(loop->context, view);
  }
  loop->copyDirtyRows(loop->context, view);
  return true;
}

int QVPlay_runStep036(QVPlayerView* view, const QVPlayLoop036* loop, uint32_t* lastTick) {
  // The hot keys come before the move, so a recording they start holds
  // this step's move and a replay they load plays its first frame now.
  const int end = loop->pollHotkeys(loop->context, view);
  const uint32_t now = QVPlay_ticks036(view);
  const int32_t keyWord = QVInput_readPlayerKeys(QVPlay_host036(view)->input, 0);
  const int8_t announced = view->control->countdown;
  view->drawRows |= static_cast<int32_t>(QVPlay_stepPlayer036(view->game, view->control, keyWord));
  // After a stall only this step runs; the loop goes on from the present.
  const int32_t drift = static_cast<int32_t>(now - *lastTick);
  if (drift > QV_MAX_TICK_DRIFT_036 || drift < -QV_MAX_TICK_DRIFT_036) *lastTick = now;
  loop->afterStep(loop->context, view, announced);
  return end;
}

int QVPlay_runPass036(QVPlayerView* view, const QVPlayLoop036* loop, uint32_t* lastTick) {
  const QVPlayHost* host = QVPlay_host036(view);
  const int32_t ahead = QVPlay_ticksAhead036(view, *lastTick);
  if (ahead <= 0) host->rest(host->context, QV_PASS_REST_MS_036);
  // A timer far behind the steps would leave none to run until it caught up.
  if (ahead < -QV_MAX_TICK_DRIFT_036) *lastTick = QVPlay_ticks036(view);
  int end = 0;
  while (QVPlay_ticksAhead036(view, *lastTick) > 0) {
    end |= QVPlay_runStep036(view, loop, lastTick);
    *lastTick += 1;
  }
  host->drawView(host->context, loop->form, view);
  return end;
}

void QVPlay_runGame036(QVPlayerView* view, const QVPlayLoop036* loop, const char* demoPath) {
  if (!QVPlay_setUp036(view, loop, demoPath)) return;
  uint32_t lastTick = QVPlay_ticks036(view);
  int end = 0;
  while (view->game->state != QV_STATE_OVER && end == 0) end |= QVPlay_runPass036(view, loop, &lastTick);
  QVPlay_close036(&view->control->playback);
  QVPlay_close036(&view->control->recording);
}
