#include "options/ini.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "files/files.h"
#include "files/message.h"
#include "options/apply.h"

namespace {

bool QVIni_isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool QVIni_endsLine(char c) { return c == '\0' || c == '\r' || c == '\n'; }

const char* QVIni_skipSpace(const char* p) {
  while (QVIni_isSpace(*p)) ++p;
  return p;
}

// Copies the non-whitespace characters up to a character that stop accepts.
template <typename Stop>
const char* QVIni_takeWord(const char* p, std::string* out, Stop stop) {
  out->clear();
  for (; !stop(*p); ++p) {
    if (!QVIni_isSpace(*p)) out->push_back(*p);
  }
  return p;
}

// Decimal digits in the manner of strtoul, saturating at the largest 32-bit
// value whatever the width of unsigned long.
uint32_t QVIni_parseNumber(const char* text) {
  uint64_t number = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    if (number <= UINT32_MAX) number = number * 10 + static_cast<uint64_t>(*text - '0');
  }
  return number > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(number);
}

// One line of the file, or false at its end. A line that does not fit one
// read of the line buffer comes back flagged and is skipped by the caller.
// Each byte read comes off the budget, and an empty budget ends the file, so
// no content, however long and with no line break, keeps the loop going.
bool QVIni_readLine(FILE* file, size_t* budget, std::string* line, bool* tooLong) {
  line->clear();
  *tooLong = false;
  int c;
  while (*budget > 0 && (c = std::getc(file)) != EOF) {
    --*budget;
    if (line->size() + 1 < QV_INI_LINE_BUFFER) {
      line->push_back(static_cast<char>(c));
    } else {
      *tooLong = true;
    }
    if (c == '\n') return true;
  }
  return !line->empty() || *tooLong;
}

}  // namespace

int QVIni_splitLine(const char* line, std::string* section, std::string* key, std::string* value) {
  const char* p = QVIni_skipSpace(line);
  if (*p == '\0') return 0;
  if (*p == '[') {
    p = QVIni_takeWord(QVIni_skipSpace(p + 1), section, [](char c) { return c == ']' || QVIni_endsLine(c); });
    if (*p == '\0') return 0;
    ++p;
  }
  p = QVIni_skipSpace(p);
  if (*p == '\0') return 0;
  p = QVIni_takeWord(p, key, [](char c) { return c == '=' || QVIni_endsLine(c); });
  if (*p != '\0') ++p;  // the '=' or line end that closed the key, never the terminator
  p = QVIni_skipSpace(p);
  const char* end = p;
  while (!QVIni_endsLine(*end)) ++end;
  while (end > p && QVIni_isSpace(end[-1])) --end;
  value->assign(p, end);
  return 0;
}

int32_t QVIni_parseInteger(const char* text) {
  const char* p = QVIni_skipSpace(text);
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  // One past the largest magnitude either sign can hold, so the loop
  // never grows the number beyond what a 64-bit value holds.
  constexpr int64_t limit = int64_t{INT32_MAX} + 2;
  int64_t magnitude = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    magnitude = std::min<int64_t>(magnitude * 10 + (*p - '0'), limit);
  }
  const int64_t number = negative ? -magnitude : magnitude;
  return static_cast<int32_t>(std::clamp<int64_t>(number, INT32_MIN, INT32_MAX));
}

int32_t QVIni_parseFlag(const char* text) {
  const int32_t number = QVIni_parseInteger(text);
  return number < 0 ? -1 : number > 0 ? 1 : 0;
}

// A path too long to keep leaves the previous one rather than a cut one.
void QVIni_setSkin(const std::string& value) {
  if (!QVPath_setSkinPath(value.c_str())) {
    QVMessage_reportf("ignoring Skin path longer than %zu characters\n", QV_PATH_MAX);
  }
}

void QVIni_setOption(QVOptions* options, const char* key, const char* value) {
  int row = QVOptions_findRow(QVFourCC_make(std::string_view(key, strnlen(key, 4))));
  if (row < 0 || !(value[0] >= '0' && value[0] <= '9')) return;
  uint32_t number = QVIni_parseNumber(value);
  if (!QVOptionDef_inRange(QV_OPTION_DEFS[row], number)) {
    QVMessage_showf("ignoring out of range %s=%lu\n", key, static_cast<unsigned long>(number));
    return;
  }
  (*options)[row] = static_cast<uint8_t>(number);
}

void QVIni_readKeys(FILE* file, size_t maxBytes, const char* fileName,
                    const std::function<void(const std::string& key, const std::string& value)>& apply) {
  std::string line, section, key, value;
  bool tooLong = false;
  unsigned lineNumber = 0;
  size_t budget = maxBytes;
  while (QVIni_readLine(file, &budget, &line, &tooLong)) {
    ++lineNumber;
    if (tooLong) {
      QVMessage_reportf("ignoring line %u of %s: longer than %zu characters\n", lineNumber, fileName,
                        QV_INI_LINE_BUFFER - 2);
      continue;
    }
    // Each line speaks for itself: one without a key (blank, or a section
    // header alone) hands nothing, rather than the line before it again.
    key.clear();
    value.clear();
    QVIni_splitLine(line.c_str(), &section, &key, &value);
    if (!key.empty()) apply(key, value);
  }
}

int QVIni_readFile(QVOptions* options, FILE* file) {
  QVIni_readKeys(file, QV_INI_SIZE_MAX, QV_INI_NAME, [options](const std::string& key, const std::string& value) {
    if (key == "Skin") {
      QVIni_setSkin(value);
    } else {
      QVIni_setOption(options, key.c_str(), value.c_str());
    }
  });
  (*options)[QV_OPT_DASD] = QVOptions_repeatDelay((*options)[QV_OPT_DASD], (*options)[QV_OPT_DASS]);
  return 0;
}

int QVIni_load(QVOptions* options) {
  QVFile file = QVPath_openForReading(QV_INI_NAME, QV_INI_SIZE_MAX);
  if (file) QVIni_readFile(options, file.get());
  return 0;
}

std::string QVIni_format(const QVOptions* options) {
  std::string text;
  for (uint32_t row = 0; row < QV_OPTION_COUNT; ++row) {
    QVFourCC code = QV_OPTION_DEFS[row].code;
    for (int i = 0; i < 4 && QVFourCC_char(code, i) != '\0'; ++i) text.push_back(QVFourCC_char(code, i));
    text += '=';
    text += std::to_string((*options)[row]);
    text += '\n';
  }
  QVIni_appendSkinLine(&text);
  return text;
}

void QVIni_appendSkinLine(std::string* text) {
  // A path is one line; anything after a line break would read as settings.
  std::string_view skin(skinPath.data());
  *text += "Skin=";
  *text += skin.substr(0, skin.find_first_of("\r\n"));
  *text += '\n';
}

int QVIni_save(const QVOptions* options) { return QVPath_replaceUserFile(QV_INI_NAME, QVIni_format(options)); }

void QVIni_readNamedKeys(FILE* file, const char* fileName, std::span<const QVIniNamedKey> keys,
                         const std::function<void(const QVIniNamedKey& key, const char* value)>& apply) {
  QVIni_readKeys(file, QV_INI_SIZE_MAX, fileName, [&](const std::string& key, const std::string& value) {
    if (key == "Skin") {
      QVIni_setSkin(value);
      return;
    }
    for (const QVIniNamedKey& entry : keys) {
      if (key == entry.key) {
        apply(entry, value.c_str());
        return;
      }
    }
  });
}

std::string QVIni_formatNamedKeys(std::span<const QVIniNamedKey> keys,
                                  const std::function<std::string(const QVIniNamedKey& key)>& valueText) {
  std::string text;
  for (const QVIniNamedKey& entry : keys) {
    text += entry.key;
    text += '=';
    text += valueText(entry);
    text += '\n';
  }
  QVIni_appendSkinLine(&text);
  return text;
}
