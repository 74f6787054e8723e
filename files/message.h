// Every message the game shows the player goes through here. The sink is
// what shows it: standard error until the program installs its own, a list
// in tests. Nothing here opens a window or waits for the player, so no test
// can hang on a message box.
#pragma once

#include <string>
#include <vector>

using QVMessageSink = void (*)(void* context, const char* text);

void QVMessage_show(const char* text);
void QVMessage_showf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Installs a sink and returns the previous one with its context; a null
// sink restores standard error.
struct QVMessageRoute {
  QVMessageSink sink;
  void* context;
};
QVMessageRoute QVMessage_setSink(QVMessageSink sink, void* context);

// Collects every message shown while it lives, for tests and tools, and
// puts the previous sink back when it goes.
struct QVMessageCapture {
  std::vector<std::string> messages;
  QVMessageRoute previous;

  QVMessageCapture();
  ~QVMessageCapture();
  QVMessageCapture(const QVMessageCapture&) = delete;
  QVMessageCapture& operator=(const QVMessageCapture&) = delete;
};
