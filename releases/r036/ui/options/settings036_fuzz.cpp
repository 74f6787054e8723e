// Any bytes as a release-0.36 settings file: reading must neither crash nor
// leave an index outside its list or the sideways delay below its speed,
// and saving then loading must give back the same options.
#include <cstdint>

#include "releases/r036/ui/options/settings036.h"
#include "releases/r041/ui/options/test_fuzz_old_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QVSettingsFileForm<QVOptions036> form = {
      .name = QV_INI_NAME_036,
      .defaults = QV_DEFAULT_OPTIONS_036,
      .readFile = QVIni036_readFile,
      .load = QVIni036_load,
      .save = QVIni036_save,
      .holds = [](uint32_t option, int32_t index) { return QVOptionDef036_inRange(*QVOptions036_def(option), index); },
      .dasDelay = QV_OPT036_DAS_DELAY,
      .sidewaysSpeed = QV_OPT036_SIDEWAYS_SPEED,
  };
  return QVFuzz_settingsFile(form, data, size);
}
