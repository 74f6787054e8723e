// Release 0.36's loop wired to the front end: its form, the screen's calls
// at the set-up and the shared loop's view work of a step; the clock, the
// rest, the keys and each pass's drawing are the display's host.
#include "frontend/globals.h"
#include "frontend/media/music.h"
#include "frontend/render/render.h"
#include "frontend/screens/play.h"
#include "releases/r036/play_loop036.h"
#include "releases/r036/program/program036.h"
#include "releases/r036/replay036.h"
#include "releases/r036/rules036.h"
#include "releases/r036/screens/screens036.h"
#include "releases/r036/screens/skin036.h"

namespace {

// Release 0.36's skins have no volume key.
constexpr int QV_MUSIC_VOLUME_036 = 128;

}  // namespace

const QVPlayForm QV_PLAY_FORM_036 = {
    .rules = &QV_RULES_036,
    .openReplay = QVReplay_open036,
    .stepPlayer = QVPlay_stepPlayer036,
    .playEvents = QVSound_playEvents036,
    .drawPanel = QVRender_drawPanel036,
    .pollHotkeys = QVPlay_pollHotkeys036,
    .drawWellRows = QVRender_drawWellRows036,
};

const QVPlayLoop036 QV_PLAY_LOOP_036 = {
    .context = nullptr,
    .form = &QV_PLAY_FORM_036,
    .pollHotkeys = [](void*, QVPlayerView* view) { return QVPlay_pollHotkeys036(view); },
    .redrawScreen = [](void*, QVPlayerView* view) { QVRender_redrawScreen(view); },
    .drawWellRows = [](void*, QVPlayerView* view, uint32_t rows) { QVRender_drawWellRows036(view, rows); },
    .showReadyGo = [](void*, QVPlayerView* view) { QVRender_showReadyGo036(view); },
    .copyDirtyRows = [](void*, QVPlayerView* view) { QVRender_copyDirtyRows(view); },
    .afterStep = [](void*, QVPlayerView* view, int8_t announced) {
      QVPlay_afterStepWith(&QV_PLAY_FORM_036, view, announced);
    },
};

void QVProgram036_runGame(QVProgram036* program) {
  QVMusic_start(program->skin.music, QV_MUSIC_BUFFER_SAMPLES, QV_MUSIC_VOLUME_036);
  QVPlay_runGame036(&program->view, &QV_PLAY_LOOP_036, demoPath.data());
  QVMusic_stop(program->skin.music);
}
