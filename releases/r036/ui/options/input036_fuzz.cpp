// Any bytes as a release-0.36 key file: decoding must take no byte past the
// 14 records, and the bindings saved then loaded must come back the same.
#include <cstdint>

#include "releases/r036/ui/options/input036.h"
#include "releases/r041/ui/options/test_fuzz_old_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return QVFuzz_keyFile({QVKeyFile036_decode, QV_KEY_FILE_036, QVInput036_saveBindings, QVInput036_loadBindings}, data,
                        size);
}
