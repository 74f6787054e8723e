// printf-style formatting into a std::string, so text built from counts
// and names grows as it needs and never overruns a buffer.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

// Appends the formatted text; returns the characters added (0 when the
// format fails).
size_t QVText_appendf(std::string* dst, const char* format, ...) __attribute__((format(printf, 2, 3)));
size_t QVText_vappendf(std::string* dst, const char* format, va_list args) __attribute__((format(printf, 2, 0)));
