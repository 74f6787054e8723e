#include "frontend/media/datafile.h"

#include <allegro.h>
#include <jpgalleg.h>
#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "files/files.h"
#include "files/message.h"
#include "frontend/media/datafile_check.h"
#include "frontend/media/image.h"
#include "frontend/media/image_check.h"

namespace {

// Allegro frees a datafile twice when one of its objects fails to load, so
// a JPEG object is checked as a skin's JPEG is and decoded once on its own
// before the datafile is.
bool jpegDecodes(std::string_view jpeg) {
  const std::string copy(jpeg);
  if (!QVImageCheck_jpeg(copy).empty()) return false;
  BITMAP* bitmap = QVImage_decodeJpeg(copy);
  if (!bitmap) return false;
  destroy_bitmap(bitmap);
  return true;
}

// JPGalleg's own object loader hands its bit reader the object's bytes
// with nothing after them, and the reader fetches past the end; this one
// decodes them as a skin's JPEG is, from the padded copy.
void* loadJpegObject(PACKFILE* f, long size) {
  if (size <= 0 || size > INT_MAX) return nullptr;
  std::string bytes(static_cast<size_t>(size), '\0');
  if (pack_fread(bytes.data(), size, f) != size) return nullptr;
  return QVImage_decodeJpeg(bytes);
}

void destroyJpegObject(void* data) { destroy_bitmap(static_cast<BITMAP*>(data)); }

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
  // Set each time: initialising JPGalleg puts its own loader back.
  register_datafile_object(DAT_JPEG, loadJpegObject, destroyJpegObject);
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
