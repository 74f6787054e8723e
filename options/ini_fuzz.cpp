// Any bytes as a settings file: reading must neither crash nor leave an
// option outside its range, the skin path must stay one bounded line, the
// game's own load from its folders must read what the reader reads, and
// saving then loading must give back the same options and skin path.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/files.h"
#include "files/message.h"
#include "files/test_fuzz_support.h"
#include "options/apply.h"
#include "options/ini.h"

namespace {

QVOptions defaults() {
  QVOptions options = QV_DEFAULT_OPTIONS;
  QVOptions_setDefaults(&options);
  QVPath_setSkinPath("default.skin");
  return options;
}

QVOptions readFromMemory(const uint8_t* data, size_t size) {
  QVOptions options = defaults();
  if (size == 0) return options;
  FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "r");
  QVFuzz_require(file != nullptr, "no stream over the input");
  QVFile owner(file);
  QVIni_readFile(&options, file);
  return options;
}

void requireInRange(const QVOptions& options) {
  for (uint32_t row = 0; row < QV_OPTION_COUNT; ++row) {
    QVFuzz_require(QVOptionDef_inRange(QV_OPTION_DEFS[row], options[row]), "an option outside its range");
  }
  QVFuzz_require(options[QV_OPT_DASD] >= options[QV_OPT_DASS], "the auto-repeat delay below its speed");
  const size_t skinLength = strnlen(skinPath.data(), skinPath.size());
  QVFuzz_require(skinLength <= QV_PATH_MAX && !std::strpbrk(skinPath.data(), "\r\n"), "a skin path past one line");
}

// Options other than these in every row that has a choice, and another
// skin path, so that a load that leaves anything out shows.
QVOptions otherThan(const QVOptions& options) {
  QVOptions other = options;
  for (uint32_t row = 0; row < QV_OPTION_COUNT; ++row) {
    const QVOptionDef& def = QV_OPTION_DEFS[row];
    other[row] = static_cast<uint8_t>(def.min + (options[row] - def.min + 1) % def.count);
  }
  QVPath_setSkinPath(std::strcmp(skinPath.data(), "other.skin") == 0 ? "another.skin" : "other.skin");
  return other;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QVFuzz_quietMessages();

  // The splitter on the input as one line.
  const std::string line(reinterpret_cast<const char*>(data), size);
  std::string section, key, value;
  QVIni_splitLine(line.c_str(), &section, &key, &value);
  QVFuzz_require(key.size() <= line.size() && value.size() <= line.size() && section.size() <= line.size(),
                 "the splitter made text out of nothing");

  const QVOptions read = readFromMemory(data, size);
  requireInRange(read);
  const QVPathBuffer readSkin = skinPath;

  QVFuzz_folders().user.write(QV_INI_NAME, line);
  QVOptions loaded = defaults();
  QVIni_load(&loaded);
  QVFuzz_require(loaded == read && std::strcmp(skinPath.data(), readSkin.data()) == 0,
                 "the load from the folders reads another file");

  QVFuzz_require(QVIni_save(&read) == 1, "the settings file could not be saved");
  QVOptions reloaded = otherThan(read);
  QVIni_load(&reloaded);
  QVFuzz_require(reloaded == read, "the saved settings load other options");
  QVFuzz_require(std::strcmp(skinPath.data(), readSkin.data()) == 0, "the saved settings load another skin path");
  return 0;
}
