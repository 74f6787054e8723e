// Display names and descriptions of option and value codes, and the text a
// value is shown as.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "options/table.h"

struct QVFourCCText {
  QVFourCC code;  // 0 ends the table
  const char* name;
  const char* description;  // none for some values
};

// The option codes in table order, then the value codes, then the end row.
extern const std::array<QVFourCCText, 114> QV_FOURCC_TEXTS;

// The table the name operations read; QV_FOURCC_TEXTS from start-up.
extern const QVFourCCText* fourccTexts;

// A name or a value text: at most 32 characters and the terminator.
inline constexpr size_t QV_NAME_MAX = 32;
using QVNameText = std::array<char, QV_NAME_MAX + 1>;

// The text cut at 32 characters, always terminated.
void QVNameText_set(QVNameText* dst, std::string_view text);
// A duration in 60 Hz frames as its time: "%d/60 s (%d ms)" below a
// second, "%d/60 s (%d.%d s)" from one second.
void QVOptions_formatFrames(QVNameText* dst, int value);

const QVFourCCText* QVFourCC_find(QVFourCC code);
const char* QVFourCC_getName(QVFourCC code);
const char* QVFourCC_getDescription(QVFourCC code);
// Reads another table of the same form from now on; none keeps the current one.
const QVFourCCText* QVFourCC_setTable(const QVFourCCText* table);
// The code's name cut at 32 characters, or its own characters when it has
// no name; terminated right after what was copied.
void QVFourCC_copyName(QVNameText* dst, QVFourCC code);
// Appends what QVFourCC_copyName gives, uncut; returns the characters added.
size_t QVFourCC_appendName(std::string* dst, QVFourCC code);

// The display text of a value of an option row, and the description of the
// value's name when it is shown by name and has one, else none. A value
// outside the row's range is shown as its number or time, never by a name.
const char* QVOptions_formatValue(QVNameText* dst, uint32_t row, int value);
// The same for a row given by its definition.
const char* QVOptionDef_formatValue(QVNameText* dst, const QVOptionDef& def, int value);
