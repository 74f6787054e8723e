// Any bytes as a release-0.36 settings file: reading must neither crash nor
// leave an index outside its list or the sideways delay below its speed,
// and saving then loading must give back the same options.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "files/files.h"
#include "files/fuzz_support.h"
#include "files/message.h"
#include "releases/r036/ui/options/settings036.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QVMessageRoute quiet = QVMessage_setSink([](void*, const char*) {}, nullptr);
  (void)quiet;
  QVPath_setSkinPath("default.skin");
  QVOptions036 read = QV_DEFAULT_OPTIONS_036;
  if (size > 0) {
    FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "r");
    QVFuzz_require(file != nullptr, "no stream over the input");
    QVFile owner(file);
    QVIni036_readFile(&read, file);
  }
  for (uint32_t option = 0; option < QV_OPTION_COUNT_036; ++option) {
    QVFuzz_require(QVOptionDef036_inRange(*QVOptions036_def(option), read[option]), "an index outside its list");
  }
  QVFuzz_require(read[QV_OPT036_DAS_DELAY] >= read[QV_OPT036_SIDEWAYS_SPEED], "the sideways delay below its speed");
  const QVPathBuffer readSkin = skinPath;

  const std::string path = QVFuzz_folders().user.file(QV_INI_NAME_036);
  QVFuzz_require(QVIni036_save(&read, path.c_str()) == 1, "the settings file could not be saved");
  QVOptions036 loaded{};
  QVPath_setSkinPath("other.skin");
  QVIni036_load(&loaded, path.c_str());
  QVFuzz_require(loaded == read && std::strcmp(skinPath.data(), readSkin.data()) == 0,
                 "a saved file reads back otherwise");
  return 0;
}
