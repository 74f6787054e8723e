// The key file through the game's folders.
#include "files/files.h"
#include "runner/input.h"

void QVInput_loadBindings(QVInput* input, const char* name) {
  QVFile file = QVPath_openForReading(name, QV_KEY_FILE_SIZE_MAX);
  QVKeyFile_read(&input->bindings, file.get());
}

void QVInput_saveBindings(const QVInput* input, const char* name) {
  QVPathBuffer path{};
  if (QVPath_userFile(&path, name)) {
    QVKeyFile_save(&input->bindings, path.data());
  }
}
