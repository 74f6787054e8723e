#include "frontend/media/sound.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>

#include "core/game.h"
#include "frontend/globals.h"
#include "frontend/media/music.h"
#include "frontend/media/skin.h"
#include "runner/control.h"
#include "runner/view.h"

DATAFILE* soundData = nullptr;

namespace {

constexpr char VOICE_LETTERS[] = "IJLOSTZ22V";
constexpr int VOICE_KINDS = sizeof VOICE_LETTERS - 1;
constexpr int PAN_CENTRE = 128;
constexpr int VOLUME_NORMAL = 128;
constexpr int VOLUME_DROP = 192;

// The two delayed echoes of the line sound: armed by a difficult and by a
// back-to-back clear, sounding when their count runs out.
constexpr uint8_t ECHO1_STEPS = 10;
constexpr uint8_t ECHO2_STEPS = 20;
constexpr int ECHO1_VOLUME = 148;
constexpr int ECHO1_PITCH = 1200;
constexpr int ECHO2_VOLUME = 168;
constexpr int ECHO2_PITCH = 1440;

QVSampleRoute route = {QVSound_playFromData, &soundData};

// The shift sound's pitch for a box column. Play keeps the column within
// -3..11; one read from a damaged replay must still stay in the table.
int shiftPitch(const QVPlayerView* view, bool shiftScale) {
  if (!shiftScale) return QV_SHIFT_PITCHES[8];
  const int index = std::clamp(view->game->x + 4, 0, static_cast<int>(QV_SHIFT_PITCHES.size()) - 1);
  return QV_SHIFT_PITCHES[index];
}

// Counts an echo down and sounds it when the count runs out.
void runEcho(uint8_t* steps, int volume, int frequency) {
  if (*steps == 0) return;
  if (--*steps == 0) QVSound_playPitched("line_wav", volume, frequency);
}

}  // namespace

void QVSound_playFromData(void* datafile, const char* name, int volume, int frequency) {
  DATAFILE* data = *static_cast<DATAFILE**>(datafile);
  if (!data) return;
  const DATAFILE* object = find_datafile_object(data, name);
  if (!object || object->type != DAT_SAMPLE) return;
  auto* sample = static_cast<SAMPLE*>(object->dat);
  if (volume >= 1) {
    play_sample(sample, volume, PAN_CENTRE, frequency, 0);
  } else {
    stop_sample(sample);
  }
}

QVSampleRoute QVSound_setSink(QVSampleSink sink, void* context) {
  const QVSampleRoute previous = route;
  route = sink ? QVSampleRoute{sink, context} : QVSampleRoute{QVSound_playFromData, &soundData};
  return previous;
}

void QVSound_playPitched(const char* name, int volume, int frequency) {
  if (!soundInstalled) return;
  route.sink(route.context, name, std::min(volume, QV_SOUND_VOLUME_MAX), frequency);
}

void QVSound_play(const char* name, int volume) { QVSound_playPitched(name, volume, QV_SOUND_PITCH_NORMAL); }

void QVSound_announcePiece(unsigned piece) {
  const unsigned kind = piece & 0x0F;
  if (kind >= VOICE_KINDS) return;
  char name[16];
  std::snprintf(name, sizeof name, "next%c_wav", VOICE_LETTERS[kind]);
  QVSound_play(name, VOLUME_NORMAL);
}

void QVSound_playEvents(QVPlayerView* view, unsigned events, int countdown) {
  QVSound_playEventsScaled(view, events, countdown, view->display->skin->shiftScale != 0);
}

void QVSound_playEventsScaled(QVPlayerView* view, unsigned events, int countdown, bool shiftScale) {
  QVDisplay* display = view->display;
  if ((events & QV_EVENT_NEW_PIECE) && !view->hidePreviews) QVSound_announcePiece(view->game->queue[1]);
  if (events & QV_EVENT_HOLD) QVSound_play("hold_wav", VOLUME_NORMAL);
  if (events & QV_EVENT_ROTATE) QVSound_play("rotate_wav", VOLUME_NORMAL);
  if (events & QV_EVENT_INITIAL_ROTATION) QVSound_play("irs_wav", VOLUME_NORMAL);
  if (events & QV_EVENT_SQUARE) QVSound_play("square_wav", VOLUME_NORMAL);
  if (events & QV_EVENT_SHIFT) QVSound_playPitched("shift_wav", VOLUME_NORMAL, shiftPitch(view, shiftScale));
  if (events & QV_EVENT_LAND) QVSound_play("land_wav", VOLUME_DROP);
  if (events & QV_EVENT_LOCK) QVSound_play("lock_wav", VOLUME_DROP);
  if (events & QV_EVENT_LINES) QVSound_play("line_wav", VOLUME_NORMAL);
  if (events & QV_EVENT_SECTION) QVSound_play("sectionup_wav", VOLUME_NORMAL);
  // Counted down before being armed again, so an echo sounds on the
  // 10th (20th) call after its clear.
  runEcho(&display->echo1, ECHO1_VOLUME, ECHO1_PITCH);
  if (events & QV_EVENT_DIFFICULT) display->echo1 = ECHO1_STEPS;
  runEcho(&display->echo2, ECHO2_VOLUME, ECHO2_PITCH);
  if (events & QV_EVENT_BACK_TO_BACK) display->echo2 = ECHO2_STEPS;
  if (view->control->countdown > countdown) {
    char name[24];
    std::snprintf(name, sizeof name, "count_%d_wav", countdown);
    QVSound_play(name, VOLUME_NORMAL);
  }
  QVMusic_poll(display->skin->music);
}
