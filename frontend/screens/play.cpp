#include "frontend/screens/play.h"

#include "core/entry.h"
#include "core/progression.h"
#include "core/rules045.h"
#include "frontend/allegro_host.h"
#include "frontend/globals.h"
#include "frontend/media/sound.h"
#include "frontend/render/render.h"
#include "frontend/screens/game_screens.h"
#include "frontend/screens/hotkeys.h"
#include "frontend/timer.h"
#include "runner/control.h"
#include "runner/play_step.h"
#include "runner/replay.h"
#include "runner/view.h"

namespace {

constexpr uint8_t QV_PLAYBACK_BIT = 0x80;
constexpr uint16_t QV_ITEMS_PREVIEW_PIECES = 7;  // previews go with the 8th piece
constexpr uint32_t QV_ALL_ROWS = 0xFFFFFFFF;

uint32_t QVPlay_ticks(const QVPlayHost* host) { return host->getTicks(host->context); }

int32_t QVPlay_ticksAhead(const QVPlayHost* host, uint32_t lastTick) {
  return static_cast<int32_t>(QVPlay_ticks(host) - lastTick);
}

void QVPlay_closeAll(QVPlayerView** views, unsigned count) {
  for (unsigned i = 0; i < count; ++i) {
    QVPlay_closeReplay(&views[i]->control->playback);
    QVPlay_closeReplay(&views[i]->control->recording);
  }
}

// A playback request opens the replay into the game; false when it cannot.
bool QVPlay_setUp(const QVPlayForm* form, QVPlayerView* view) {
  QVControlState* control = view->control;
  control->keyPresses = 0;
  control->countdown = QV_COUNTDOWN_START;
  if (!(view->game->gimmick & QV_PLAYBACK_BIT)) {
    control->playback = nullptr;
    return true;
  }
  QVReplay* replay = form->openReplay(demoPath.data(), view->game);
  if (!replay) return false;
  QVControlState_startPlayback(control, replay);
  // No new game resets the view for a replay: the previous game's hidden
  // previews and lock history must not carry over into it.
  view->hidePreviews = 0;
  view->lockCount = 0;
  view->lockTimes = {};
  view->drawRows = -1;
  QVRender_redrawScreen(view);
  return true;
}

void QVPlay_startNewGame(const QVPlayForm* form, QVPlayerView** views, unsigned count) {
  for (unsigned i = 0; i < count; ++i) {
    QVGame_resetWith(form->rules, views[i]->game);
    QVGame_applyStartConditionsWith(form->rules, views[i]->game);
    views[i]->lockCount = 0;
    views[i]->hidePreviews = 0;
    form->drawWellRows(views[i], QV_ALL_ROWS);
  }
  QVRender_showReadyGoWith(views[0], form->drawPanel);
  for (unsigned i = 0; i < count; ++i) {
    // A key held through Ready/GO! counts as a new press on the first step.
    views[i]->control->keys = 0;
    views[i]->control->lockedKeys = 0;
    QVRender_copyDirtyRows(views[i]);
  }
}

void QVPlay_recordLock(QVPlayerView* view) {
  for (int i = QV_LOCK_HISTORY - 1; i > 0; --i) view->lockTimes[i] = view->lockTimes[i - 1];
  view->lockTimes[0] = view->game->frames;
  if (view->lockCount < QV_LOCK_HISTORY) ++view->lockCount;
  view->copyRows |= QV_REDRAW_SCORE;
}

void QVPlay_runStep(const QVPlayHost* host, const QVPlayForm* form, QVPlayerView* view, int player,
                    uint32_t* lastTick) {
  const uint32_t now = QVPlay_ticks(host);
  const int32_t keyWord = QVInput_readPlayerKeys(host->input, player);
  const int8_t announced = view->control->countdown;
  view->drawRows |= static_cast<int32_t>(form->stepPlayer(view->game, view->control, keyWord));
  // After a stall only this step runs; the loop goes on from the present.
  const int32_t drift = static_cast<int32_t>(now - *lastTick);
  if (drift > QV_MAX_TICK_DRIFT || drift < -QV_MAX_TICK_DRIFT) *lastTick = now;
  QVPlay_afterStepWith(form, view, announced);
}

}  // namespace

void QVPlay_afterStepWith(const QVPlayForm* form, QVPlayerView* view, int8_t announced) {
  QVGame* game = view->game;
  QVControlState* control = view->control;
  const uint32_t events = game->events;
  const bool entered = (events & (QV_EVENT_NEW_PIECE | QV_EVENT_HOLD)) != 0;
  if (game->gimmick == QV_GIMMICK_ITEMS && (events & QV_EVENT_NEW_PIECE)) {
    view->hidePreviews = game->pieces > QV_ITEMS_PREVIEW_PIECES;
    view->copyRows |= QV_REDRAW_PREVIEWS;
  }
  // The sound layer voices a countdown lower than the one last announced,
  // so it sees the old one until it has played the step.
  const int8_t countdown = control->countdown;
  control->countdown = announced;
  form->playEvents(view, events, countdown);
  control->countdown = countdown;
  if (events & QV_EVENT_LOCK) QVPlay_recordLock(view);
  if (entered) {
    view->copyRows |= QV_REDRAW_PREVIEWS;
    view->trailY = game->y;
  }
}

const QVPlayForm QV_PLAY_FORM = {
    .rules = &QV_RULES,
    .openReplay = QVReplay_open,
    .stepPlayer = QVPlay_stepPlayer,
    .playEvents = QVSound_playEvents,
    .drawPanel = QVRender_drawPanel,
    .pollHotkeys = QVPlay_pollHotkeys,
    .drawWellRows = QVRender_drawWellRows,
};

void QVPlay_runGame(QVPlayerView** views, unsigned count) { QVPlay_runGameWith(&QV_PLAY_FORM, views, count); }

void QVPlay_runGameWith(const QVPlayForm* form, QVPlayerView** views, unsigned count) {
  if (count == 0) return;
  const QVPlayHost* host = QVPlayHost_of(views[0]->display);
  for (unsigned i = 0; i < count; ++i) {
    if (!QVPlay_setUp(form, views[i])) {
      QVPlay_closeAll(views, i);  // replays opened for the views before it
      return;
    }
  }
  if (!views[0]->control->playback) QVPlay_startNewGame(form, views, count);

  const QVGame* first = views[0]->game;
  uint32_t lastTick = QVPlay_ticks(host);
  int endRequest = 0;
  while (first->state != QV_STATE_OVER && endRequest == 0) {
    const int32_t ahead = QVPlay_ticksAhead(host, lastTick);
    if (ahead <= 0) QVTimer_yieldOn(host);
    // A timer far behind the steps (set back, or wrapped round) would
    // leave no step to run until it caught up: start again from it.
    if (ahead < -QV_MAX_TICK_DRIFT) lastTick = QVPlay_ticks(host);
    endRequest |= form->pollHotkeys(views[0]);
    while (QVPlay_ticksAhead(host, lastTick) > 0) {
      for (unsigned j = 0; j < count; ++j) QVPlay_runStep(host, form, views[j], static_cast<int>(j), &lastTick);
      lastTick += 1;
    }
    for (unsigned j = 0; j < count; ++j) host->drawView(host->context, form, views[j]);
  }
  QVPlay_closeAll(views, count);
}
