#include "frontend/platform.h"

#include <gtest/gtest.h>
#include <time.h>

#include <cstdint>

namespace {

int64_t nowNanos() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Each wait ends on a 1/60 s boundary, so a run of waits paces drawing at
// 60 frames a second whatever the display.
TEST(RetraceWait, EndsOnTheNextSixtiethOfASecond) {
  for (int i = 0; i < 5; ++i) {
    const int64_t before = nowNanos();
    QVVideo_waitRetrace();
    const int64_t after = nowNanos();
    const int64_t frameBefore = before * 60 / 1000000000;
    const int64_t frameAfter = after * 60 / 1000000000;
    EXPECT_EQ(frameAfter, frameBefore + 1) << "a wait skipped or missed a frame boundary";
  }
}

}  // namespace
