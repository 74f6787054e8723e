// The form a release hands to the play loop (frontend/screens/play.h) and to the
// drawing of a view (frontend/screens/play_draw.h).
#pragma once

#include <cstdint>

#include "runner/play_step.h"

struct QVPlayerView;
struct QVReplay;

// What a release's play loop runs: the rules of a new game, the replay
// form a playback opens, the step of one player, the sounds of a step,
// the score panel, the in-game hot keys and the drawing of the well's rows
// into the back buffer.
struct QVPlayForm {
  const QVRules* rules;
  QVReplay* (*openReplay)(const char* path, QVGame* game);
  QVRedraw (*stepPlayer)(QVGame* game, QVControlState* control, int32_t keyWord);
  void (*playEvents)(QVPlayerView* view, unsigned events, int countdown);
  void (*drawPanel)(QVPlayerView* view);
  int (*pollHotkeys)(QVPlayerView* view);
  void (*drawWellRows)(QVPlayerView* view, uint32_t rows);
};
