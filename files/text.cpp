/*
 * Formats in two passes, first measuring the text and then writing it straight into the grown
 * string; the variadic form wraps the va_list one.
 */
#include "files/text.h"

#include <cstdio>

size_t QVText_vappendf(std::string* dst, const char* format, va_list args) {
  // Measuring uses up a va_list, so it works on a copy and args stays fresh for the second pass.
  va_list measure;
  va_copy(measure, args);
  const int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (length <= 0) return 0;
  const size_t start = dst->size();
  // One more for the terminator vsnprintf writes; cut off again below.
  dst->resize(start + static_cast<size_t>(length) + 1);
  std::vsnprintf(dst->data() + start, static_cast<size_t>(length) + 1, format, args);
  dst->resize(start + static_cast<size_t>(length));
  return static_cast<size_t>(length);
}

size_t QVText_appendf(std::string* dst, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const size_t added = QVText_vappendf(dst, format, args);
  va_end(args);
  return added;
}
