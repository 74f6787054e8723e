// Any bytes as a release-0.36 key file: decoding must take no byte past the
// 14 records, and the bindings saved then loaded must come back the same.
#include <cstdint>
#include <string>

#include "files/fuzz_support.h"
#include "files/message.h"
#include "releases/r036/ui/options/input036.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QVMessageRoute quiet = QVMessage_setSink([](void*, const char*) {}, nullptr);
  (void)quiet;
  QVInput input;
  QVInput_setup(&input, nullptr);
  QVKeyFile036_decode(&input.bindings, std::span<const uint8_t>(data, size));
  const std::string path = QVFuzz_folders().user.file(QV_KEY_FILE_036);
  QVFuzz_require(QVInput036_saveBindings(&input, path.c_str()) == 1, "the key file could not be saved");
  QVInput loaded;
  QVInput_setup(&loaded, nullptr);
  QVInput036_loadBindings(&loaded, path.c_str());
  QVFuzz_require(loaded.bindings == input.bindings, "saved bindings read back otherwise");
  return 0;
}
