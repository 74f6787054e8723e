// Any bytes as a tracker module: the first byte picks the kind (IT, XM,
// S3M, MOD), the rest is the file. The load path (our check, then the
// library's quick reader) must take it without a crash, a hang, a read out
// of bounds or an allocation far beyond its size, and what loads must
// render a few buffers the same way.
#include <aldumb.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/message.h"
#include "frontend/media/module_check.h"
#include "frontend/media/music.h"

namespace {

constexpr int RATE = 48000;
constexpr int BUFFER_FRAMES = 4096;
constexpr int BUFFERS = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    QVMessage_silence();
    dumb_register_stdfiles();
    return true;
  }();
  if (!ready || size == 0) return 0;
  const auto kind = static_cast<QVModuleKind>(data[0] % 4);
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  DUH* duh = QVMusic_readModule(kind, bytes, "module");
  if (!duh) return 0;
  DUH_SIGRENDERER* renderer = duh_start_sigrenderer(duh, 0, 2, 0);
  if (renderer) {
    static std::array<int16_t, BUFFER_FRAMES * 2> buffer;
    for (int i = 0; i < BUFFERS; ++i) {
      duh_render(renderer, 16, 0, 1.0f, 65536.0f / RATE, BUFFER_FRAMES, buffer.data());
    }
    duh_end_sigrenderer(renderer);
  }
  unload_duh(duh);
  return 0;
}
