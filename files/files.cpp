#include "files/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr QVPathBuffer QVPath_fromText(std::string_view text) {
  QVPathBuffer buffer{};
  for (size_t i = 0; i < text.size() && i < QV_FOLDER_MAX; ++i) buffer[i] = text[i];
  return buffer;
}

// Copies text that the caller has checked fits.
void QVPath_store(QVPathBuffer* destination, std::string_view text) { *destination = QVPath_fromText(text); }

bool QVPath_isAbsolute(const char* name) {
  // '/' is the root here; '\' and a drive letter come from skins made on Windows.
  return name[0] == '/' || name[0] == '\\' || (name[0] != '\0' && name[1] == ':');
}

// The user's data folder by the XDG Base Directory rules: $XDG_DATA_HOME when
// it is an absolute path, else $HOME/.local/share. Empty when neither is set.
std::string QVPath_dataHome() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/share";
  return {};
}

bool QVPath_isFolder(const std::string& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Makes every missing folder along an absolute path, private to the user as
// the XDG rules ask for the data folder itself.
void QVPath_makeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    ::mkdir(path.substr(0, slash).c_str(), 0700);
  }
  ::mkdir(path.c_str(), 0700);
}

}  // namespace

QVPathBuffer programFolder = QVPath_fromText(".");
QVPathBuffer skinFolder = QVPath_fromText(".");
QVPathBuffer userFolder = QVPath_fromText(".");
QVPathBuffer skinPath = QVPath_fromText("default.skin");

void QVPath_makeFolder(const char* path) { ::mkdir(path, 0777); }

int QVPath_exists(const char* path) {
  struct stat status;
  return ::stat(path, &status) == 0 ? 1 : 0;
}

void QVPath_getFolder(QVPathBuffer* destination, const char* path) {
  std::string_view text(path);
  size_t separator = text.find_last_of("/\\:");
  if (separator == std::string_view::npos || separator > QV_FOLDER_MAX) {
    QVPath_store(destination, ".");
  } else {
    QVPath_store(destination, text.substr(0, separator));
  }
}

void QVPath_setSkinFolder(const char* skinFilePath) { QVPath_getFolder(&skinFolder, skinFilePath); }

int QVPath_setSkinPath(const char* path) {
  std::string_view text(path);
  if (text.size() > QV_PATH_MAX || text.find_first_of("\r\n") != std::string_view::npos) return 0;
  QVPath_store(&skinPath, text);
  return 1;
}

int QVPath_join(QVPathBuffer* destination, const char* folder, const char* name) {
  std::string joined = QVPath_isAbsolute(name) ? std::string(name) : std::string(folder) + '/' + name;
  if (joined.size() > QV_PATH_MAX) {
    QVPath_store(destination, "");
    return 0;
  }
  QVPath_store(destination, joined);
  return 1;
}

void QVPath_init(const char* programPath) {
  QVPath_getFolder(&programFolder, programPath);
  QVPath_store(&skinFolder, ".");
  QVPath_store(&userFolder, ".");

  QVPathBuffer marker;
  if (!QVPath_join(&marker, programFolder.data(), "installed.ini") || !QVPath_exists(marker.data())) return;

  std::string dataHome = QVPath_dataHome();
  if (dataHome.empty()) return;
  QVPath_makeFolders(dataHome);
  std::string folder = dataHome + "/Velmora";
  QVPath_makeFolder(folder.c_str());
  folder += "/quarven";
  QVPath_makeFolder(folder.c_str());
  // A folder that could not be made would lose every file written to it:
  // the current folder serves instead.
  if (folder.size() > QV_FOLDER_MAX || !QVPath_isFolder(folder)) return;
  QVPath_store(&userFolder, folder);
}

void QVPath_initForProgram() {
  std::array<char, 4096> path{};
  ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
  // Without it the program's folder is the current folder.
  QVPath_init(length > 0 ? path.data() : "");
}

int QVPath_find(QVPathBuffer* destination, const char* name) {
  for (const QVPathBuffer* folder : {&userFolder, &skinFolder, &programFolder}) {
    if (QVPath_join(destination, folder->data(), name) && QVPath_exists(destination->data())) return 1;
  }
  QVPath_store(destination, "");
  return 0;
}

int QVPath_userFile(QVPathBuffer* destination, const char* name) {
  return QVPath_join(destination, userFolder.data(), name);
}

FILE* QVPath_open(const char* name, const char* mode) {
  if (!name || !mode) return nullptr;
  if (mode[0] == 'r') return QVPath_openForReading(name, SIZE_MAX).release();
  QVPathBuffer path;
  return QVPath_userFile(&path, name) ? std::fopen(path.data(), mode) : nullptr;
}
