// The check of Scream Tracker 3 modules: the walk of the library's S3M
// reader (header, parapointers, sample headers and data, packed patterns)
// within the bytes.
#include <array>
#include <cstdint>

#include "frontend/media/module_bytes.h"

namespace {

constexpr uint32_t HEADER_SIZE = 0x60;
constexpr uint32_t COUNT_MAX = 256;
constexpr uint32_t SAMPLE_HEADER_SIZE = 0x50;
constexpr uint32_t SAMPLE_SIGNATURE_AT = 0x4C;
constexpr uint32_t ROWS = 64;
constexpr uint32_t FLAG_LOOP = 1, FLAG_STEREO = 2, FLAG_16BIT = 4;
constexpr uint32_t FIELD_EFFECT = 4;  // of a cell's three field flags: the effect and its value

// A parapointer counts 16-byte paragraphs.
uint64_t paragraphs(const QVModuleBytes& b, uint64_t at) { return uint64_t{QVModuleBytes_le16(b, at)} << 4; }

bool checkSample(const QVModuleBytes& b, uint32_t n, uint64_t h) {
  if (!QVModuleBytes_has(b, h, SAMPLE_SIGNATURE_AT)) {
    return QVModuleBytes_refuse(b, "sample %u runs past the end of the file", n);
  }
  if (QVModuleBytes_u8(b, h) == 0) return true;  // no sample, and no more header
  if (!QVModuleBytes_has(b, h, SAMPLE_HEADER_SIZE)) {
    return QVModuleBytes_refuse(b, "sample %u runs past the end of the file", n);
  }
  if (b.data.substr(h + SAMPLE_SIGNATURE_AT, 4) != "SCRS") return true;  // the reader refuses it
  const uint32_t flags = QVModuleBytes_u8(b, h + 0x1F);
  uint64_t length = QVModuleBytes_le32(b, h + 0x10);
  const uint32_t loopStart = QVModuleBytes_le32(b, h + 0x14);
  const uint32_t loopEnd = QVModuleBytes_le32(b, h + 0x18);
  if ((flags & FLAG_LOOP) && loopEnd <= length && loopStart < loopEnd) length = loopEnd;  // the rest is dropped
  if (length == 0) return true;
  if (!QVModuleBytes_checkRate(b, n, 2.0 * QVModuleBytes_le32(b, h + 0x20))) return false;
  const uint64_t bytes = length * (flags & FLAG_STEREO ? 2 : 1) * (flags & FLAG_16BIT ? 2 : 1);
  if (QVModuleBytes_has(b, paragraphs(b, h + 0x0E), bytes)) return true;
  return QVModuleBytes_refuse(b, "sample %u runs past the end of the file", n);
}

// 64 rows, each ended by a byte without a field flag.
bool checkPattern(const QVModuleBytes& b, uint32_t n, uint64_t at) {
  static constexpr std::array<uint8_t, 8> FIELD_BYTES = {0, 2, 1, 3, 2, 4, 3, 5};
  uint64_t pos = at + 2;  // past the length, which writers disagree on
  for (uint32_t rows = 0; rows < ROWS;) {
    if (!QVModuleBytes_has(b, pos, 1)) return QVModuleBytes_refuse(b, "pattern %u runs past the end of the file", n);
    const uint32_t fields = QVModuleBytes_u8(b, pos++) >> 5;
    if (fields == 0) {
      ++rows;
      continue;
    }
    const uint64_t effectAt = pos + FIELD_BYTES[fields & 3];
    pos += FIELD_BYTES[fields];
    if ((fields & FIELD_EFFECT) && !QVModuleBytes_checkEffect(b, n, QVModuleBytes_u8(b, effectAt))) return false;
  }
  return true;
}

}  // namespace

bool QVModule_checkS3m(const QVModuleBytes& b) {
  if (!QVModuleBytes_has(b, 0, HEADER_SIZE)) return QVModuleBytes_refuse(b, "is cut short in its header");
  const uint32_t orders = QVModuleBytes_le16(b, 0x20);
  const uint32_t samples = QVModuleBytes_le16(b, 0x22);
  const uint32_t patterns = QVModuleBytes_le16(b, 0x24);
  if (orders == 0) return QVModuleBytes_refuse(b, "has no orders");
  if (samples > COUNT_MAX || patterns > COUNT_MAX) {
    return QVModuleBytes_refuse(b, "declares %u samples and %u patterns (at most %u each)", samples, patterns,
                                COUNT_MAX);
  }
  if (!QVModuleBytes_checkTempo(b, QVModuleBytes_u8(b, 0x32))) return false;
  const uint64_t sampleTable = HEADER_SIZE + orders;
  const uint64_t patternTable = sampleTable + 2 * uint64_t{samples};
  if (!QVModuleBytes_has(b, 0, patternTable + 2 * uint64_t{patterns})) {
    return QVModuleBytes_refuse(b, "is cut short in its order list");
  }
  if (!QVModuleBytes_checkOrders(b, HEADER_SIZE, orders)) return false;
  for (uint32_t i = 0; i < samples; ++i) {
    if (!checkSample(b, i + 1, paragraphs(b, sampleTable + 2 * i))) return false;
  }
  for (uint32_t i = 0; i < patterns; ++i) {
    const uint64_t at = paragraphs(b, patternTable + 2 * i);
    if (at != 0 && !checkPattern(b, i, at)) return false;  // 0: an empty pattern
  }
  return true;
}
