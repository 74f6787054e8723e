// Tracker modules of every kind the music object plays, written by the
// tests themselves: several channels, two instruments with looping square
// and saw samples of 8 or 16 bits, and the common effects (speed, vibrato,
// volume slide, arpeggio) over two patterns played in turn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct QVTestModule {
  int channels = 4;
  bool sixteenBit = false;  // not for MOD, whose samples are 8-bit
  bool loop = true;
};

namespace qvtest_modules {

// Overwrites two bytes in place, low byte first; they must already exist, unlike with the add
// functions, which grow the string.
inline void put16(std::string* s, size_t at, uint64_t v) {
  (*s)[at] = static_cast<char>(v & 0xFF);
  (*s)[at + 1] = static_cast<char>(v >> 8 & 0xFF);
}
inline void put32(std::string* s, size_t at, uint64_t v) {
  put16(s, at, v & 0xFFFF);
  put16(s, at + 2, v >> 16 & 0xFFFF);
}
inline void add16(std::string* s, uint64_t v) {
  s->append(2, '\0');
  put16(s, s->size() - 2, v);
}
inline void add32(std::string* s, uint64_t v) {
  s->append(4, '\0');
  put32(s, s->size() - 4, v);
}
// The outer remainder adds nothing to a size already aligned: 100 bytes padded to 16 gain 12,
// while 112 gain none.
inline void padTo(std::string* s, size_t multiple) { s->append((multiple - s->size() % multiple) % multiple, '\0'); }

// Sample 0 is a square wave, sample 1 a saw, as signed 16-bit frames.
inline int16_t frame(int sample, uint32_t i) {
  if (sample == 0) return static_cast<int16_t>(i % 32 < 16 ? 12000 : -12000);
  // Climbs from -12000 to 11625 over 64 frames, then drops back.
  return static_cast<int16_t>(static_cast<int>(i % 64) * 375 - 12000);
}
// Looped samples have 256 and 512 frames; unlooped ones 4096 and 8192, since they cannot repeat to
// fill a note.
inline uint32_t frames(const QVTestModule& m, int sample) { return (m.loop ? 256u : 4096u) << sample; }
// Sample 1 loops over its second half. 256 is a multiple of the 64-frame saw period, so the jump
// back keeps the waveform whole.
inline uint32_t loopStart(int sample) { return sample == 0 ? 0 : 256; }

// The sample's frames as signed values, or unsigned (xor) when asked.
inline std::string sampleData(const QVTestModule& m, int sample, bool sixteenBit, bool unsignedData) {
  std::string data;
  for (uint32_t i = 0; i < frames(m, sample); ++i) {
    const auto v = static_cast<uint16_t>(frame(sample, i));
    if (sixteenBit) {
      add16(&data, unsignedData ? v ^ 0x8000u : v);
    } else {
      // Eight-bit data keeps the high byte: 12000 is 0x2EE0, stored as 0x2E signed or 0xAE
      // unsigned.
      data += static_cast<char>(unsignedData ? (v >> 8) ^ 0x80u : v >> 8);
    }
  }
  return data;
}

// What plays on one channel and row: the degree of a scale (-1 for
// nothing), the instrument (1 or 2) and an effect of kind 0 none, 1 set
// speed, 2 vibrato, 3 volume slide, 4 arpeggio.
struct Cell {
  int degree = -1;
  int instrument = 0;
  int effect = 0;
};
inline Cell cell(int pattern, int channel, int row) {
  Cell c;
  if (channel == 0 && row == 0) c.effect = 1;
  // A channel plays on every fourth row, staggered by its number, so channels 0 to 3 take turns
  // and channel 4 joins channel 0.
  if (row % 4 != channel % 4) return c;
  c.degree = (row / 4 + channel + pattern * 3) % 8;
  c.instrument = 1 + channel % 2;
  // Rows 0-3 of each 16 have no effect, 4-7 vibrato, 8-11 the slide, 12-15 arpeggio. The result 1
  // becomes 0 because it would set the speed, and the speed set on row 0 is not overwritten.
  if (c.effect == 0) c.effect = row % 16 / 4 + 1 == 1 ? 0 : row % 16 / 4 + 1;
  return c;
}
constexpr int SEMITONES[8] = {0, 2, 4, 5, 7, 9, 11, 12};
// Indexed by effect kind, like the EFFECTS table of each writer, which translates the kind to that
// format's own command.
constexpr uint8_t EFFECT_VALUES[5] = {0, 2, 0x44, 0x02, 0x37};  // speed 2: short songs for the tests

}  // namespace qvtest_modules

// Impulse Tracker: instruments with a volume envelope, 32-row patterns.
inline std::string QVTest_makeIt(const QVTestModule& m = {}) {
  using namespace qvtest_modules;
  constexpr uint8_t EFFECTS[5] = {0, 1, 8, 4, 10};  // A H D J
  const std::string orders = {0, 1, '\xFF'};
  std::string it(0xC0, '\0');
  it.replace(0, 4, "IMPM");
  it.replace(4, 7, "qv test");
  // The count includes the 255 that ends the order list.
  put16(&it, 0x20, orders.size());
  put16(&it, 0x22, 2);
  put16(&it, 0x24, 2);
  put16(&it, 0x26, 2);
  put16(&it, 0x28, 0x0214);
  // A compatibility version of 0x0200 or above tells players to expect the newer instrument
  // layout, which the 550 bytes below follow.
  put16(&it, 0x2A, 0x0214);
  put16(&it, 0x2C, 1 | 4 | 8);  // stereo, instruments, linear slides
  it[0x30] = static_cast<char>(128);
  it[0x31] = 48;
  it[0x32] = 6;
  it[0x33] = 125;
  it[0x34] = static_cast<char>(128);
  for (int c = 0; c < 64; ++c) {
    it[0x40 + c] = static_cast<char>(c % 2 ? 48 : 16);
    it[0x80 + c] = 64;
  }
  it += orders;
  const size_t table = it.size();
  // Room for six 32-bit file offsets: two instruments, two samples, two patterns. Each is filled
  // in just before its part is appended; an index into the string stays valid as it grows, where a
  // pointer would not.
  it.append(4 * 6, '\0');
  for (int i = 0; i < 2; ++i) {
    put32(&it, table + 4 * i, it.size());
    std::string ins(550, '\0');
    ins.replace(0, 4, "IMPI");
    ins[0x17] = 60;
    ins[0x18] = static_cast<char>(128);
    // Bit 7 turns the instrument's own panning off, leaving the channel pans in force.
    ins[0x19] = static_cast<char>(32 | 128);
    // Pairs of note and sample: each key plays its own pitch with sample i + 1, as samples count
    // from 1.
    for (int n = 0; n < 120; ++n) {
      ins[0x40 + 2 * n] = static_cast<char>(n);
      ins[0x41 + 2 * n] = static_cast<char>(i + 1);
    }
    ins[0x130] = 1;  // volume envelope on, two nodes
    ins[0x131] = 2;
    // Nodes take three bytes, a value and a 16-bit tick: 64 at tick 0, then 32 at tick 40.
    ins[0x136] = 64;
    ins[0x139] = 32;
    put16(&ins, 0x13A, 40);
    it += ins;
  }
  std::vector<size_t> sampleHeaders;
  for (int i = 0; i < 2; ++i) {
    put32(&it, table + 8 + 4 * i, it.size());
    sampleHeaders.push_back(it.size());
    std::string h(80, '\0');
    h.replace(0, 4, "IMPS");
    h[0x11] = 64;
    h[0x12] = static_cast<char>(1 | (m.sixteenBit ? 2 : 0) | (m.loop ? 16 : 0));
    h[0x13] = 64;
    h[0x2E] = 1;  // signed
    // Length and loop points count frames here, whatever the sample width; XM counts bytes and MOD
    // 16-bit words.
    put32(&h, 0x30, frames(m, i));
    put32(&h, 0x34, m.loop ? loopStart(i) : 0);
    put32(&h, 0x38, m.loop ? frames(m, i) : 0);
    put32(&h, 0x3C, 8363);
    it += h;
  }
  for (int p = 0; p < 2; ++p) {
    put32(&it, table + 16 + 4 * p, it.size());
    std::string rows;
    for (int row = 0; row < 32; ++row) {
      for (int ch = 0; ch < m.channels; ++ch) {
        const Cell c = cell(p, ch, row);
        if (c.degree < 0 && c.effect == 0) continue;
        // Channels count from 1, since a zero byte ends the row; the top bit says that a mask byte
        // follows.
        rows += static_cast<char>((ch + 1) | 0x80);
        rows += static_cast<char>((c.degree >= 0 ? 3 : 0) | (c.effect ? 8 : 0));
        if (c.degree >= 0) rows += {static_cast<char>(48 + SEMITONES[c.degree]), static_cast<char>(c.instrument)};
        if (c.effect) rows += {static_cast<char>(EFFECTS[c.effect]), static_cast<char>(EFFECT_VALUES[c.effect])};
      }
      rows += '\0';
    }
    // The packed length leaves out this eight-byte pattern header.
    add16(&it, rows.size());
    add16(&it, 32);
    it.append(4, '\0');
    it += rows;
  }
  for (int i = 0; i < 2; ++i) {
    // The data position is known only now, so it is written back into the header already in the
    // file.
    put32(&it, sampleHeaders[i] + 0x48, it.size());
    it += sampleData(m, i, m.sixteenBit, false);
  }
  return it;
}

// Scream Tracker 3: unsigned samples, 64-row patterns, all at paragraphs.
inline std::string QVTest_makeS3m(const QVTestModule& m = {}) {
  using namespace qvtest_modules;
  constexpr uint8_t EFFECTS[5] = {0, 1, 8, 4, 10};  // A H D J
  std::string s(0x60, '\0');
  s.replace(0, 7, "qv test");
  s[0x1C] = 0x1A;
  s[0x1D] = 16;
  put16(&s, 0x20, 4);
  put16(&s, 0x22, 2);
  put16(&s, 0x24, 2);
  put16(&s, 0x28, 0x1320);
  put16(&s, 0x2A, 2);  // unsigned samples
  s.replace(0x2C, 4, "SCRM");
  s[0x30] = 64;
  s[0x31] = 6;
  s[0x32] = 125;
  s[0x33] = static_cast<char>(0xB0);
  // Settings 0-7 are left and 8-15 right, so four channels become 0, 8, 1, 9; 255 marks an unused
  // one. Up to 16 channels keep distinct settings.
  for (int c = 0; c < 32; ++c) s[0x40 + c] = static_cast<char>(c < m.channels ? (c % 2 ? 8 : 0) + c / 2 : 255);
  s += {0, 1, '\xFF', '\xFF'};
  const size_t table = s.size();
  s.append(8, '\0');
  padTo(&s, 16);
  std::vector<size_t> headers;
  for (int i = 0; i < 2; ++i) {
    // Pointers count 16-byte paragraphs, so a part that did not start on a multiple of 16 would
    // lose its low bits. The 80-byte headers keep the alignment by themselves.
    put16(&s, table + 2 * i, s.size() >> 4);
    headers.push_back(s.size());
    std::string h(80, '\0');
    h[0] = 1;
    put32(&h, 0x10, frames(m, i));
    put32(&h, 0x14, m.loop ? loopStart(i) : 0);
    put32(&h, 0x18, m.loop ? frames(m, i) : 0);
    h[0x1C] = 64;
    h[0x1F] = static_cast<char>((m.loop ? 1 : 0) | (m.sixteenBit ? 4 : 0));
    put32(&h, 0x20, 8363);
    h.replace(0x4C, 4, "SCRS");
    s += h;
  }
  for (int p = 0; p < 2; ++p) {
    put16(&s, table + 4 + 2 * p, s.size() >> 4);
    std::string rows;
    for (int row = 0; row < 64; ++row) {
      for (int ch = 0; ch < m.channels; ++ch) {
        const Cell c = cell(p, ch, row);
        // The skip is needed: channel 0 with no flags would write a zero, which ends the row.
        if (c.degree < 0 && c.effect == 0) continue;
        rows += static_cast<char>(ch | (c.degree >= 0 ? 32 : 0) | (c.effect ? 128 : 0));
        if (c.degree >= 0) {
          const int note = 48 + SEMITONES[c.degree];
          // Octave in the high nibble, semitone in the low: 55 becomes 0x47.
          rows += {static_cast<char>((note / 12) << 4 | note % 12), static_cast<char>(c.instrument)};
        }
        if (c.effect) rows += {static_cast<char>(EFFECTS[c.effect]), static_cast<char>(EFFECT_VALUES[c.effect])};
      }
      rows += '\0';
    }
    // Unlike in IT, the length counts its own two bytes.
    add16(&s, rows.size() + 2);
    s += rows;
    padTo(&s, 16);
  }
  for (int i = 0; i < 2; ++i) {
    put16(&s, headers[i] + 0x0E, s.size() >> 4);
    s += sampleData(m, i, m.sixteenBit, true);
    padTo(&s, 16);
  }
  return s;
}

// FastTracker 2: instruments of one delta-coded sample each, 32-row
// packed patterns.
inline std::string QVTest_makeXm(const QVTestModule& m = {}) {
  using namespace qvtest_modules;
  constexpr uint8_t EFFECTS[5] = {0, 0xF, 4, 0xA, 0};
  std::string x = "Extended Module: qv test";
  x.resize(37, ' ');
  x += '\x1A';
  x += "qv tests";
  x.resize(58, ' ');
  add16(&x, 0x0104);
  // Header size counted from this field: 4 bytes, eight 16-bit values and 256 orders make 276.
  add32(&x, 0x114);
  for (uint32_t v : {2u, 0u, static_cast<uint32_t>(m.channels), 2u, 2u, 1u, 6u, 125u}) add16(&x, v);
  std::string orders(256, '\0');
  orders[1] = 1;
  x += orders;
  for (int p = 0; p < 2; ++p) {
    std::string rows;
    for (int row = 0; row < 32; ++row) {
      for (int ch = 0; ch < m.channels; ++ch) {
        const Cell c = cell(p, ch, row);
        const bool effect = c.effect != 0 && (c.effect != 4 || c.degree >= 0);
        // No channel number is stored, so every channel needs a byte on every row; 0x80 alone is
        // an empty cell.
        rows += static_cast<char>(0x80 | (c.degree >= 0 ? 3 : 0) | (effect ? 24 : 0));
        // Notes count from 1 here, hence 49 where the other formats use 48.
        if (c.degree >= 0) rows += {static_cast<char>(49 + SEMITONES[c.degree]), static_cast<char>(c.instrument)};
        if (effect) rows += {static_cast<char>(EFFECTS[c.effect]), static_cast<char>(EFFECT_VALUES[c.effect])};
      }
    }
    add32(&x, 9);
    x += '\0';
    add16(&x, 32);
    add16(&x, rows.size());
    x += rows;
  }
  const uint32_t bytesPerFrame = m.sixteenBit ? 2 : 1;
  for (int i = 0; i < 2; ++i) {
    std::string ins(263, '\0');
    put32(&ins, 0, 263);
    put16(&ins, 27, 1);
    put32(&ins, 29, 40);
    put16(&ins, 129 + 2, 64);  // volume envelope: (0, 64), (40, 32)
    put16(&ins, 129 + 4, 40);
    put16(&ins, 129 + 6, 32);
    ins[225] = 2;
    ins[233] = 1;
    put16(&ins, 239, 0x100);
    x += ins;
    std::string h(40, '\0');
    put32(&h, 0, frames(m, i) * bytesPerFrame);
    put32(&h, 4, m.loop ? loopStart(i) * bytesPerFrame : 0);
    // The loop is given by its length, not its end: 16-bit sample 1 starts at byte 512 and runs
    // for 512.
    put32(&h, 8, m.loop ? (frames(m, i) - loopStart(i)) * bytesPerFrame : 0);
    h[12] = 64;
    h[14] = static_cast<char>((m.loop ? 1 : 0) | (m.sixteenBit ? 0x10 : 0));
    h[15] = static_cast<char>(128);
    x += h;
    // Each value is stored as the difference from the one before, starting from 0 for each sample.
    // The data must directly follow its header, as no offset points to it.
    int old = 0;
    for (uint32_t f = 0; f < frames(m, i); ++f) {
      const int v = m.sixteenBit ? frame(i, f) : frame(i, f) >> 8;
      const int delta = v - old;
      old = v;
      if (m.sixteenBit) {
        add16(&x, static_cast<uint16_t>(delta));
      } else {
        x += static_cast<char>(delta);
      }
    }
  }
  return x;
}

// ProTracker: 31 samples of 8 bits, "M.K." for four channels, "nCHN"
// for more.
inline std::string QVTest_makeMod(const QVTestModule& m = {}) {
  using namespace qvtest_modules;
  constexpr uint16_t PERIODS[8] = {428, 381, 339, 320, 285, 254, 226, 214};
  constexpr uint8_t EFFECTS[5] = {0, 0xF, 4, 0xA, 0};
  std::string mod(20, '\0');
  mod.replace(0, 7, "qv test");
  // All 31 headers are needed, used or not: 20 + 31 * 30 + 2 + 128 puts the format tag at byte
  // 1080, where players look for it.
  for (int s = 0; s < 31; ++s) {
    std::string h(30, '\0');
    if (s < 2) {
      h[22] = static_cast<char>(frames(m, s) / 2 >> 8);
      h[23] = static_cast<char>(frames(m, s) / 2 & 0xFF);
      h[25] = 64;
      const uint32_t start = m.loop ? loopStart(s) / 2 : 0;
      // Without a loop the length is one word, the format's sign for no repeat.
      const uint32_t length = m.loop ? frames(m, s) / 2 - start : 1;
      h[26] = static_cast<char>(start >> 8);
      h[27] = static_cast<char>(start & 0xFF);
      h[28] = static_cast<char>(length >> 8);
      h[29] = static_cast<char>(length & 0xFF);
    }
    mod += h;
  }
  mod += '\x02';
  mod += '\x7F';
  std::string orders(128, '\0');
  orders[1] = 1;
  mod += orders;
  // The tag is four bytes, so the channel count must be a single digit.
  mod += m.channels == 4 ? std::string("M.K.") : std::to_string(m.channels) + "CHN";
  for (int p = 0; p < 2; ++p) {
    for (int row = 0; row < 64; ++row) {
      for (int ch = 0; ch < m.channels; ++ch) {
        const Cell c = cell(p, ch, row);
        const uint16_t period = c.degree >= 0 ? PERIODS[c.degree] : 0;
        const bool effect = c.effect != 0 && (c.effect != 4 || c.degree >= 0);
        // Cells are unpacked, four bytes each, with the instrument split between the first and
        // third. Pattern 0, channel 1, row 5 has period 339 (0x153), instrument 2 and vibrato,
        // giving 01 53 24 44.
        mod += {static_cast<char>((c.instrument & 0xF0) | period >> 8), static_cast<char>(period & 0xFF),
                static_cast<char>((c.instrument & 0x0F) << 4 | (effect ? EFFECTS[c.effect] : 0)),
                static_cast<char>(effect ? EFFECT_VALUES[c.effect] : 0)};
      }
    }
  }
  for (int s = 0; s < 2; ++s) mod += sampleData(m, s, false, false);
  return mod;
}
