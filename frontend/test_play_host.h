// A game host for tests: a clock of the test's own that moves only when
// the game rests or the test moves it, a keyboard the test scripts (held
// keys by scancode, typed keys in a buffer) and the close request, with
// hooks at every step, rest and drawing. Nothing sleeps and no timer runs,
// so whole games take no longer than their steps.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "frontend/allegro_host.h"
#include "frontend/globals.h"
#include "frontend/media/sound.h"
#include "frontend/screens/play.h"
#include "runner/input.h"
#include "runner/view.h"

struct QVTestPlayHost {
  // Time in units of 1/60000 s: a tick is 1000 of them, a millisecond 60.
  static constexpr uint64_t UNITS_PER_TICK = 1000;
  static constexpr uint64_t UNITS_PER_MS = 60;

  uint64_t units = 0;
  unsigned rests = 0;
  std::set<int> held;                      // scancodes held down
  std::deque<std::pair<int, int>> typed;  // character, scancode
  // Before each player's step reads its keys (the joystick poll that
  // starts the read), after each rest, after each view's drawing.
  std::function<void()> onStep;
  std::function<void()> onRest;
  std::function<void(QVPlayerView*)> onDraw;
  // Left empty, the drawing is the loop's own (QVPlay_drawView).
  std::function<void(QVPlayerView*)> draw;

  QVInputDevices devices{};
  QVInput input;
  QVPlayHost host{};

  // The clock starts this many ticks before the counter wraps round, so
  // every comparison must be a signed difference.
  explicit QVTestPlayHost(uint32_t ticksBeforeWrap = 200) {
    units = (uint64_t{1} << 32) * UNITS_PER_TICK - uint64_t{ticksBeforeWrap} * UNITS_PER_TICK;
    devices = {
        .context = this,
        .pollJoysticks = [](void* context, QVJoysticks* out) {
          *out = {};
          auto* self = static_cast<QVTestPlayHost*>(context);
          if (self->onStep) self->onStep();
        },
        .isKeyDown = [](void* context, int scancode) {
          return static_cast<int>(static_cast<QVTestPlayHost*>(context)->held.count(scancode));
        },
        .keyName = [](void*, int) -> const char* { return "KEY"; },
        .readKey = [](void* context) {
          auto* self = static_cast<QVTestPlayHost*>(context);
          if (self->typed.empty()) return -1;
          const int scancode = self->typed.front().second;
          self->typed.pop_front();
          return scancode;
        },
        .clearKeys = [](void* context) { static_cast<QVTestPlayHost*>(context)->typed.clear(); },
    };
    QVInput_setup(&input, &devices);
    host = {
        .context = this,
        .getTicks = [](void* context) { return static_cast<QVTestPlayHost*>(context)->ticks(); },
        .rest = [](void* context, unsigned ms) { static_cast<QVTestPlayHost*>(context)->rest(ms); },
        .input = &input,
        .readKey = [](void* context, int* scancode) {
          auto* self = static_cast<QVTestPlayHost*>(context);
          if (self->typed.empty()) return -1;
          const auto [character, code] = self->typed.front();
          self->typed.pop_front();
          *scancode = code;
          return character;
        },
        .clearKeys = [](void* context) { static_cast<QVTestPlayHost*>(context)->typed.clear(); },
        .drawView = [](void* context, const QVPlayForm* form, QVPlayerView* view) {
          auto* self = static_cast<QVTestPlayHost*>(context);
          if (self->draw) {
            self->draw(view);
          } else {
            QVPlay_drawView(form, view);
          }
          if (self->onDraw) self->onDraw(view);
        },
    };
    sync();
  }
  QVTestPlayHost(const QVTestPlayHost&) = delete;
  QVTestPlayHost& operator=(const QVTestPlayHost&) = delete;

  uint32_t ticks() const { return static_cast<uint32_t>(units / UNITS_PER_TICK); }
  // A stall: the clock jumps ahead without the game resting.
  void skipTicks(uint32_t n) {
    units += uint64_t{n} * UNITS_PER_TICK;
    sync();
  }
  void rest(unsigned ms) {
    ++rests;
    units += ms * UNITS_PER_MS;
    sync();
    if (onRest) onRest();
  }
  void type(int character, int scancode) { typed.emplace_back(character, scancode); }
  // The library's tick too, for the logs that note it.
  void sync() const { tickCount.store(ticks()); }
};

// While it lives, the sounds asked for are noted by the test clock's tick
// (not the library's, whose timer may run beside it); the sink before it
// comes back after.
struct QVTestTickedSounds {
  const QVTestPlayHost* clock;
  std::vector<uint32_t> ticks;
  QVSampleRoute previous;

  explicit QVTestTickedSounds(const QVTestPlayHost* testClock)
      : clock(testClock), previous(QVSound_setSink(record, this)) {}
  ~QVTestTickedSounds() { QVSound_setSink(previous.sink, previous.context); }
  QVTestTickedSounds(const QVTestTickedSounds&) = delete;
  QVTestTickedSounds& operator=(const QVTestTickedSounds&) = delete;

  static void record(void* context, const char*, int, int) {
    auto* self = static_cast<QVTestTickedSounds*>(context);
    self->ticks.push_back(self->clock->ticks());
  }
};

// Runs a screen on a test clock given to the display: the tick of each
// sound it asks for, then the tick it ends at, counted from its start.
inline std::vector<uint32_t> QVTest_ticksOfSounds(QVDisplay* display, const std::function<void()>& runScreen) {
  QVTestPlayHost clock;
  const QVPlayHost* previous = display->host;
  display->host = &clock.host;
  const uint32_t start = clock.ticks();
  std::vector<uint32_t> ticks;
  {
    QVTestTickedSounds sounds(&clock);
    runScreen();
    ticks = sounds.ticks;
  }
  ticks.push_back(clock.ticks());
  display->host = previous;
  for (uint32_t& tick : ticks) tick -= start;
  return ticks;
}
