/*
 * Decodes one packed stream into the caller's string and reports how it ended and how much input
 * it used. QVLzss_unpack keeps its state in a local QVLzssState, so nothing carries over between
 * calls. Input comes in through nextByte; literal and copied bytes alike leave through put, which
 * also feeds the window that later copies read.
 */
#include "frontend/media/datafile_lzss.h"

namespace {

constexpr uint32_t WINDOW = 4096;
constexpr uint32_t LONGEST = 18;
constexpr uint32_t START = WINDOW - LONGEST;  // where the library writes first
constexpr uint32_t SHORTEST = 3;

struct QVLzssState {
  std::string_view input;
  size_t at = 0;
  std::array<uint8_t, WINDOW> window{};
  uint32_t r = START;
  size_t written = 0;  // bytes out so far
};

bool nextByte(QVLzssState* s, uint32_t* byte) {
  if (s->at >= s->input.size()) return false;
  *byte = static_cast<unsigned char>(s->input[s->at++]);
  return true;
}

void put(QVLzssState* s, uint8_t byte, std::string* out) {
  s->window[s->r] = byte;
  s->r = (s->r + 1) % WINDOW;
  ++s->written;
  out->push_back(static_cast<char>(byte));
}

// The window's last 18 bytes are set by the first 18 written.
bool isSet(const QVLzssState& s, uint32_t position) { return position < START || position - START < s.written; }

}  // namespace

QVLzssResult QVLzss_unpack(std::string_view input, size_t want, std::string* out) {
  QVLzssState s;
  s.input = input;
  uint32_t flags = 0;
  while (s.written < want) {
    flags >>= 1;
    // Starting from 0 forces a load on the first pass. A loaded value has 0xFF in its high byte;
    // eight shifts later bit 8 is clear and the next flag byte is due.
    if ((flags & 0x100) == 0) {
      uint32_t byte = 0;
      if (!nextByte(&s, &byte)) return {QVLzssEnd::INPUT, s.at};
      flags = byte | 0xFF00;  // the high byte counts the eight items
    }
    uint32_t first = 0;
    if (!nextByte(&s, &first)) return {QVLzssEnd::INPUT, s.at};
    if (flags & 1) {
      put(&s, static_cast<uint8_t>(first), out);
      continue;
    }
    uint32_t second = 0;
    if (!nextByte(&s, &second)) return {QVLzssEnd::INPUT, s.at};
    const uint32_t position = first | (second & 0xF0) << 4;
    const uint32_t length = (second & 0x0F) + SHORTEST;
    for (uint32_t k = 0; k < length && s.written < want; ++k) {
      const uint32_t from = (position + k) % WINDOW;
      if (!isSet(s, from)) return {QVLzssEnd::UNSET, s.at};
      // Copying byte by byte lets a run read what it has just written: from r - 1 it repeats one
      // byte.
      put(&s, s.window[from], out);
    }
  }
  return {QVLzssEnd::COMPLETE, s.at};
}
