// Key-file contents for the tests of the older releases' key files: bytes
// that differ record by record, with some above 127, and the record a
// reader should take from them (a byte past the end reads as -1).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "runner/input.h"

inline std::string QVTest_keyFileBytes(size_t count) {
  std::string bytes;
  for (size_t i = 0; i < count; ++i) bytes.push_back(static_cast<char>(i % 5 == 4 ? 0xF0 : i % 100));
  return bytes;
}

inline QVKeyBinding QVTest_keyFileRecord(const std::string& bytes, size_t record) {
  auto at = [&](size_t i) { return i < bytes.size() ? static_cast<int8_t>(bytes[i]) : int8_t{-1}; };
  return {at(3 * record), at(3 * record + 1), at(3 * record + 2)};
}
