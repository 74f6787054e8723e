#include "frontend/media/datafile.h"

#include <allegro.h>
#include <jpgalleg.h>
#include <sys/mman.h>
#include <unistd.h>

#include <climits>

#include "files/files.h"
#include "files/message.h"
#include "frontend/media/datafile_check.h"
#include "frontend/media/image_check.h"

namespace {

// Allegro frees a datafile twice when one of its objects fails to load, so
// a JPEG object is decoded once on its own before the datafile is: checked
// as a skin's JPEG is, then decoded from the padded buffer JPGalleg's bit
// reader needs.
bool jpegDecodes(std::string_view jpeg) {
  const std::string copy(jpeg);
  if (!QVImageCheck_jpeg(copy).empty()) return false;
  std::string padded = QVJpeg_padded(copy);
  if (padded.size() > static_cast<size_t>(INT_MAX)) return false;
  BITMAP* bitmap = load_memory_jpg(padded.data(), static_cast<int>(copy.size() + QV_JPEG_TAIL), nullptr);
  if (!bitmap) return false;
  destroy_bitmap(bitmap);
  return true;
}

// An open file descriptor, closed when it goes.
struct QVDescriptor {
  int fd = -1;
  QVDescriptor(const QVDescriptor&) = delete;
  QVDescriptor& operator=(const QVDescriptor&) = delete;
  explicit QVDescriptor(int opened) : fd(opened) {}
  ~QVDescriptor() {
    if (fd >= 0) close(fd);
  }
};

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// The library opens the memory file by its name under /proc; false when
// there is no such file to be had (then nothing was loaded).
bool loadFromMemory(std::string_view bytes, DATAFILE** data) {
  const QVDescriptor file(memfd_create("qv-datafile", MFD_CLOEXEC));
  if (file.fd < 0 || !writeAll(file.fd, bytes)) return false;
  const std::string name = "/proc/self/fd/" + std::to_string(file.fd);
  if (access(name.c_str(), R_OK) != 0) return false;
  *data = load_datafile(name.c_str());
  return true;
}

// The file's path, when it has one, is loaded by name should no memory
// file be had: the file just checked.
DATAFILE* checkAndLoad(std::string_view bytes, const char* path, std::string* reason) {
  if (!QVDatafile_check(bytes, reason, jpegDecodes)) return nullptr;
  DATAFILE* data = nullptr;
  if (!loadFromMemory(bytes, &data) && path) data = load_datafile(path);
  if (!data) *reason = "the library could not load it";
  return data;
}

}  // namespace

DATAFILE* QVDatafile_loadBytes(std::string_view bytes, std::string* reason) {
  return checkAndLoad(bytes, nullptr, reason);
}

DATAFILE* QVDatafile_load(const char* path) {
  std::string bytes;
  if (!QVFile_readWhole(path, QV_DATAFILE_SIZE_MAX, &bytes)) return nullptr;
  std::string reason;
  DATAFILE* data = checkAndLoad(bytes, path, &reason);
  if (!data) QVMessage_reportf("Datafile %s refused: %s\n", path, reason.c_str());
  return data;
}
