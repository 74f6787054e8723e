#include "frontend/platform.h"

#include <allegro.h>
// After allegro.h, as it asks; it brings Xlib and the driver's lock.
#include <xalleg.h>
#include <time.h>

#include <cerrno>

#include <cstdint>

#include "files/message.h"

namespace {

constexpr int64_t NANOSECONDS = 1000000000;
constexpr int64_t FRAMES_PER_SECOND = 60;

}  // namespace

void QVPlatform_showMessageBox(void*, const char* text) {
  allegro_message("%s", text);
  QVMessage_noteBoxClosed();
}

int QVPlatform_installSound() { return install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr) == 0; }

void QVVideo_flushFrame() {
  if (!_xwin.display) return;
  // The driver's thread uses the connection too.
  XLOCK();
  XFlush(_xwin.display);
  XUNLOCK();
}

void QVVideo_waitRetrace() {
  QVVideo_flushFrame();
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // The frame boundaries are k / 60 s; integer arithmetic keeps them exact.
  const int64_t frame = static_cast<int64_t>(now.tv_sec) * FRAMES_PER_SECOND +
                        static_cast<int64_t>(now.tv_nsec) * FRAMES_PER_SECOND / NANOSECONDS + 1;
  const timespec until{static_cast<time_t>(frame / FRAMES_PER_SECOND),
                       static_cast<long>(frame % FRAMES_PER_SECOND * NANOSECONDS / FRAMES_PER_SECOND)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}
