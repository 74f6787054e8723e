// Any bytes as a release-0.41 key file: decoding must take no byte past the
// records, and the bindings saved then loaded must come back the same.
#include <cstdint>

#include "releases/r041/ui/options/input041.h"
#include "releases/r041/ui/options/test_fuzz_old_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return QVFuzz_keyFile({QVKeyFile041_decode, QV_KEY_FILE_041, QVInput041_saveBindings, QVInput041_loadBindings}, data,
                        size);
}
