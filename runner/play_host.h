// What a game reaches outside its records: the clock, the rest between
// polls, the keys and the screen. Every release's play loop, the hot keys,
// the pause, Ready/GO! and the tick wait go through it, so a test drives
// whole games on a clock of its own, with no timer and no sleeping. It is
// only a context and function pointers, free of any library: the front end
// makes the Allegro one (frontend/allegro_host.h), which the program hands to
// its displays.
#pragma once

#include <cstdint>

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
  // One pass's drawing of a view under a release's form (the front end's
  // QVPlayForm, frontend/screens/play_form.h): its rows, its piece and the frame.
  void (*drawView)(void* context, const QVPlayForm* form, QVPlayerView* view);
};
