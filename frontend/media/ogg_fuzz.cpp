// Damaged Ogg Vorbis files must not crash, hang or read out of bounds:
// open any bytes as a music stream and decode a few buffers of it, looping
// at its end from a loop start taken from the input.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "frontend/media/ogg_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const int fd = memfd_create("ogg-fuzz", 0);
  if (fd < 0) return 0;
  if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  QVOggStream* s = QVOggStream_open(path.c_str());
  if (!s) return 0;
  uint32_t loopStart = 0;
  for (size_t i = 0; i < 4 && i < size; ++i) loopStart = loopStart << 8 | data[size - 1 - i];
  QVOggStream_setLoopStart(s, loopStart % (s->totalSamples + 1));
  std::vector<char> buffer(static_cast<size_t>(s->channels) * 4096 * 2);
  for (int pass = 0; pass < 4; ++pass) QVOggStream_decode(s, buffer.data(), static_cast<long>(buffer.size()));
  QVOggStream_close(s);
  return 0;
}
