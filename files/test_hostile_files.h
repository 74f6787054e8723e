// Things that can stand where the game expects one of its files, and a
// watchdog, for the tests of every reader: a reader that blocks or never
// ends must fail its test, not stall the run.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <string>
#include <string_view>

// While it lives, a test that takes longer than `seconds` ends the test
// program with a message.
struct QVWatchdog {
  struct sigaction previous {};

  explicit QVWatchdog(unsigned seconds) {
    struct sigaction bark {};
    bark.sa_handler = QVWatchdog_bark;
    sigemptyset(&bark.sa_mask);
    ::sigaction(SIGALRM, &bark, &previous);
    ::alarm(seconds);
  }
  ~QVWatchdog() {
    ::alarm(0);
    ::sigaction(SIGALRM, &previous, nullptr);
  }
  QVWatchdog(const QVWatchdog&) = delete;
  QVWatchdog& operator=(const QVWatchdog&) = delete;

  static void QVWatchdog_bark(int) {
    constexpr std::string_view text = "watchdog: a test hung, most likely in a read\n";
    [[maybe_unused]] ssize_t ignored = ::write(STDERR_FILENO, text.data(), text.size());
    ::_exit(1);
  }
};

enum class QVHostileKind { FIFO, FOLDER, ENDLESS, OVERSIZED };

struct QVHostileCase {
  const char* what;
  QVHostileKind kind;
};

inline constexpr QVHostileCase QV_HOSTILE_CASES[] = {
    {"a FIFO with no writer", QVHostileKind::FIFO},
    {"a folder", QVHostileKind::FOLDER},
    {"a link to /dev/zero", QVHostileKind::ENDLESS},
    {"a file one byte over the bound", QVHostileKind::OVERSIZED},
};

// Puts the kind at path; an oversized file holds `contents` (what a good
// file of its kind would hold) and then zeros up to maxBytes + 1, without
// taking up the disk. 1 when made.
inline int QVHostile_make(QVHostileKind kind, const std::string& path, std::string_view contents, size_t maxBytes) {
  switch (kind) {
    case QVHostileKind::FIFO:
      return ::mkfifo(path.c_str(), 0600) == 0;
    case QVHostileKind::FOLDER:
      return ::mkdir(path.c_str(), 0700) == 0;
    case QVHostileKind::ENDLESS:
      return ::symlink("/dev/zero", path.c_str()) == 0;
    case QVHostileKind::OVERSIZED: {
      int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (descriptor < 0) return 0;
      bool made = ::write(descriptor, contents.data(), contents.size()) == static_cast<ssize_t>(contents.size()) &&
                  ::ftruncate(descriptor, static_cast<off_t>(maxBytes + 1)) == 0;
      return ::close(descriptor) == 0 && made;
    }
  }
  return 0;
}

// The message a refused file is reported with.
inline std::string QVHostile_message(QVHostileKind kind, const std::string& path, size_t maxBytes) {
  return kind == QVHostileKind::OVERSIZED ? "ignoring " + path + ": larger than " + std::to_string(maxBytes) + " bytes\n"
                                          : "ignoring " + path + ": not a regular file\n";
}
