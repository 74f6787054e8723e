// The key file through the game's folders.
#include <array>
#include <cstdint>
#include <string_view>

#include "files/files.h"
#include "runner/input.h"

void QVInput_loadBindings(QVInput* input, const char* name) {
  QVFile file = QVPath_openForReading(name, QV_KEY_FILE_SIZE_MAX);
  QVKeyFile_read(&input->bindings, file.get());
}

void QVInput_saveBindings(const QVInput* input, const char* name) {
  // A path too long for the user folder is a failed save like any other.
  const std::array<uint8_t, QV_KEY_FILE_SIZE> bytes = QVKeyFile_encode(&input->bindings);
  QVPath_replaceUserFile(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
