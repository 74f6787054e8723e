// The check of FastTracker 2 modules: the walk of the library's XM reader
// (header, packed patterns, instruments with their sample headers and the
// sample data after them) within the bytes.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "frontend/media/module_bytes.h"

namespace {

constexpr uint32_t HEADER_END = 60 + 0x114;  // the order table ends the header
constexpr uint32_t VERSION = 0x0104;
constexpr uint32_t ORDERS_MAX = 256, PATTERNS_MAX = 256, INSTRUMENTS_MAX = 128, CHANNELS_MAX = 64;
constexpr uint32_t PATTERN_HEADER_SIZE = 9;
constexpr uint32_t PATTERN_BYTES_PER_CHANNEL = 256 * 5;  // 256 rows of unpacked cells
constexpr uint32_t INSTRUMENT_HEAD = 29;                 // what an instrument without samples holds
constexpr uint32_t INSTRUMENT_WITH_SAMPLES = 243;
constexpr uint32_t SAMPLE_HEADER_SIZE = 40;
constexpr uint32_t SAMPLES_PER_INSTRUMENT_MAX = 16;
constexpr uint32_t PACKED = 0x80;
constexpr uint32_t CELL_FIELDS = 5, FIELD_INSTRUMENT = 2;
constexpr uint32_t NOTE_KEY_OFF = 97, NOTES_MAX = 120;  // past 120 the player keys off too
constexpr uint32_t EFFECT_KEY_OFF = 20;
constexpr uint32_t ENVELOPE_ON = 1, ENVELOPE_NODES_MAX = 12, ENVELOPE_VALUE_MAX = 64;
constexpr uint32_t VIBRATO_TYPES = 4;
constexpr double XM_RATE = 16726;

// The player keys a note off through its channel's instrument unchecked:
// a channel that plays on after naming an instrument the module lacks (0,
// or past the last) reads outside the instruments at its next key off.
// Named with a note to play, such an instrument stops the channel at once;
// named alone, or with a key off (an unpacked empty cell names instrument 0
// with one), it is refused.
bool checkCell(const QVModuleBytes& b, uint32_t n, uint64_t at, uint32_t fields, uint32_t instruments) {
  if (!(fields & FIELD_INSTRUMENT)) return true;
  std::array<uint32_t, CELL_FIELDS> cell{};  // note, instrument, volume, effect, its value; 0 when absent
  for (uint32_t i = 0; i < CELL_FIELDS; ++i) {
    if (fields >> i & 1) cell[i] = QVModuleBytes_u8(b, at++);
  }
  const uint32_t note = cell[0], instrument = cell[1];
  if (instrument >= 1 && instrument <= instruments) return true;
  const bool keyOffNow = cell[3] == EFFECT_KEY_OFF && cell[4] == 0;  // the note is then not played
  if (note >= 1 && note <= NOTES_MAX && note != NOTE_KEY_OFF && !keyOffNow) return true;
  return QVModuleBytes_refuse(b, "pattern %u names a missing instrument %u without a note to play", n,
                              instrument);
}

bool checkPattern(const QVModuleBytes& b, uint32_t n, uint32_t channels, uint32_t instruments, uint64_t* at) {
  if (!QVModuleBytes_has(b, *at, PATTERN_HEADER_SIZE)) {
    return QVModuleBytes_refuse(b, "pattern %u runs past the end of the file", n);
  }
  if (QVModuleBytes_le32(b, *at) != PATTERN_HEADER_SIZE || QVModuleBytes_u8(b, *at + 4) != 0) {
    return QVModuleBytes_refuse(b, "pattern %u has a header of another form", n);
  }
  const uint32_t size = QVModuleBytes_le16(b, *at + 7);
  const uint64_t data = *at + PATTERN_HEADER_SIZE;
  if (size > PATTERN_BYTES_PER_CHANNEL * channels) {
    return QVModuleBytes_refuse(b, "pattern %u is larger than its rows can be", n);
  }
  if (!QVModuleBytes_has(b, data, size)) return QVModuleBytes_refuse(b, "pattern %u runs past the end of the file", n);
  uint32_t pos = 0;
  while (pos < size) {
    const uint32_t head = QVModuleBytes_u8(b, data + pos);
    const bool packed = head & PACKED;
    const uint32_t fields = packed ? head & 31 : 31;
    const uint64_t cell = data + pos + (packed ? 1 : 0);
    pos += packed ? 1 + std::popcount(fields) : CELL_FIELDS;
    if (pos > size) return QVModuleBytes_refuse(b, "pattern %u is cut short", n);
    if (!checkCell(b, n, cell, fields, instruments)) return false;
  }
  *at = data + size;
  return true;
}

// What makes the reader refuse an instrument with samples: it must be
// refused here, as the reader frees nothing of the instruments before.
bool checkEnvelope(const QVModuleBytes& b, uint64_t points, uint32_t nodes, uint32_t type) {
  if (!(type & ENVELOPE_ON) || nodes == 0) return true;
  if (nodes > ENVELOPE_NODES_MAX) return false;
  for (uint32_t i = 0; i < nodes; ++i) {
    if (QVModuleBytes_le16(b, points + 4 * i + 2) > ENVELOPE_VALUE_MAX) return false;
  }
  return true;
}

bool checkSampledInstrument(const QVModuleBytes& b, uint32_t n, uint64_t at) {
  if (QVModuleBytes_le32(b, at + 29) != SAMPLE_HEADER_SIZE || QVModuleBytes_u8(b, at + 235) >= VIBRATO_TYPES ||
      !checkEnvelope(b, at + 129, QVModuleBytes_u8(b, at + 225), QVModuleBytes_u8(b, at + 233)) ||
      !checkEnvelope(b, at + 177, QVModuleBytes_u8(b, at + 226), QVModuleBytes_u8(b, at + 234))) {
    return QVModuleBytes_refuse(b, "instrument %u is of another form", n);
  }
  return true;
}

// An instrument's header, its sample headers and then the samples' data,
// which the reader takes at their stored lengths.
bool checkInstrument(const QVModuleBytes& b, uint32_t n, uint64_t* at) {
  if (!QVModuleBytes_has(b, *at, INSTRUMENT_HEAD)) {
    return QVModuleBytes_refuse(b, "instrument %u runs past the end of the file", n);
  }
  const uint32_t size = QVModuleBytes_le32(b, *at);
  const uint32_t samples = QVModuleBytes_le16(b, *at + 27);
  if (samples > SAMPLES_PER_INSTRUMENT_MAX) {
    return QVModuleBytes_refuse(b, "instrument %u has %u samples (at most %u)", n, samples, SAMPLES_PER_INSTRUMENT_MAX);
  }
  if (size < (samples ? INSTRUMENT_WITH_SAMPLES : INSTRUMENT_HEAD)) {
    return QVModuleBytes_refuse(b, "instrument %u has a header shorter than its fields", n);
  }
  if (!QVModuleBytes_has(b, *at, size)) return QVModuleBytes_refuse(b, "instrument %u runs past the end of the file", n);
  if (samples && !checkSampledInstrument(b, n, *at)) return false;
  uint64_t pos = *at + size;
  const uint64_t headers = pos;
  if (!QVModuleBytes_has(b, headers, uint64_t{SAMPLE_HEADER_SIZE} * samples)) {
    return QVModuleBytes_refuse(b, "instrument %u runs past the end of the file", n);
  }
  pos += uint64_t{SAMPLE_HEADER_SIZE} * samples;
  for (uint32_t s = 0; s < samples; ++s) {
    const uint64_t h = headers + SAMPLE_HEADER_SIZE * s;
    const uint32_t length = QVModuleBytes_le32(b, h);
    pos += length;
    // The rate of C-4, moved by the relative note and the finetune in 1/128 semitone.
    const double semitones = static_cast<int8_t>(QVModuleBytes_u8(b, h + 16)) +
                             static_cast<int8_t>(QVModuleBytes_u8(b, h + 13)) / 128.0;
    if (length != 0 && !QVModuleBytes_checkRate(b, s + 1, XM_RATE * std::exp2(semitones / 12))) return false;
  }
  if (pos > b.data.size()) {
    return QVModuleBytes_refuse(b, "the samples of instrument %u run past the end of the file", n);
  }
  *at = pos;
  return true;
}

}  // namespace

bool QVModule_checkXm(const QVModuleBytes& b) {
  if (!QVModuleBytes_has(b, 0, HEADER_END)) return QVModuleBytes_refuse(b, "is cut short in its header");
  if (QVModuleBytes_u8(b, 37) != 0x1A || QVModuleBytes_le16(b, 58) != VERSION ||
      QVModuleBytes_le32(b, 60) != HEADER_END - 60) {
    return QVModuleBytes_refuse(b, "is an XM module of another version");
  }
  const uint32_t orders = QVModuleBytes_le16(b, 64);
  const uint32_t channels = QVModuleBytes_le16(b, 68);
  const uint32_t patterns = QVModuleBytes_le16(b, 70);
  const uint32_t instruments = QVModuleBytes_le16(b, 72);
  if (orders == 0 || orders > ORDERS_MAX || patterns > PATTERNS_MAX || instruments > INSTRUMENTS_MAX ||
      channels > CHANNELS_MAX) {
    return QVModuleBytes_refuse(b, "declares %u orders, %u patterns, %u instruments and %u channels", orders, patterns,
                                instruments, channels);
  }
  if (!QVModuleBytes_checkTempo(b, QVModuleBytes_u8(b, 78))) return false;  // the library keeps one byte
  uint64_t at = HEADER_END;
  for (uint32_t i = 0; i < patterns; ++i) {
    if (!checkPattern(b, i, channels, instruments, &at)) return false;
  }
  for (uint32_t i = 0; i < instruments; ++i) {
    if (!checkInstrument(b, i + 1, &at)) return false;
  }
  return true;
}
