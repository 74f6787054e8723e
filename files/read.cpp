#include "files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "files/message.h"

namespace {

// Only a regular file of a size its reader expects may be read: a FIFO or a
// device could block the game or feed it without end, and a huge file is
// no file the game wrote. 1 when the open file is such a file.
int QVFile_isReadable(int descriptor, const char* path, size_t maxBytes) {
  struct stat status;
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    QVMessage_reportf("ignoring %s: not a regular file\n", path);
    return 0;
  }
  if (static_cast<uint64_t>(status.st_size) > maxBytes) {
    QVMessage_reportf("ignoring %s: larger than %zu bytes\n", path, maxBytes);
    return 0;
  }
  return 1;
}

}  // namespace

QVFile QVFile_openForReading(const char* path, size_t maxBytes) {
  if (!path) return nullptr;
  // Opening a FIFO blocks until a writer comes unless the open is
  // non-blocking; the checks then look at what was opened, not at the name,
  // so nothing can be put in its place between the check and the read.
  int descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    // No file by that name (a folder on the way that is a file names none
    // either) is the usual case of a default; anything else is a file the
    // player has and the game cannot read.
    if (errno != ENOENT && errno != ENOTDIR) {
      QVMessage_reportf("ignoring %s: cannot be read: %s\n", path, std::strerror(errno));
    }
    return nullptr;
  }
  int flags = ::fcntl(descriptor, F_GETFL);
  if (!QVFile_isReadable(descriptor, path, maxBytes) || flags < 0 ||
      ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(descriptor);
    return nullptr;
  }
  FILE* file = ::fdopen(descriptor, "rb");
  if (!file) ::close(descriptor);
  return QVFile(file);
}

QVFile QVPath_openForReading(const char* name, size_t maxBytes) {
  QVPathBuffer path;
  if (!name || !QVPath_find(&path, name)) return nullptr;
  return QVFile_openForReading(path.data(), maxBytes);
}

int QVFile_readWhole(const char* path, size_t maxBytes, std::string* contents) {
  contents->clear();
  QVFile file = QVFile_openForReading(path, maxBytes);
  if (!file) return 0;
  // Room for what the open saw; a file that grows meanwhile is cut at the bound.
  struct stat status;
  if (::fstat(::fileno(file.get()), &status) == 0) contents->reserve(static_cast<size_t>(status.st_size));
  std::array<char, 65536> chunk;
  while (contents->size() < maxBytes) {
    const size_t n = std::fread(chunk.data(), 1, std::min(chunk.size(), maxBytes - contents->size()), file.get());
    if (n == 0) break;
    contents->append(chunk.data(), n);
  }
  if (std::ferror(file.get())) {
    contents->clear();
    QVMessage_reportf("ignoring %s: could not be read\n", path);
    return 0;
  }
  return 1;
}
