// What the sound layer costs per 60 Hz step: one refill of a music buffer
// (an Ogg stream and a module, as one poll does when the stream wants one)
// and one call of the event routine.
#include <allegro.h>
#include <aldumb.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/game.h"
#include "files/test_temp_folder.h"
#include "frontend/globals.h"
#include "frontend/media/music.h"
#include "frontend/media/ogg_stream.h"
#include "frontend/media/skin.h"
#include "frontend/media/sound.h"
#include "frontend/media/test_music.h"
#include "runner/control.h"
#include "runner/view.h"

namespace {

// The tune is encoded and the stream opened before the loop, so only decoding is timed. The stream
// stays open, so each pass goes on from where the last one stopped.
void oggRefill(benchmark::State& state) {
  QVTempFolder folder;
  QVOggStream* s = QVOggStream_open(folder.write("tune.ogg", QVTest_encodeOgg(441000)).c_str());
  // Two bytes per sample: a stereo stream needs 2 * 4096 * 2 = 16384 bytes.
  std::vector<char> buffer(static_cast<size_t>(s->channels) * QV_MUSIC_BUFFER_SAMPLES * 2);
  for (auto _ : state) {
    QVOggStream_decode(s, buffer.data(), static_cast<long>(buffer.size()));
    benchmark::DoNotOptimize(buffer.data());
  }
  QVOggStream_close(s);
}
BENCHMARK(oggRefill)->Name("music poll: one Ogg buffer of 4096 frames");

void moduleRefill(benchmark::State& state) {
  QVTempFolder folder;
  // DUMB opens files by name through registered callbacks, so this must come before dumb_load_mod.
  dumb_register_stdfiles();
  DUH* module = dumb_load_mod(folder.write("tune.mod", QVTest_makeModule()).c_str());
  DUH_SIGRENDERER* renderer = duh_start_sigrenderer(module, 0, 2, 0);
  std::vector<char> buffer(2 * QV_MUSIC_BUFFER_SAMPLES * 2);
  // The player's own render call for one buffer: 16-bit stereo at 48000 Hz.
  for (auto _ : state) {
    // DUMB counts 65536 time units a second, so the step per output frame is 65536 / 48000, about
    // 1.365. One buffer moves the renderer on by about 5592 units, or 85 ms.
    duh_render(renderer, 16, 1, 0.5f, 65536.0f / 48000.0f, QV_MUSIC_BUFFER_SAMPLES, buffer.data());
    benchmark::DoNotOptimize(buffer.data());
  }
  // The renderer reads from the module, so it ends first.
  duh_end_sigrenderer(renderer);
  unload_duh(module);
}
BENCHMARK(moduleRefill)->Name("music poll: one module buffer of 4096 frames");

void eventRoutine(benchmark::State& state) {
  QVGame game{};
  QVControlState control{};
  QVDisplay display{};
  QVSkin skin{};
  QVPlayerView view{};
  view.game = &game;
  view.control = &control;
  view.display = &display;
  display.skin = &skin;
  skin.shiftScale = 1;
  control.countdown = QV_SOUND_MENU_COUNTDOWN;
  soundInstalled = 1;
  int played = 0;
  // The sink only counts calls through its context pointer, which leaves the cost of real playback
  // out of the measurement.
  const QVSampleRoute previous =
      QVSound_setSink([](void* context, const char*, int, int) { ++*static_cast<int*>(context); }, &played);
  const unsigned events = QV_EVENT_ROTATE | QV_EVENT_SHIFT | QV_EVENT_LAND | QV_EVENT_LOCK | QV_EVENT_LINES |
                          QV_EVENT_DIFFICULT | QV_EVENT_NEW_PIECE | QV_EVENT_HOLD;
  for (auto _ : state) {
    QVSound_playEvents(&view, events, 50);
    benchmark::DoNotOptimize(played);
  }
  // The sink holds the address of the local counter, so it must be replaced before this function
  // returns.
  QVSound_setSink(previous.sink, previous.context);
  soundInstalled = 0;
}
BENCHMARK(eventRoutine)->Name("event routine: one step of eight events");

}  // namespace

BENCHMARK_MAIN();
