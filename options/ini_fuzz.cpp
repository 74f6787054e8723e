// Any bytes as a settings file: reading must neither crash nor leave an
// option outside its range, and the skin path must stay one bounded line.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/files.h"
#include "files/message.h"
#include "options/apply.h"
#include "options/ini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QVMessageRoute quiet = QVMessage_setSink([](void*, const char*) {}, nullptr);
  (void)quiet;

  // The splitter on the input as one line.
  std::string line(reinterpret_cast<const char*>(data), size);
  std::string section, key, value;
  QVIni_splitLine(line.c_str(), &section, &key, &value);
  if (key.size() > line.size() || value.size() > line.size() || section.size() > line.size()) std::abort();

  QVOptions options = QV_DEFAULT_OPTIONS;
  QVOptions_setDefaults(&options);
  QVPath_setSkinPath("default.skin");
  FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "r");
  if (!file) return 0;
  QVFile owner(file);
  QVIni_readFile(&options, file);

  for (uint32_t row = 0; row < QV_OPTION_COUNT; ++row) {
    if (!QVOptionDef_inRange(QV_OPTION_DEFS[row], options[row])) std::abort();
  }
  if (options[QV_OPT_DASD] < options[QV_OPT_DASS]) std::abort();
  size_t skinLength = strnlen(skinPath.data(), skinPath.size());
  if (skinLength > QV_PATH_MAX || std::strpbrk(skinPath.data(), "\r\n")) std::abort();
  return 0;
}
