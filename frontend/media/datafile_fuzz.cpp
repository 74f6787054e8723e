// Any bytes as a datafile: the check must take them without a crash, a hang
// or a read out of bounds, and the library's loader, as the game loads
// through the check, must read whatever the check takes.
#include <allegro.h>
#include <jpgalleg.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "frontend/media/datafile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
    jpgalleg_init();
    set_color_conversion(COLORCONV_NONE);  // as the main datafile is loaded
    return true;
  }();
  if (!ready) return 0;
  std::string reason;
  DATAFILE* loaded = QVDatafile_loadBytes({reinterpret_cast<const char*>(data), size}, &reason);
  if (loaded) {
    unload_datafile(loaded);
  } else if (reason.empty()) {
    std::abort();  // refused without saying why
  }
  return 0;
}
