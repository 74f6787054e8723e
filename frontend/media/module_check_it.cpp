// The check of Impulse Tracker modules: the walk of the library's IT
// reader (header, pointer tables, instruments, sample headers and data,
// packed patterns), field by field within the bytes.
#include <array>
#include <cstdint>

#include "frontend/media/module_bytes.h"

namespace {

constexpr uint32_t HEADER_SIZE = 0xC0;
constexpr uint32_t COUNT_MAX = 256;
constexpr uint32_t INSTRUMENT_SIZE = 550;
constexpr uint32_t OLD_INSTRUMENT_SIZE = 554;
constexpr uint32_t NEW_INSTRUMENTS_FROM = 0x200;  // the "compatible with" version
constexpr uint32_t SAMPLE_HEADER_SIZE = 80;
constexpr uint32_t PATTERN_HEADER_SIZE = 8;
// 32 * 153 = 4896 bytes.
constexpr uint32_t MIDI_CONFIG_SIZE = 32 * (9 + 16 + 128);
constexpr int CHANNELS = 64;

constexpr uint32_t SAMPLE_EXISTS = 1, SAMPLE_16BIT = 2, SAMPLE_STEREO = 4, SAMPLE_PACKED = 8, SAMPLE_LOOP = 16,
                   SAMPLE_SUSTAIN_LOOP = 32;
constexpr uint32_t SPECIAL_MESSAGE = 1, SPECIAL_MIDI = 8;
constexpr uint32_t MASK_EFFECT = 8;  // the effect and its value follow; a repeated one was checked where it was set

// A packed sample is stored in blocks of at most this many samples, each
// with its byte count; every sample takes at least one bit.
constexpr uint32_t PACKED_BLOCK_8BIT = 0x8000, PACKED_BLOCK_16BIT = 0x4000;

// The sample frames the reader keeps: it counts a stereo sample's frames
// as two and cuts what follows the loops off.
uint64_t keptLength(const QVModuleBytes& b, uint64_t h, uint32_t flags) {
  // A stereo sample's length, loop points and rate are all halved: a stored length of 1000 becomes
  // 500 frames.
  const uint32_t shift = flags & SAMPLE_STEREO ? 1 : 0;
  uint32_t length = QVModuleBytes_le32(b, h + 0x30) >> shift;
  const uint32_t loopStart = QVModuleBytes_le32(b, h + 0x34) >> shift;
  const uint32_t loopEnd = QVModuleBytes_le32(b, h + 0x38) >> shift;
  const uint32_t sustainStart = QVModuleBytes_le32(b, h + 0x40) >> shift;
  const uint32_t sustainEnd = QVModuleBytes_le32(b, h + 0x44) >> shift;
  // A loop counts only when it is flagged, not empty and within the length; otherwise it cuts
  // nothing off.
  const bool loop = (flags & SAMPLE_LOOP) && loopEnd <= length && loopStart < loopEnd;
  const bool sustain = (flags & SAMPLE_SUSTAIN_LOOP) && sustainEnd <= length && sustainStart < sustainEnd;
  // With a length of 1000 and a loop ending at 600, a sustain loop ending at 800 keeps 800 frames
  // and one ending at 500 keeps 600. A sustain loop alone leaves the length whole.
  if (loop) length = sustain && sustainEnd >= loopEnd ? sustainEnd : loopEnd;
  return length;
}

// Walks the block chain without unpacking it: each byte count leads to the next block, until the
// blocks cover the length. An 8-bit sample of 40000 takes two blocks, of 32768 and 7232 samples,
// which need at least 4096 and 904 bytes.
bool checkPackedSample(const QVModuleBytes& b, uint32_t n, uint64_t at, uint64_t length, bool sixteenBit) {
  const uint32_t blockMax = sixteenBit ? PACKED_BLOCK_16BIT : PACKED_BLOCK_8BIT;
  while (length > 0) {
    if (!QVModuleBytes_has(b, at, 2)) return QVModuleBytes_refuse(b, "sample %u runs past the end of the file", n);
    const uint32_t bytes = QVModuleBytes_le16(b, at);
    const uint64_t samples = length < blockMax ? length : blockMax;
    if (!QVModuleBytes_has(b, at + 2, bytes)) {
      return QVModuleBytes_refuse(b, "sample %u runs past the end of the file", n);
    }
    // A block of 0 bytes is refused here too, since at least one sample is still due. The product
    // is taken in 64 bits.
    if (uint64_t{bytes} * 8 < samples) return QVModuleBytes_refuse(b, "sample %u is longer than its data", n);
    at += 2 + bytes;
    length -= samples;
  }
  return true;
}

// Checks one sample header at offset h, then the data it points to. The header must be wholly in
// range before its fields are read, as a field outside the bytes would read as 0 and look like an
// absent sample.
bool checkSample(const QVModuleBytes& b, uint32_t n, uint64_t h) {
  if (!QVModuleBytes_has(b, h, SAMPLE_HEADER_SIZE)) {
    return QVModuleBytes_refuse(b, "sample %u runs past the end of the file", n);
  }
  const uint32_t flags = QVModuleBytes_u8(b, h + 0x12);
  const uint64_t length = keptLength(b, h, flags);
  // An absent or empty sample passes before its rate and data offset are looked at, so those may
  // hold anything.
  if (!(flags & SAMPLE_EXISTS) || length == 0) return true;
  const uint32_t rate = QVModuleBytes_le32(b, h + 0x3C) >> (flags & SAMPLE_STEREO ? 1 : 0);
  if (!QVModuleBytes_checkRate(b, n, rate)) return false;
  const uint64_t data = QVModuleBytes_le32(b, h + 0x48);
  const bool sixteenBit = flags & SAMPLE_16BIT;
  if (flags & SAMPLE_PACKED) {
    // The library ends the program on a packed stereo sample.
    if (flags & SAMPLE_STEREO) return QVModuleBytes_refuse(b, "sample %u is a packed stereo sample", n);
    return checkPackedSample(b, n, data, length, sixteenBit);
  }
  // The length is 64 bits wide, so the factor of up to 4 for 16-bit stereo cannot wrap and make a
  // huge sample look small.
  const uint64_t bytes = length * (flags & SAMPLE_STEREO ? 2 : 1) * (sixteenBit ? 2 : 1);
  return QVModuleBytes_has(b, data, bytes) || QVModuleBytes_refuse(b, "sample %u runs past the end of the file", n);
}

// The packed rows: every field within the pattern's length, and at most
// one note per channel and row (on a second one the library writes a
// report file of its own into the current folder).
bool checkPattern(const QVModuleBytes& b, uint32_t n, uint64_t at) {
  if (!QVModuleBytes_has(b, at, PATTERN_HEADER_SIZE)) {
    return QVModuleBytes_refuse(b, "pattern %u runs past the end of the file", n);
  }
  const uint32_t length = QVModuleBytes_le16(b, at);
  const uint64_t data = at + PATTERN_HEADER_SIZE;
  if (!QVModuleBytes_has(b, data, length)) return QVModuleBytes_refuse(b, "pattern %u runs past the end of the file", n);
  // Indexed by the low four mask bits: bits 0 to 2 stand for one byte each and bit 3 for two, so a
  // mask of 11 (1 + 2 + 8) takes 4 bytes.
  static constexpr std::array<uint8_t, 16> FIELD_BYTES = {0, 1, 1, 2, 1, 2, 2, 3, 2, 3, 3, 4, 3, 4, 4, 5};
  // Masks last for the whole pattern, because a later cell may reuse its channel's last one; the
  // used marks last for one row.
  std::array<uint8_t, CHANNELS> masks{};
  std::array<bool, CHANNELS> used{};
  uint32_t pos = 0;
  while (pos < length) {
    const uint32_t head = QVModuleBytes_u8(b, data + pos++);
    if (head == 0) {
      used.fill(false);
      continue;
    }
    // The low bits give the channel counted from 0 and the top bit announces a new mask: 0x81 is
    // channel 0 with a mask byte following, 1 is channel 0 with its earlier mask.
    const uint32_t channel = (head - 1) & (CHANNELS - 1);
    if (head & 0x80) {
      if (pos >= length) return QVModuleBytes_refuse(b, "pattern %u is cut short", n);
      masks[channel] = static_cast<uint8_t>(QVModuleBytes_u8(b, data + pos++));
    }
    const uint32_t mask = masks[channel];
    // The lower three bits give the bytes in front of the effect: for a mask of 11 that is 2, so
    // the effect is the third byte of the cell.
    const uint32_t effectAt = pos + FIELD_BYTES[mask & 7];
    pos += FIELD_BYTES[mask & 15];
    // This must come before the effect is read, or a cut cell would take its effect from bytes
    // behind the pattern.
    if (pos > length) return QVModuleBytes_refuse(b, "pattern %u is cut short", n);
    if ((mask & MASK_EFFECT) && !QVModuleBytes_checkEffect(b, n, QVModuleBytes_u8(b, data + effectAt))) return false;
    // A cell with an empty mask carries nothing and does not take up its channel for the row.
    // Upper mask bits add no bytes here, but they do make the cell count.
    if (mask == 0) continue;
    if (used[channel]) {
      return QVModuleBytes_refuse(b, "pattern %u has two notes on channel %u in one row", n, channel + 1);
    }
    used[channel] = true;
  }
  return true;
}

// Tests only that each instrument's full size lies within the bytes, not its contents. The caller
// has already checked that the offset table itself is in range.
bool checkInstruments(const QVModuleBytes& b, uint64_t table, uint32_t count, uint32_t size) {
  for (uint32_t i = 0; i < count; ++i) {
    if (!QVModuleBytes_has(b, QVModuleBytes_le32(b, table + 4 * i), size)) {
      return QVModuleBytes_refuse(b, "instrument %u runs past the end of the file", i + 1);
    }
  }
  return true;
}

}  // namespace

// Checks the header and tables first, since the offsets read later are meaningful only when the
// tables lie within the bytes. The instruments, samples and patterns follow in the order of their
// tables.
bool QVModule_checkIt(const QVModuleBytes& b) {
  if (!QVModuleBytes_has(b, 0, HEADER_SIZE)) return QVModuleBytes_refuse(b, "is cut short in its header");
  const uint32_t orders = QVModuleBytes_le16(b, 0x20);
  const uint32_t instruments = QVModuleBytes_le16(b, 0x22);
  const uint32_t samples = QVModuleBytes_le16(b, 0x24);
  const uint32_t patterns = QVModuleBytes_le16(b, 0x26);
  const uint32_t compatible = QVModuleBytes_le16(b, 0x2A);
  const uint32_t special = QVModuleBytes_le16(b, 0x2E);
  if (orders == 0) return QVModuleBytes_refuse(b, "has no orders");
  if (instruments > COUNT_MAX || samples > COUNT_MAX || patterns > COUNT_MAX) {
    return QVModuleBytes_refuse(b, "declares %u instruments, %u samples and %u patterns (at most %u each)", instruments,
                                samples, patterns, COUNT_MAX);
  }
  if (!QVModuleBytes_checkTempo(b, QVModuleBytes_u8(b, 0x33))) return false;
  const uint64_t tables = HEADER_SIZE + orders;
  // The tables hold 4-byte offsets right after the orders: with 10 orders, 2 instruments, 3
  // samples and 4 patterns they run from 202 to 238.
  const uint64_t tablesEnd = tables + 4 * (uint64_t{instruments} + samples + patterns);
  if (!QVModuleBytes_has(b, 0, tablesEnd)) return QVModuleBytes_refuse(b, "is cut short in its order list");
  // The table range has to be proven before this, because an order outside the bytes would read as
  // 0 and pass for a playable pattern.
  if (!QVModuleBytes_checkOrders(b, HEADER_SIZE, orders)) return false;
  if ((special & SPECIAL_MESSAGE) &&
      !QVModuleBytes_has(b, QVModuleBytes_le32(b, 0x38), QVModuleBytes_le16(b, 0x36))) {
    return QVModuleBytes_refuse(b, "has a message past the end of the file");
  }
  // Behind the tables come a 16-bit count, that many 8-byte entries and the configuration. If the
  // count itself is out of range it reads as 0, and the range test still fails.
  if ((special & SPECIAL_MIDI) &&
      !QVModuleBytes_has(b, tablesEnd, 2 + 8 * uint64_t{QVModuleBytes_le16(b, tablesEnd)} + MIDI_CONFIG_SIZE)) {
    return QVModuleBytes_refuse(b, "has a MIDI configuration past the end of the file");
  }
  const uint32_t instrumentSize = compatible < NEW_INSTRUMENTS_FROM ? OLD_INSTRUMENT_SIZE : INSTRUMENT_SIZE;
  if (!checkInstruments(b, tables, instruments, instrumentSize)) return false;
  const uint64_t sampleTable = tables + 4 * uint64_t{instruments};
  for (uint32_t i = 0; i < samples; ++i) {
    // Samples are numbered from 1 in the reasons, patterns from 0.
    if (!checkSample(b, i + 1, QVModuleBytes_le32(b, sampleTable + 4 * i))) return false;
  }
  const uint64_t patternTable = sampleTable + 4 * uint64_t{samples};
  for (uint32_t i = 0; i < patterns; ++i) {
    const uint32_t at = QVModuleBytes_le32(b, patternTable + 4 * i);
    if (at != 0 && !checkPattern(b, i, at)) return false;  // 0: an empty pattern of 64 rows
  }
  return true;
}
