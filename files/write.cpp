// Writing the game's files: whole or not at all, never blocking, and a
// failure said once with the path and the system's reason.
#include "files/write.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "files/files.h"
#include "files/message.h"

namespace {

// The six characters mkstemp puts in place of "XXXXXX".
constexpr std::string_view QV_TEMPORARY_SUFFIX = ".XXXXXX";

bool QVTemporary_isRandomCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// name is base, a dot and six characters of mkstemp's.
bool QVTemporary_isNameOf(std::string_view name, std::string_view base) {
  if (name.size() != base.size() + QV_TEMPORARY_SUFFIX.size() || !name.starts_with(base) || name[base.size()] != '.') {
    return false;
  }
  for (const char c : name.substr(base.size() + 1)) {
    if (!QVTemporary_isRandomCharacter(c)) return false;
  }
  return true;
}

struct QVFolderCloser {
  void operator()(DIR* folder) const { ::closedir(folder); }
};

struct QVDescriptor {
  int value;
  ~QVDescriptor() {
    if (value >= 0) ::close(value);
  }
};

// Removes the named temporary when it is one nobody can still be writing:
// looked at without following a link, and opened (never blocking) only once
// it is a regular file, and unlinked only while the name still is that file.
void QVTemporary_removeIfStale(int folder, const char* name, time_t now) {
  struct stat named {};
  if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode)) return;
  if (named.st_mtime >= now - QV_TEMPORARY_STALE_SECONDS) return;
  QVDescriptor file{::openat(folder, name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC)};
  struct stat opened {};
  if (file.value < 0 || ::fstat(file.value, &opened) != 0 || opened.st_ino != named.st_ino ||
      opened.st_dev != named.st_dev) {
    return;
  }
  // A writer holds its lock for as long as it writes; where the folder
  // takes no locks, the age alone decides.
  if (::flock(file.value, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return;
  ::unlinkat(folder, name, 0);
}

// Writes all of contents, retrying short writes; false with errno on the
// first failure.
bool QVFile_writeAll(int descriptor, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t written = ::write(descriptor, contents.data(), contents.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = EIO;
      return false;
    }
    contents.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// The contents in a new temporary beside path, on the disk: 1, or 0 with
// the reason (the temporary then goes with its owner).
int QVFile_writeTemporary(QVTemporaryFile* temporary, const char* path, std::string_view contents,
                          std::string* reason) {
  const int descriptor = QVTemporaryFile_make(temporary, path, reason);
  if (descriptor < 0) return 0;
  bool written = QVFile_writeAll(descriptor, contents) && ::fsync(descriptor) == 0;
  if (!written) *reason = std::strerror(errno);
  if (::close(descriptor) != 0 && written) {
    written = false;
    *reason = std::strerror(errno);
  }
  return written ? 1 : 0;
}

void QVFile_reportUnsaved(const char* path, const std::string& reason) {
  QVMessage_reportf("Could not save %s: %s\n", path, reason.c_str());
}

}  // namespace

QVFileSizeSignalIgnored::QVFileSizeSignalIgnored() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  saved = ::sigaction(SIGXFSZ, &ignore, &previous) == 0;
}

QVFileSizeSignalIgnored::~QVFileSizeSignalIgnored() {
  if (saved) ::sigaction(SIGXFSZ, &previous, nullptr);
}

QVTemporaryFile::~QVTemporaryFile() {
  if (!path.empty()) ::unlink(path.c_str());
}

void QVTemporary_removeStale(const char* target) {
  const std::string_view text(target);
  const size_t slash = text.rfind('/');
  // "/name" lies in "/" itself.
  const std::string folder =
      slash == std::string_view::npos ? "." : std::string(text.substr(0, std::max<size_t>(slash, 1)));
  const std::string_view base = slash == std::string_view::npos ? text : text.substr(slash + 1);
  if (base.empty()) return;
  std::unique_ptr<DIR, QVFolderCloser> entries(::opendir(folder.c_str()));
  if (!entries) return;
  const time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(entries.get())) {
    if (QVTemporary_isNameOf(entry->d_name, base)) {
      QVTemporary_removeIfStale(::dirfd(entries.get()), entry->d_name, now);
    }
  }
}

int QVTemporaryFile_make(QVTemporaryFile* temporary, const char* target, std::string* reason) {
  struct stat status {};
  if (::stat(target, &status) == 0 && !S_ISREG(status.st_mode)) {
    *reason = "not a regular file";
    return -1;
  }
  QVTemporary_removeStale(target);
  std::string pattern = std::string(target).append(QV_TEMPORARY_SUFFIX);
  const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (descriptor < 0) {
    *reason = std::strerror(errno);
    return -1;
  }
  temporary->path = std::move(pattern);
  // mkstemp makes the file private; the game's files are as readable as any.
  ::fchmod(descriptor, 0644);
  // Tells a save of another copy that this one is still being written; a
  // fresh file with no lock is kept for its age anyway.
  ::flock(descriptor, LOCK_EX | LOCK_NB);
  return descriptor;
}

int QVTemporaryFile_putInPlace(QVTemporaryFile* temporary, const char* target, std::string* reason) {
  if (std::rename(temporary->path.c_str(), target) != 0) {
    *reason = std::strerror(errno);
    return 0;
  }
  temporary->path.clear();  // it is the file now
  return 1;
}

int QVFile_replace(const char* path, std::string_view contents) {
  if (!path) return 0;
  QVFileSizeSignalIgnored fileSizeSignal;
  QVTemporaryFile temporary;
  std::string reason;
  if (QVFile_writeTemporary(&temporary, path, contents, &reason) &&
      QVTemporaryFile_putInPlace(&temporary, path, &reason)) {
    return 1;
  }
  QVFile_reportUnsaved(path, reason);
  return 0;
}

int QVFile_canReplace(const char* path, std::string_view contents) {
  if (!path) return 0;
  QVFileSizeSignalIgnored fileSizeSignal;
  QVTemporaryFile temporary;
  std::string reason;
  return QVFile_writeTemporary(&temporary, path, contents, &reason);
}

int QVPath_replaceUserFile(const char* name, std::string_view contents) {
  QVPathBuffer path;
  if (QVPath_userFile(&path, name)) return QVFile_replace(path.data(), contents);
  QVFile_reportUnsaved(name, "its path in the user folder is too long");
  return 0;
}

int QVFile_append(const char* path, std::string_view contents) {
  if (!path) return -1;
  QVFileSizeSignalIgnored fileSizeSignal;
  // Non-blocking, as a FIFO would otherwise hold the open until a reader
  // came; the file's kind is then checked on what was opened.
  QVDescriptor file{::open(path, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644)};
  if (file.value < 0) {
    // A FIFO with no reader fails the open (ENXIO), a folder too (EISDIR):
    // said as what they are.
    const std::string reason = std::strerror(errno);
    struct stat status {};
    QVFile_reportUnsaved(path, ::stat(path, &status) == 0 && !S_ISREG(status.st_mode) ? "not a regular file" : reason);
    return -1;
  }
  struct stat status {};
  if (::fstat(file.value, &status) != 0 || !S_ISREG(status.st_mode)) {
    QVFile_reportUnsaved(path, "not a regular file");
    return -1;
  }
  std::string reason;
  bool written = QVFile_writeAll(file.value, contents);
  if (!written) {
    reason = std::strerror(errno);
    // Whatever part of the contents went in is taken out again.
    [[maybe_unused]] const int restored = ::ftruncate(file.value, status.st_size);
  }
  const int descriptor = file.value;
  file.value = -1;
  if (::close(descriptor) != 0 && written) {
    written = false;
    reason = std::strerror(errno);
  }
  if (written) return 1;
  QVFile_reportUnsaved(path, reason);
  return 0;
}

int QVPath_appendUserFile(const char* name, std::string_view contents) {
  if (!name) return -1;
  QVPathBuffer path;
  if (QVPath_userFile(&path, name)) return QVFile_append(path.data(), contents);
  QVFile_reportUnsaved(name, "its path in the user folder is too long");
  return -1;
}
