/*
 * Sends each text down one of two routes, a function paired with its context: `route` for boxes
 * and `reportRoute` for reports. The formatting calls build the whole string first and then take
 * the same way as the plain ones. The routes are plain globals, and a capture saves both and puts
 * them back, so nested captures must end in reverse order.
 */
#include "files/message.h"

#include <cstdarg>
#include <cstdio>

#include "files/text.h"

namespace {

void QVMessage_toStandardError(void*, const char* text) {
  std::fputs(text, stderr);
  std::fflush(stderr);
}

QVMessageRoute route = {QVMessage_toStandardError, nullptr};
// Only a capture changes it.
QVMessageRoute reportRoute = {QVMessage_toStandardError, nullptr};
// Boxes are shown and keys read on the main thread only.
uint32_t boxesClosed = 0;

void QVMessage_collect(void* context, const char* text) {
  static_cast<QVMessageCapture*>(context)->messages.emplace_back(text);
}

}  // namespace

// A null text becomes an empty one here, so no sink has to check for it.
void QVMessage_show(const char* text) { route.sink(route.context, text ? text : ""); }

void QVMessage_showf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text;
  QVText_vappendf(&text, format, args);
  va_end(args);
  QVMessage_show(text.c_str());
}

void QVMessage_report(const char* text) { reportRoute.sink(reportRoute.context, text ? text : ""); }

void QVMessage_reportf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text;
  QVText_vappendf(&text, format, args);
  va_end(args);
  QVMessage_report(text.c_str());
}

void QVMessage_noteBoxClosed() { ++boxesClosed; }

uint32_t QVMessage_boxesClosed() { return boxesClosed; }

QVMessageRoute QVMessage_setSink(QVMessageSink sink, void* context) {
  QVMessageRoute previous = route;
  route = sink ? QVMessageRoute{sink, context} : QVMessageRoute{QVMessage_toStandardError, nullptr};
  return previous;
}

// A capture created later still collects, and its end brings the silence back.
void QVMessage_silence() {
  QVMessage_setSink([](void*, const char*) {}, nullptr);
  reportRoute = {[](void*, const char*) {}, nullptr};
}

QVMessageCapture::QVMessageCapture()
    : previous(QVMessage_setSink(QVMessage_collect, this)), previousReports(reportRoute) {
  reportRoute = {QVMessage_collect, this};
}

QVMessageCapture::~QVMessageCapture() {
  QVMessage_setSink(previous.sink, previous.context);
  reportRoute = previousReports;
}
