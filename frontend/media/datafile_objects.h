// The parts of the datafile check (frontend/media/datafile_check.h): a reader of
// big-endian fields within a span, the walk's running totals and reason,
// and the check of one object's data by its type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/media/datafile_limits.h"

// A type or property id: four characters, the first in the high byte.
constexpr uint32_t QVDatafile_id(const char (&text)[5]) {
  return static_cast<uint32_t>(static_cast<unsigned char>(text[0])) << 24 |
         static_cast<uint32_t>(static_cast<unsigned char>(text[1])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(text[2])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(text[3]));
}

// Reads front to back; a read past the end fails and moves nothing.
struct QVDatafileReader {
  std::string_view bytes;
  size_t at = 0;

  size_t left() const { return bytes.size() - at; }
  std::string_view rest() const { return bytes.substr(at); }
  bool skip(uint64_t n);
  bool take(size_t n, std::string_view* out);
  bool u8(uint32_t* value);
  bool u16(uint32_t* value);      // big-endian, as pack_mgetw
  bool u32(uint32_t* value);      // big-endian, as pack_mgetl
  bool little16(uint32_t* value);  // as pack_igetw
  bool little32(uint32_t* value);  // as pack_igetl
};

struct QVDatafileWalk {
  std::string* reason = nullptr;
  QVDatafileJpegCheck decodes = nullptr;
  std::string where;   // the object being read, for the reason
  int64_t memory = 0;  // what the loaded objects take, roughly
  uint32_t objects = 0;
  size_t unpacked = 0;  // bytes of packed objects unpacked
};

// Each sets the reason (where, then why) and returns false.
bool QVDatafileWalk_fail(QVDatafileWalk* walk, const char* why);
bool QVDatafileWalk_failf(QVDatafileWalk* walk, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Counts memory the loader takes; false past QV_DATAFILE_MEMORY_MAX.
bool QVDatafileWalk_spend(QVDatafileWalk* walk, int64_t bytes);

// The data of an object of any type but a nested datafile, as its loader
// reads it: every field it reads is there, and every size within bounds.
bool QVDatafileObject_check(QVDatafileWalk* walk, uint32_t type, std::string_view content);
