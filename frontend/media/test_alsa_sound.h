// Sound for the tests that hear it: the library's own sound driver on the
// ALSA device in force (a QVTestAlsaFile's file, set up before).
#pragma once

#include <allegro.h>

#include "frontend/test_allegro.h"

// The library with its timer and its sound driver, on the ALSA device in
// force (QVTestAlsaFile's file in the tests), and its modules pinned; false,
// with allegro_error, when a step fails.
inline bool QVTest_installSound() {
  if (allegro_init() != 0 || install_timer() != 0) return false;
  reserve_voices(8, -1);
  if (install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr) != 0) return false;
  QVTest_pinLibraryModules();
  return true;
}
