// A tune as the music generator reads it from a text file, in tracker
// terms: instruments made by code, patterns of rows per channel, and the
// order in which the patterns play.
//
//   ; comment
//   title Falling Lights
//   tempo 125                 (beats per minute as trackers count them)
//   speed 6                   (ticks per row)
//   rows 64                   (rows per pattern)
//   instrument 1 square 40    (number 1..16, sound, volume 0..64)
//   pattern A 1 2 E5:2 G5 - . A5:4
//   order A A B
//
// A pattern line gives the pattern's name, the channel (1..8), the
// instrument and the notes: a note is a letter, an optional '#' and an
// octave (0..7), "-" holds what sounds, "." cuts it; ":n" makes a token last
// n rows. A line shorter than the pattern repeats until the pattern is full.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int QV_TUNE_CHANNELS = 8;
inline constexpr int QV_TUNE_INSTRUMENTS = 16;
inline constexpr int QV_TUNE_MAX_ROWS = 64;
inline constexpr uint8_t QV_NOTE_NONE = 255;
inline constexpr uint8_t QV_NOTE_CUT = 254;

enum QVSound : uint8_t {
  QV_SOUND_NONE,
  QV_SOUND_SQUARE,
  QV_SOUND_PULSE,
  QV_SOUND_TRIANGLE,
  QV_SOUND_SAW,
  QV_SOUND_KICK,
  QV_SOUND_SNARE,
  QV_SOUND_HAT,
};

struct QVInstrument {
  QVSound sound = QV_SOUND_NONE;
  uint8_t volume = 64;
};

// One cell of a pattern: the note in S3M form (high nibble octave, low
// nibble semitone; or QV_NOTE_NONE, QV_NOTE_CUT) and its instrument.
struct QVCell {
  uint8_t note = QV_NOTE_NONE;
  uint8_t instrument = 0;
};

struct QVPattern {
  std::string name;
  std::array<std::array<QVCell, QV_TUNE_CHANNELS>, QV_TUNE_MAX_ROWS> rows{};
};

struct QVTune {
  std::string title;
  int tempo = 125;
  int speed = 6;
  int rows = QV_TUNE_MAX_ROWS;
  std::array<QVInstrument, QV_TUNE_INSTRUMENTS> instruments{};
  std::vector<QVPattern> patterns;
  std::vector<uint8_t> order;  // pattern indexes
};

// Parses a tune; false with `error` naming the line when the text is not one.
bool QVTune_parse(const std::string& text, QVTune* tune, std::string* error);
// Number of channels that any pattern uses (1 + the highest one).
int QVTune_channelCount(const QVTune& tune);
