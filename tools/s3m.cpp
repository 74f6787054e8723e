/*
 * Turns a parsed tune into the bytes of an S3M module, built in one growing buffer. The fixed
 * header, orders and pointer tables come first, then reserved instrument headers, packed patterns
 * and samples. Pointers are reserved as blanks and filled in once their targets are appended.
 * Targets start on a 16-byte boundary, since the pointers count paragraphs.
 */
#include "tools/s3m.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "tools/instrument.h"

namespace {

constexpr size_t QV_S3M_INSTRUMENT = 0x50;
constexpr int QV_S3M_ROWS = 64;
constexpr uint8_t QV_S3M_ORDER_END = 255;
constexpr uint8_t QV_S3M_BREAK = 3;  // command C: pattern break
constexpr uint8_t QV_S3M_CHANNEL_UNUSED = 255;
constexpr uint8_t QV_S3M_PANNING_GIVEN = 252;

struct QVBytes {
  std::vector<uint8_t> data;
  void byte(unsigned value) { data.push_back(static_cast<uint8_t>(value)); }
  void word(unsigned value) {
    byte(value & 0xFF);
    byte(value >> 8 & 0xFF);
  }
  void dword(uint32_t value) {
    word(value & 0xFFFF);
    word(value >> 16);
  }
  // Writes exactly `size` bytes, cutting a longer value and filling a shorter one with zeros, so
  // the fields after it keep their offsets.
  void text(const std::string& value, size_t size) {
    for (size_t i = 0; i < size; ++i) byte(i < value.size() ? static_cast<uint8_t>(value[i]) : 0);
  }
  // Pads to the next 16-byte paragraph and returns its number: S3M points with paragraphs.
  unsigned paragraph() {
    while (data.size() % 16) byte(0);
    return static_cast<unsigned>(data.size() / 16);
  }
  void setWord(size_t at, unsigned value) {
    data[at] = static_cast<uint8_t>(value & 0xFF);
    data[at + 1] = static_cast<uint8_t>(value >> 8 & 0xFF);
  }
};

// Two entries become 0, 1, 255, 255: the end marker makes three, the filler four. The header's
// count includes both.
std::vector<uint8_t> QVS3m_orders(const QVTune& tune) {
  std::vector<uint8_t> orders = tune.order;
  orders.push_back(QV_S3M_ORDER_END);
  if (orders.size() % 2) orders.push_back(QV_S3M_ORDER_END);  // players expect an even count
  return orders;
}

// Writes 96 bytes: 64 of fixed fields and 32 channel settings. The fields are positional, so
// resizing one shifts all that follow.
void QVS3m_header(QVBytes* out, const QVTune& tune, size_t orders, size_t instruments, int channels) {
  out->text(tune.title, 28);
  out->byte(0x1A);
  out->byte(16);  // type: module
  out->word(0);
  out->word(static_cast<unsigned>(orders));
  out->word(static_cast<unsigned>(instruments));
  out->word(static_cast<unsigned>(tune.patterns.size()));
  out->word(0);       // flags
  out->word(0x1320);  // format version of the tracker that reads it
  out->word(2);       // samples are unsigned
  out->text("SCRM", 4);
  out->byte(64);  // global volume
  out->byte(static_cast<unsigned>(tune.speed));
  out->byte(static_cast<unsigned>(tune.tempo));
  out->byte(0x80 | 48);  // stereo, master volume
  out->byte(0);
  out->byte(QV_S3M_PANNING_GIVEN);
  out->text("", 8);
  out->word(0);
  // Channels alternate left and right.
  for (int c = 0; c < 32; ++c) out->byte(c < channels ? static_cast<unsigned>(c % 2 ? 8 + c / 2 : c / 2) : QV_S3M_CHANNEL_UNUSED);
}

// Builds the header apart and copies it over the bytes reserved at `at`; its fields must add up to
// exactly QV_S3M_INSTRUMENT.
void QVS3m_instrument(QVBytes* out, size_t at, const QVSample& sample, uint8_t volume, int number) {
  QVBytes header;
  header.byte(1);  // sampled instrument
  header.text("", 12);
  header.byte(0);  // sample pointer, filled in below
  header.word(0);
  header.dword(static_cast<uint32_t>(sample.data.size()));
  header.dword(sample.loopStart);
  header.dword(sample.loopEnd);
  header.byte(volume);
  header.byte(0);
  header.byte(0);  // not packed
  header.byte(sample.loopEnd ? 1 : 0);
  header.dword(sample.c2spd);
  header.text("", 12);
  header.text("qv sound " + std::to_string(number), 28);
  header.text("SCRS", 4);
  std::copy(header.data.begin(), header.data.end(), out->data.begin() + static_cast<ptrdiff_t>(at));
}

// A cell is a channel byte, whose 0x20 bit announces note and instrument, then those two; a zero
// byte ends the row. Empty cells take no space.
void QVS3m_pattern(QVBytes* out, const QVTune& tune, const QVPattern& pattern) {
  const size_t start = out->data.size();
  out->word(0);
  for (int row = 0; row < QV_S3M_ROWS; ++row) {
    if (row < tune.rows) {
      for (int c = 0; c < QV_TUNE_CHANNELS; ++c) {
        const QVCell& cell = pattern.rows[static_cast<size_t>(row)][static_cast<size_t>(c)];
        if (cell.note == QV_NOTE_NONE) continue;
        out->byte(0x20 | static_cast<unsigned>(c));
        out->byte(cell.note);
        out->byte(cell.instrument);
      }
    }
    // With 16 rows the break goes on row 15; rows 16 to 63 still get their end byte, as the format
    // stores 64 rows.
    if (tune.rows < QV_S3M_ROWS && row == tune.rows - 1) {
      out->byte(0x80);  // channel 1: a pattern break ends the short pattern here
      out->byte(QV_S3M_BREAK);
      out->byte(0);
    }
    out->byte(0);
  }
  // The length counts its own two bytes; a full pattern gives 2 + 64 * 25 = 1602.
  out->setWord(start, static_cast<unsigned>(out->data.size() - start));
}

}  // namespace

std::vector<uint8_t> QVS3m_write(const QVTune& tune) {
  // Counts up to the highest instrument in use: with only 1 and 3 set the count is 3, so cell
  // numbers still match their slots.
  size_t instruments = 0;
  for (size_t i = 0; i < tune.instruments.size(); ++i) {
    if (tune.instruments[i].sound != QV_SOUND_NONE) instruments = i + 1;
  }
  const std::vector<uint8_t> orders = QVS3m_orders(tune);
  QVBytes out;
  QVS3m_header(&out, tune, orders.size(), instruments, QVTune_channelCount(tune));
  for (uint8_t order : orders) out.byte(order);
  const size_t instrumentPointers = out.data.size();
  out.text("", 2 * instruments);
  const size_t patternPointers = out.data.size();
  out.text("", 2 * tune.patterns.size());
  // The panning table announced by QV_S3M_PANNING_GIVEN: 0x20 marks a position as set, 4 for even
  // c and 11 for odd.
  for (int c = 0; c < 32; ++c) out.byte(c < QV_TUNE_CHANNELS ? 0x20 | (c % 2 ? 11 : 4) : 0);
  std::vector<size_t> headerAt(instruments);
  for (size_t i = 0; i < instruments; ++i) {
    out.setWord(instrumentPointers + 2 * i, out.paragraph());
    headerAt[i] = out.data.size();
    out.text("", QV_S3M_INSTRUMENT);
  }
  for (size_t p = 0; p < tune.patterns.size(); ++p) {
    out.setWord(patternPointers + 2 * p, out.paragraph());
    QVS3m_pattern(&out, tune, tune.patterns[p]);
  }
  for (size_t i = 0; i < instruments; ++i) {
    const QVInstrument& instrument = tune.instruments[i];
    const QVSample sample = QVSample_synthesise(instrument.sound);
    QVS3m_instrument(&out, headerAt[i], sample, instrument.volume, static_cast<int>(i + 1));
    const unsigned at = out.paragraph();
    // Must follow QVS3m_instrument, whose copy writes zeros over these bytes. The high byte of the
    // paragraph number comes first: 0x12345 is stored as 0x01, then the word 0x2345.
    out.data[headerAt[i] + 0x0D] = static_cast<uint8_t>(at >> 16);
    out.setWord(headerAt[i] + 0x0E, at & 0xFFFF);
    out.data.insert(out.data.end(), sample.data.begin(), sample.data.end());
  }
  return out.data;
}
