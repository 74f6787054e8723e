#include "files/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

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

// Past the file-size limit a write raises SIGXFSZ, whose default ends the
// program and leaves the temporary behind. Ignored while the guard lives,
// the write fails with EFBIG instead, like any other failed write.
struct QVFileSizeSignalIgnored {
  struct sigaction previous {};
  bool saved = false;

  QVFileSizeSignalIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    saved = ::sigaction(SIGXFSZ, &ignore, &previous) == 0;
  }
  ~QVFileSizeSignalIgnored() {
    if (saved) ::sigaction(SIGXFSZ, &previous, nullptr);
  }
  QVFileSizeSignalIgnored(const QVFileSizeSignalIgnored&) = delete;
  QVFileSizeSignalIgnored& operator=(const QVFileSizeSignalIgnored&) = delete;
};

// A temporary that goes again unless it was put in place.
struct QVTemporaryFile {
  std::string path;
  bool made = false;

  explicit QVTemporaryFile(std::string pattern) : path(std::move(pattern)) {}
  ~QVTemporaryFile() {
    if (made) ::unlink(path.c_str());
  }
  QVTemporaryFile(const QVTemporaryFile&) = delete;
  QVTemporaryFile& operator=(const QVTemporaryFile&) = delete;
};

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

int QVPath_replaceUserFile(const char* name, std::string_view contents) {
  QVPathBuffer path;
  return QVPath_userFile(&path, name) && QVFile_replace(path.data(), contents);
}

int QVFile_replace(const char* path, std::string_view contents) {
  QVFileSizeSignalIgnored fileSizeSignal;
  // A name of its own made with O_EXCL, so it is never a file or a link that
  // someone else put there.
  QVTemporaryFile temporary{std::string(path) + ".XXXXXX"};
  int descriptor = ::mkostemp(temporary.path.data(), O_CLOEXEC);
  if (descriptor < 0) return 0;
  temporary.made = true;
  // mkstemp makes the file private; settings are as readable as any file.
  ::fchmod(descriptor, 0644);
  QVFile file(::fdopen(descriptor, "w"));
  if (!file) {
    ::close(descriptor);
    return 0;
  }
  bool written = std::fwrite(contents.data(), 1, contents.size(), file.get()) == contents.size();
  written = written && std::fflush(file.get()) == 0 && ::fsync(::fileno(file.get())) == 0;
  written = std::fclose(file.release()) == 0 && written;
  if (!written || std::rename(temporary.path.c_str(), path) != 0) return 0;
  temporary.made = false;  // it is the file now
  return 1;
}

namespace {

// Writes all of contents at the end, retrying short writes; false on the
// first failure.
bool QVFile_writeAll(int descriptor, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t written = ::write(descriptor, contents.data(), contents.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    contents.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

int QVFile_append(const char* path, std::string_view contents) {
  if (!path) return -1;
  QVFileSizeSignalIgnored fileSizeSignal;
  // Non-blocking, as a FIFO would otherwise hold the open until a reader
  // came; the file's kind is then checked on what was opened.
  int descriptor = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (descriptor < 0) return -1;
  struct stat status;
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor);
    return -1;
  }
  bool written = QVFile_writeAll(descriptor, contents);
  if (!written) {
    // Whatever part of the contents went in is taken out again.
    [[maybe_unused]] const int restored = ::ftruncate(descriptor, status.st_size);
  }
  written = ::close(descriptor) == 0 && written;
  return written ? 1 : 0;
}

int QVPath_appendUserFile(const char* name, std::string_view contents) {
  QVPathBuffer path;
  return name && QVPath_userFile(&path, name) ? QVFile_append(path.data(), contents) : -1;
}
