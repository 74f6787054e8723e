// The settings file "qv.ini": one line "code=value" per option, then
// "Skin=path". Also the line splitter that every text configuration file
// of the game (settings and skins) is read with.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <string>

#include "options/table.h"

inline constexpr const char* QV_INI_NAME = "qv.ini";
// A line, with its newline, must fit one read of this buffer size; longer
// lines are skipped whole.
inline constexpr size_t QV_INI_LINE_BUFFER = 1024;
// Far above any real settings file (about forty short lines): a larger one
// is refused, and no more is ever read.
inline constexpr size_t QV_INI_SIZE_MAX = 64 * 1024;

// Splits one line into an optional "[section]", a key and a value.
// Whitespace is space, tab, LF, VT, FF and CR; whitespace inside the
// section and the key is dropped, inside the value kept, around it trimmed.
// Outputs are written only when the line reaches them: a line with no key
// leaves key and value as they were. Always returns 0.
int QVIni_splitLine(const char* line, std::string* section, std::string* key, std::string* value);

// Reads a text configuration file (settings and skins) line by line, at
// most maxBytes of it, and hands each line's key and value, as split, to
// apply. A line without a key (blank, a section header alone, or "=v")
// hands nothing. A line too
// long for the line buffer is skipped with a message naming fileName: its
// pieces, read as lines of their own, could set other keys.
void QVIni_readKeys(FILE* file, size_t maxBytes, const char* fileName,
                    const std::function<void(const std::string& key, const std::string& value)>& apply);

// A decimal number read as the C library's atoi reads one (leading
// whitespace, an optional sign, the digits up to the first other
// character, 0 when there are none), except that a number too large either
// way saturates at the 32-bit limit instead of being undefined.
int32_t QVIni_parseInteger(const char* text);

// A flag's value: a negative number is none (-1, the option stays as it
// was), 0 is off, anything above is on (1).
int32_t QVIni_parseFlag(const char* text);

// The value of a "Skin" line into skinPath; a path too long to keep is
// reported and leaves the previous one.
void QVIni_setSkin(const std::string& value);

// Sets the option whose code the key begins with (a three-letter code must
// be the whole key) from a decimal value; a value outside the option's
// range is reported and left out.
void QVIni_setOption(QVOptions* options, const char* key, const char* value);

// Reads settings lines from an open file into the options and skinPath,
// QV_INI_SIZE_MAX bytes at most.
int QVIni_readFile(QVOptions* options, FILE* file);
// Reads "qv.ini" from the first folder that holds it; without one, or when
// it is refused (not a regular file, or too large), nothing changes.
// Returns 0.
int QVIni_load(QVOptions* options);
// Writes the options and skinPath to "qv.ini" in the user folder, replacing
// the old file only once the new one is complete. 1 when written, else 0.
int QVIni_save(const QVOptions* options);
// The text QVIni_save writes.
std::string QVIni_format(const QVOptions* options);
// The last line of every release's settings file: "Skin=" and skinPath.
void QVIni_appendSkinLine(std::string* text);

// The settings files of releases 0.41 and 0.36 name their options: one
// line per key of a table, in its order, then the skin line. Each key
// names a row of the release's options and which of the release's own
// readers takes its value.
struct QVIniNamedKey {
  const char* key;
  uint8_t option;
  uint8_t reader;  // the release's reader number
};

// Reads such a file, at most QV_INI_SIZE_MAX bytes: a "Skin" line into
// skinPath, a key of the table (whole and case-sensitive) to apply with its
// value; any other key means nothing.
void QVIni_readNamedKeys(FILE* file, const char* fileName, std::span<const QVIniNamedKey> keys,
                         const std::function<void(const QVIniNamedKey& key, const char* value)>& apply);
// Its text: "key=value" per key in the table's order, the value as
// valueText gives it, then the skin line.
std::string QVIni_formatNamedKeys(std::span<const QVIniNamedKey> keys,
                                  const std::function<std::string(const QVIniNamedKey& key)>& valueText);
