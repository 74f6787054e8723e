// Any bytes as a release-0.41 settings file: reading must neither crash nor
// leave an option outside its range or the sideways delay below its speed,
// and saving then loading must give back the same options.
#include <cstdint>

#include "releases/r041/ui/options/settings041.h"
#include "releases/r041/ui/options/test_fuzz_old_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QVSettingsFileForm<QVOptions041> form = {
      .name = QV_INI_NAME_041,
      .defaults = QV_DEFAULT_OPTIONS_041,
      .readFile = QVIni041_readFile,
      .load = QVIni041_load,
      .save = QVIni041_save,
      .holds = [](uint32_t option, int32_t value) { return QVOptionDef041_inRange(*QVOptions041_def(option), value); },
      .dasDelay = QV_OPT041_DAS_DELAY,
      .sidewaysSpeed = QV_OPT041_SIDEWAYS_SPEED,
  };
  return QVFuzz_settingsFile(form, data, size);
}
