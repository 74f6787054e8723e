// Any bytes as a skin's image of each kind the game reads: the first byte
// picks the kind, the rest is the file. The checks and the library's
// loaders must take them without a crash, a hang, a leak or a read out of
// bounds.
#include <allegro.h>
#include <fcntl.h>
#include <jpgalleg.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "files/message.h"
#include "frontend/media/image.h"
#include "frontend/media/test_image_fuzz.h"

namespace {

// One file of each kind in a folder of the run's own, written over for each
// input (an IFF picture is read by name, so every kind goes by name).
struct QVFuzzImageFiles {
  std::string paths[QV_FUZZ_IMAGE_KINDS];
  int fds[QV_FUZZ_IMAGE_KINDS];
};

QVFuzzImageFiles* makeFiles() {
  std::string folder = (std::filesystem::temp_directory_path() / "qv-image-fuzz-XXXXXX").string();
  if (!mkdtemp(folder.data())) return nullptr;
  auto* files = new QVFuzzImageFiles;
  for (int i = 0; i < QV_FUZZ_IMAGE_KINDS; ++i) {
    files->paths[i] = folder + "/image." + QV_FUZZ_IMAGE_EXTENSIONS[i];
    files->fds[i] = open(files->paths[i].c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    if (files->fds[i] < 0) return nullptr;
  }
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QVFuzzImageFiles* const files = [] {
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
    jpgalleg_init();
    QVMessage_silence();
    return makeFiles();
  }();
  if (!files || size == 0) return 0;
  const int kind = data[0] % QV_FUZZ_IMAGE_KINDS;
  const int fd = files->fds[kind];
  if (ftruncate(fd, 0) != 0 || pwrite(fd, data + 1, size - 1, 0) != static_cast<ssize_t>(size - 1)) return 0;
  BITMAP* image = QVImage_load(files->paths[kind].c_str());
  if (image && (image->w <= 0 || image->h <= 0)) std::abort();
  if (image) destroy_bitmap(image);
  return 0;
}
