// Preloaded into the program by bench/program_bench.sh, it notes the
// time of every frame and of the notice's wait without changing either:
// each frame waits once in an absolute sleep on the monotonic clock (the
// retrace wait), and the start-up ends in the one long rest of the notice.
// At exit the times go to the file named by QV_FRAME_CLOCK, one per line,
// in nanoseconds of the monotonic clock: "notice T" and "frame T".
#include <dlfcn.h>
#include <time.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr size_t MAX_FRAMES = 1 << 16;
// Longer than any rest but the notice's (the menus rest 30 ms).
constexpr unsigned NOTICE_REST_MS = 500;

std::array<int64_t, MAX_FRAMES> frames;
std::atomic<size_t> frameCount{0};
int64_t noticeAt = -1;

int64_t now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

template <typename Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

__attribute__((destructor)) void report() {
  const char* path = std::getenv("QV_FRAME_CLOCK");
  if (!path) return;
  FILE* out = std::fopen(path, "w");
  if (!out) return;
  if (noticeAt >= 0) std::fprintf(out, "notice %lld\n", static_cast<long long>(noticeAt));
  const size_t count = frameCount.load() < MAX_FRAMES ? frameCount.load() : MAX_FRAMES;
  for (size_t i = 0; i < count; ++i) std::fprintf(out, "frame %lld\n", static_cast<long long>(frames[i]));
  std::fclose(out);
}

}  // namespace

extern "C" int clock_nanosleep(clockid_t clock, int flags, const timespec* until, timespec* left) {
  static const auto real = next<int (*)(clockid_t, int, const timespec*, timespec*)>("clock_nanosleep");
  if (clock == CLOCK_MONOTONIC && flags == TIMER_ABSTIME) {
    const size_t i = frameCount.fetch_add(1);
    if (i < MAX_FRAMES) frames[i] = now();
  }
  return real(clock, flags, until, left);
}

// The library's rest.
extern "C" void rest(unsigned int ms) {
  static const auto real = next<void (*)(unsigned int)>("rest");
  if (ms >= NOTICE_REST_MS && noticeAt < 0) noticeAt = now();
  real(ms);
}
