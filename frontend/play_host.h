// What a game reaches outside its records: the clock, the rest between
// polls, the keys and the screen. The play loop, the hot keys, the pause,
// Ready/GO! and the tick wait go through it, so a test drives whole games
// on a clock of its own, with no timer and no sleeping; the program hands
// the Allegro one to its displays.
#pragma once

#include <cstdint>

struct QVDisplay;
struct QVInput;
struct QVPlayForm;
struct QVPlayerView;

struct QVPlayHost {
  void* context;
  // The 60 Hz tick count; compared by signed differences.
  uint32_t (*getTicks)(void* context);
  // A rest of about this long: a pass without a new tick, the pause's
  // pass, the tick wait's poll.
  void (*rest)(void* context, unsigned ms);
  // The bound keys, the key array (Esc held) and the close request.
  QVInput* input;
  // The oldest typed key, taken out of the keyboard buffer: its character,
  // with its scancode in *scancode; -1 when none is waiting.
  int (*readKey)(void* context, int* scancode);
  void (*clearKeys)(void* context);
  // One pass's drawing of a view under a release's form: its rows, its
  // piece and the frame.
  void (*drawView)(void* context, const QVPlayForm* form, QVPlayerView* view);
};

// The library's tick count, rest and keyboard buffer, gameInput, and
// QVPlay_drawView over the renderer.
extern const QVPlayHost QV_ALLEGRO_PLAY_HOST;

// The display's host; the Allegro one when it has none (or no display).
const QVPlayHost* QVPlayHost_of(const QVDisplay* display);
bool QVPlayHost_quitRequested(const QVPlayHost* host);
