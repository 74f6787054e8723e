/*
 * Computes instrument samples from formulas, with no recorded data. QVSample_synthesise sends the
 * three drums to QVSample_drum and the remaining sounds, bar the silent one, to QVSample_tone.
 * Both work in doubles around zero and turn each value into an unsigned byte through
 * QVSample_byte.
 */
#include "tools/instrument.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int QV_CYCLE = 32;             // samples per cycle: note C-4 then sounds at 8363 / 32 Hz
constexpr uint32_t QV_TONE_RATE = 8363;  // the trackers' standard rate of C-4
constexpr uint32_t QV_DRUM_RATE = 22050;
constexpr int QV_TONE_CYCLES = 160;      // decay length in cycles (about 0.6 s at C-4)
constexpr int QV_LOOP_CYCLES = 8;
constexpr double QV_SUSTAIN = 0.45;      // level the decay settles at

// The same noise on every machine.
struct QVNoise {
  uint32_t state = 0x51f15eedu;
  double next() {
    state = state * 1664525u + 1013904223u;
    // The top 24 bits divided by 2^23 lie in 0 up to just under 2, so the result runs from -1 to
    // just under 1.
    return static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1.0;
  }
};

double QVWave_at(QVSound sound, int phase) {
  const double t = static_cast<double>(phase) / QV_CYCLE;
  switch (sound) {
    case QV_SOUND_SQUARE: return t < 0.5 ? 1.0 : -1.0;
    case QV_SOUND_PULSE: return t < 0.25 ? 1.0 : -1.0;
    // Rises from -1 at t = 0 to 1 at t = 0.5, then falls back, so the cycle joins its repeat
    // without a jump.
    case QV_SOUND_TRIANGLE: return t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t;
    case QV_SOUND_SAW: return 2.0 * t - 1.0;
    default: return 0.0;
  }
}

uint8_t QVSample_byte(double value) {
  // 0 becomes 128, 1 becomes 255 and -1 becomes 1; louder values are clamped instead of wrapping
  // round.
  return static_cast<uint8_t>(std::clamp(128.0 + 127.0 * value, 1.0, 255.0));
}

QVSample QVSample_tone(QVSound sound) {
  QVSample sample;
  sample.c2spd = QV_TONE_RATE;
  for (int cycle = 0; cycle < QV_TONE_CYCLES; ++cycle) {
    const double level = QV_SUSTAIN + (1.0 - QV_SUSTAIN) * std::exp(-4.0 * cycle / QV_TONE_CYCLES);
    // The looped cycles share one level, because a decay inside the loop would jump back up at
    // every repeat.
    const double held = cycle >= QV_TONE_CYCLES - QV_LOOP_CYCLES ? QV_SUSTAIN : level;
    for (int phase = 0; phase < QV_CYCLE; ++phase) sample.data.push_back(QVSample_byte(0.8 * held * QVWave_at(sound, phase)));
  }
  // Cycle 152 of 160 starts the loop at byte 4864; loopEnd is 5120, one past the last byte.
  sample.loopStart = static_cast<uint32_t>((QV_TONE_CYCLES - QV_LOOP_CYCLES) * QV_CYCLE);
  sample.loopEnd = static_cast<uint32_t>(sample.data.size());
  return sample;
}

QVSample QVSample_drum(QVSound sound) {
  QVSample sample;
  sample.c2spd = QV_DRUM_RATE;
  // A new generator for each call, so a drum's bytes don't depend on which drums were made before
  // it.
  QVNoise noise;
  const double seconds = sound == QV_SOUND_KICK ? 0.30 : sound == QV_SOUND_SNARE ? 0.20 : 0.06;
  const int count = static_cast<int>(seconds * QV_DRUM_RATE);
  double phase = 0.0;
  double previous = 0.0;
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / QV_DRUM_RATE;
    const double fade = 1.0 - static_cast<double>(i) / count;  // ends at silence: no click
    double value = 0.0;
    if (sound == QV_SOUND_KICK) {
      // The pitch falls from 155 Hz towards 45 Hz, so the phase is summed step by step to keep the
      // wave continuous.
      phase += 2.0 * std::numbers::pi * (45.0 + 110.0 * std::exp(-t * 30.0)) / QV_DRUM_RATE;
      value = std::sin(phase) * std::exp(-t * 9.0);
    } else if (sound == QV_SOUND_SNARE) {
      phase += 2.0 * std::numbers::pi * 185.0 / QV_DRUM_RATE;
      value = (0.6 * noise.next() + 0.4 * std::sin(phase)) * std::exp(-t * 18.0);
    } else {
      const double white = noise.next();
      value = 0.7 * (white - previous) * std::exp(-t * 60.0);  // the difference keeps only the hiss
      previous = white;
    }
    sample.data.push_back(QVSample_byte(0.9 * value * fade));
  }
  return sample;
}

}  // namespace

QVSample QVSample_synthesise(QVSound sound) {
  switch (sound) {
    case QV_SOUND_KICK:
    case QV_SOUND_SNARE:
    case QV_SOUND_HAT: return QVSample_drum(sound);
    case QV_SOUND_NONE: return {};
    default: return QVSample_tone(sound);
  }
}
