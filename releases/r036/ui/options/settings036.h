// Release 0.36's settings file "qv.ini" in the current folder: one line per
// option under a name of its own, then the skin path. Most options are
// written as their value text and read back only as one of their texts;
// switches and small numbers are written as the index. Nothing read is
// ever reported, and a value that fits no choice leaves the option as it
// was.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "releases/r036/ui/options/options036.h"

inline constexpr const char* QV_INI_NAME_036 = "qv.ini";

enum QVIniReader036 : uint8_t {
  QV_INI036_TEXT,   // one of the row's value texts, exactly; written as the text
  QV_INI036_FLAG,   // negative: ignored; 0: off; above: on
  QV_INI036_SMALL,  // any text read as a number (none is 0) within the row's indexes
};

struct QVIniKey036 {
  const char* key;
  uint8_t option;
  uint8_t reader;  // QVIniReader036
};

// The 38 option keys in the order they are written; "Skin" follows them.
extern const std::array<QVIniKey036, QV_OPTION_COUNT_036> QV_INI_KEYS_036;

// The readers; option is the row 0..37.
void QVIni036_setNamedOption(QVOptions036* options, uint32_t option, const char* value);
void QVIni036_setFlagOption(QVOptions036* options, uint32_t option, const char* value);
void QVIni036_setSmallOption(QVOptions036* options, uint32_t option, const char* value);
// A line's key and value as split: the key's reader, or skinPath for "Skin".
void QVIni036_setKey(QVOptions036* options, const std::string& key, const std::string& value);

// Settings lines from an open file; afterwards the sideways delay's index
// is raised to the sideways speed's.
void QVIni036_readFile(QVOptions036* options, FILE* file);
// The file at a path (the program passes QV_INI_NAME_036); without one, or
// when it is refused (not a regular file, or too large), nothing changes.
int QVIni036_load(QVOptions036* options, const char* path);
// The 39 lines.
std::string QVIni036_format(const QVOptions036* options);
// Writes them to the path, replacing the old file only once the new one is
// complete. 1 when written, else 0.
int QVIni036_save(const QVOptions036* options, const char* path);
