// Any bytes as a skin file: the reader must take them without a crash, a
// hang or a read out of bounds, and leave every value in its range.
#include <allegro.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frontend/media/skin.h"
#include "runner/view.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
    return true;
  }();
  static const int fd = memfd_create("skin-fuzz", 0);
  if (!ready || fd < 0) return 0;
  if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  QVSkin skin{};
  QVDisplay display{};
  display.skin = &skin;
  QVPlayerView view{};
  view.display = &display;
  QVSkin_readFile(&view, path.c_str());
  for (const QVSkinName* name : {&blocksSrsFile, &blocksSegaFile, &connSrsFile, &connSegaFile, &bgmFile,
                                 &bgmRhythmFile, &backgroundFile}) {
    if (std::memchr(name->data(), '\0', name->size()) == nullptr) std::abort();
  }
  return 0;
}
