// Every message the game gives goes through here, on one of two routes.
//
// QVMessage_show is for the game's boxes (usage, fatal errors, a skin's
// missing images, a settings value out of range): the sink shows them,
// standard error until the program installs the library's box, a list in
// tests.
//
// QVMessage_report is for a reason of the game's own (a refused replay, a
// recording that did not start, a save that failed, a file ignored): it
// goes to standard error only, never to a box, so it cannot stop a game in
// play or cover a screen. Tests collect it as well.
//
// Nothing here opens a window or waits for the player, so no test can hang
// on a message box.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using QVMessageSink = void (*)(void* context, const char* text);

void QVMessage_show(const char* text);
void QVMessage_showf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void QVMessage_report(const char* text);
void QVMessage_reportf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A box has the keyboard while it is up: a key let go then is let go in the
// box, and the library still holds it down. A sink that shows a box calls
// this once the box is closed, and the keyboard's reader (runner/input.h)
// then reads every key held across it as released until it is let go.
void QVMessage_noteBoxClosed();
// How many boxes have been closed so far.
uint32_t QVMessage_boxesClosed();

// Installs the sink of the boxes and returns the previous one with its
// context; a null sink restores standard error. Reports keep going to
// standard error.
struct QVMessageRoute {
  QVMessageSink sink;
  void* context;
};
QVMessageRoute QVMessage_setSink(QVMessageSink sink, void* context);
// Drops every message on both routes from now on: for fuzz targets, whose
// inputs are refused by the million and read by nobody.
void QVMessage_silence();

// Collects every message shown or reported while it lives, in order, for
// tests and tools, and puts the previous routes back when it goes.
struct QVMessageCapture {
  std::vector<std::string> messages;
  QVMessageRoute previous;
  QVMessageRoute previousReports;

  QVMessageCapture();
  ~QVMessageCapture();
  QVMessageCapture(const QVMessageCapture&) = delete;
  QVMessageCapture& operator=(const QVMessageCapture&) = delete;
};
