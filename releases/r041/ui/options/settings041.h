// Release 0.41's settings file "qv.ini" in the current folder: one line
// per option under a name of its own, then the skin path. Lines are split
// by the shared splitter; each key's value is read by one of three kinds
// of reader, and nothing read is ever reported.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "options/ini.h"
#include "releases/r041/ui/options/options041.h"

inline constexpr const char* QV_INI_NAME_041 = "qv.ini";

enum QVIniReader041 : uint8_t {
  QV_INI041_NUMBER,  // begins with a digit and lies in the option's range
  QV_INI041_NAMED,   // one of the option's value names, exactly; written by name
  QV_INI041_FLAG,    // negative: ignored; 0: off; above: on
  QV_INI041_SMALL,   // any text read as a number (none is 0) within the option's range
};

// The 40 option keys in the order they are written, each with its
// QVIniReader041; "Skin" follows them.
extern const std::array<QVIniNamedKey, QV_OPTION_COUNT_041> QV_INI_KEYS_041;

// The three readers; option is 0..39. A value they refuse leaves the
// option as it was.
void QVIni041_setNumberOption(QVOptions041* options, uint32_t option, const char* value);
void QVIni041_setNamedOption(QVOptions041* options, uint32_t option, const char* value);
void QVIni041_setFlagOption(QVOptions041* options, uint32_t option, const char* value);

// Settings lines from an open file; afterwards the sideways delay is raised
// to the sideways speed.
void QVIni041_readFile(QVOptions041* options, FILE* file);
// The file at a path (the program passes QV_INI_NAME_041); without one, or
// when it is refused (not a regular file, or too large), nothing changes.
int QVIni041_load(QVOptions041* options, const char* path);
// The 41 lines, a value name for the named keys and a number for the rest.
std::string QVIni041_format(const QVOptions041* options);
// Writes them to the path, replacing the old file only once the new one is
// complete. 1 when written, else 0.
int QVIni041_save(const QVOptions041* options, const char* path);
