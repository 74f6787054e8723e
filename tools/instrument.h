// The sample data of the tune's instruments, made by code: tones are
// waveforms of 32 samples a cycle, a short decay baked in and the last
// cycles looped; drums are one-shot sounds at the mixer's natural rate.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/tune.h"

struct QVSample {
  std::vector<uint8_t> data;  // unsigned 8-bit, 128 = silence
  uint32_t loopStart = 0;
  uint32_t loopEnd = 0;  // 0: no loop
  uint32_t c2spd = 0;    // playback rate of note C-4
};

QVSample QVSample_synthesise(QVSound sound);
