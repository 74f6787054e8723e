// The bounded reader the module checks share: little- and big-endian
// fields at an offset, each read only when it lies within the bytes, and
// the reason of a refusal built as text.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

struct QVModuleBytes {
  std::string_view data;
  std::string* why;
};

inline bool QVModuleBytes_has(const QVModuleBytes& b, uint64_t offset, uint64_t length) {
  return offset <= b.data.size() && length <= b.data.size() - offset;
}

// Callers check the range first; outside it a field reads as 0.
inline uint32_t QVModuleBytes_u8(const QVModuleBytes& b, uint64_t offset) {
  return offset < b.data.size() ? static_cast<uint8_t>(b.data[offset]) : 0u;
}
inline uint32_t QVModuleBytes_le16(const QVModuleBytes& b, uint64_t offset) {
  return QVModuleBytes_u8(b, offset) | QVModuleBytes_u8(b, offset + 1) << 8;
}
inline uint32_t QVModuleBytes_be16(const QVModuleBytes& b, uint64_t offset) {
  return QVModuleBytes_u8(b, offset) << 8 | QVModuleBytes_u8(b, offset + 1);
}
inline uint32_t QVModuleBytes_le32(const QVModuleBytes& b, uint64_t offset) {
  return QVModuleBytes_le16(b, offset) | QVModuleBytes_le16(b, offset + 2) << 16;
}

// Sets the reason and returns false, so a check can `return refuse(...)`.
inline bool QVModuleBytes_refuse(const QVModuleBytes& b, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
inline bool QVModuleBytes_refuse(const QVModuleBytes& b, const char* format, ...) {
  char text[160];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (b.why) *b.why = text;
  return false;
}

// The library divides by the tempo at every tick.
inline bool QVModuleBytes_checkTempo(const QVModuleBytes& b, uint32_t tempo) {
  return tempo != 0 || QVModuleBytes_refuse(b, "has a tempo of 0");
}

// The player steps through a sample by a fixed-point step of 32 bits, the
// rate times the pitch: a step of 0 divides by zero and one past 32 bits
// never advances, so a buffer never ends. Past this range a plain note
// gets there; within it only a slide over most of the library's eleven
// octaves does. Real modules use rates from under 2000 Hz to over 100000.
inline constexpr double QV_MODULE_RATE_MIN = 1000;
inline constexpr double QV_MODULE_RATE_MAX = 1000000;
inline bool QVModuleBytes_checkRate(const QVModuleBytes& b, uint32_t sample, double rate) {
  if (rate >= QV_MODULE_RATE_MIN && rate <= QV_MODULE_RATE_MAX) return true;
  return QVModuleBytes_refuse(b, "sample %u plays at %.0f Hz, outside %.0f to %.0f Hz", sample, rate,
                              QV_MODULE_RATE_MIN, QV_MODULE_RATE_MAX);
}

// IT and S3M: the player finds no order to start from when every order
// before the first end mark (255) is a skip (254).
inline bool QVModuleBytes_checkOrders(const QVModuleBytes& b, uint64_t at, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t order = QVModuleBytes_u8(b, at + i);
    if (order == 255) break;
    if (order != 254) return true;
  }
  return QVModuleBytes_refuse(b, "plays no pattern");
}

// IT and S3M keep a cell's effect number as stored, and the player takes
// 32, which neither format has, for the key off of its XM modules: that
// reads the channel's instrument in a table an S3M does not have and an
// IT's unchecked instrument may lie past.
inline constexpr uint32_t QV_MODULE_XM_KEY_OFF = 32;
inline bool QVModuleBytes_checkEffect(const QVModuleBytes& b, uint32_t pattern, uint32_t effect) {
  return effect != QV_MODULE_XM_KEY_OFF ||
         QVModuleBytes_refuse(b, "pattern %u has effect %u, which the format does not have", pattern, effect);
}

bool QVModule_checkIt(const QVModuleBytes& b);
bool QVModule_checkS3m(const QVModuleBytes& b);
bool QVModule_checkXm(const QVModuleBytes& b);
bool QVModule_checkMod(const QVModuleBytes& b);
