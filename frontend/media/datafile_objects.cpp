#include "frontend/media/datafile_objects.h"

#include <algorithm>
#include <cstdarg>

#include "files/text.h"

namespace {

constexpr uint32_t TYPE_BITMAP = QVDatafile_id("BMP ");
constexpr uint32_t TYPE_SPRITE = QVDatafile_id("CMP ");
constexpr uint32_t TYPE_PLANAR_SPRITE = QVDatafile_id("XCMP");
constexpr uint32_t TYPE_RLE_SPRITE = QVDatafile_id("RLE ");
constexpr uint32_t TYPE_FONT = QVDatafile_id("FONT");
constexpr uint32_t TYPE_SAMPLE = QVDatafile_id("SAMP");
constexpr uint32_t TYPE_MIDI = QVDatafile_id("MIDI");
constexpr uint32_t TYPE_PALETTE = QVDatafile_id("PAL ");
constexpr uint32_t TYPE_JPEG = QVDatafile_id("JPEG");

// The old fonts hold this many glyphs, from the space on.
constexpr uint32_t OLD_FONT_GLYPHS = 224;
constexpr uint32_t MIDI_TRACKS = 32;
// 256 colours of red, green, blue and a pad byte, each 0 to 63: a palette
// is read as plain data and used as the library's PALETTE, whose colours
// index tables of 64.
constexpr size_t PALETTE_BYTES = 256 * 4;
constexpr uint32_t PALETTE_LEVEL_MAX = 63;
// A BITMAP record and its row pointers, or any other object's record.
constexpr int64_t RECORD_BYTES = 64;
constexpr int64_t ROW_BYTES = 8;
constexpr int64_t PIXEL_BYTES_MAX = 4;
// The marks that end an RLE sprite's row, as the file and the loaded
// 15-bit sprite hold them.
constexpr uint32_t RLE_ROW_END_16 = 0xF81F;
constexpr uint32_t RLE_ROW_END_15 = 0x7C1F;
constexpr uint32_t RLE_ROW_END_32 = 0xFF00FF;

int16_t signed16(uint32_t value) { return static_cast<int16_t>(static_cast<uint16_t>(value)); }

// The depths the loader makes a bitmap at; -32 is 32 bits with alpha.
bool bitmapDepthKnown(int bits) {
  return bits == 8 || bits == 15 || bits == 16 || bits == 24 || bits == 32 || bits == -32;
}

// Bytes of each pixel in the file: 24 and 32 bits store red, green and blue,
// and alpha with it when the depth is negative.
uint64_t filePixelBytes(int bits) {
  if (bits == 8) return 1;
  if (bits == 15 || bits == 16) return 2;
  return bits < 0 ? 4 : 3;
}

bool spendBitmap(QVDatafileWalk* walk, uint32_t w, uint32_t h) {
  return QVDatafileWalk_spend(walk, RECORD_BYTES + int64_t{h} * ROW_BYTES + int64_t{w} * h * PIXEL_BYTES_MAX);
}

bool checkSize(QVDatafileWalk* walk, const char* what, uint32_t w, uint32_t h) {
  if (QVBitmap_sizeFits(w, h)) return true;
  return QVDatafileWalk_failf(walk, "has %s of %u x %u pixels, past %lld", what, w, h,
                              static_cast<long long>(QV_BITMAP_PIXELS_MAX));
}

// A size and the pixels after it, as the library's read_bitmap reads them.
bool readPixels(QVDatafileWalk* walk, QVDatafileReader* in, int bits, const char* what) {
  uint32_t w = 0, h = 0;
  if (!in->u16(&w) || !in->u16(&h)) return QVDatafileWalk_failf(walk, "ends inside the size of %s", what);
  if (!checkSize(walk, what, w, h)) return false;
  const uint64_t bytes = uint64_t{w} * h * filePixelBytes(bits);
  if (!in->skip(bytes)) {
    return QVDatafileWalk_failf(walk, "has %s of %u x %u pixels in %zu bytes", what, w, h, in->left());
  }
  return spendBitmap(walk, w, h);
}

bool checkBitmap(QVDatafileWalk* walk, QVDatafileReader* in) {
  uint32_t bits = 0;
  if (!in->u16(&bits)) return QVDatafileWalk_fail(walk, "ends before its depth");
  if (!bitmapDepthKnown(signed16(bits))) return QVDatafileWalk_failf(walk, "has depth %d", signed16(bits));
  return readPixels(walk, in, signed16(bits), "a bitmap");
}

// One row of an 8-bit RLE sprite, kept as read: signed counts of solid
// pixels (the pixels follow) or of skipped ones, up to a count of 0.
bool readRleRow8(QVDatafileWalk* walk, QVDatafileReader* row, uint32_t w) {
  uint32_t covered = 0;
  while (true) {
    uint32_t count = 0;
    if (!row->u8(&count)) return QVDatafileWalk_fail(walk, "has an RLE row that does not end");
    const int8_t run = static_cast<int8_t>(count);
    if (run == 0) return true;
    covered += run > 0 ? static_cast<uint32_t>(run) : static_cast<uint32_t>(-run);
    if (covered > w) return QVDatafileWalk_failf(walk, "has an RLE row wider than its %u pixels", w);
    if (run > 0 && !row->skip(static_cast<uint32_t>(run))) {
      return QVDatafileWalk_fail(walk, "has an RLE row that does not end");
    }
  }
}

// One row of a deeper RLE sprite: words of 16 bits (15 and 16-bit sprites)
// or 32 until the end mark, each run's pixels after a positive count. The
// loader writes every word into the sprite's memory.
bool readRleRow(QVDatafileWalk* walk, QVDatafileReader* in, int bits, uint32_t w, uint64_t* words) {
  const bool wide = bits != 15 && bits != 16;
  const uint32_t end = wide ? RLE_ROW_END_32 : RLE_ROW_END_16;
  uint32_t covered = 0;
  while (true) {
    uint32_t word = 0;
    if (!(wide ? in->little32(&word) : in->little16(&word))) {
      return QVDatafileWalk_fail(walk, "has an RLE row that does not end");
    }
    ++*words;
    if (word == end) return true;
    const int64_t run = wide ? int64_t{static_cast<int32_t>(word)} : int64_t{signed16(word)};
    covered += static_cast<uint32_t>(run < 0 ? -run : run);
    if (covered > w) return QVDatafileWalk_failf(walk, "has an RLE row wider than its %u pixels", w);
    // The loaded 15-bit sprite ends its rows with this mark, so a run of
    // this many would read as a row's end.
    if (bits == 15 && word == RLE_ROW_END_15) return QVDatafileWalk_fail(walk, "has an RLE run the size of a row end");
    if (run <= 0) continue;
    *words += static_cast<uint64_t>(run);
    if (!in->skip(static_cast<uint64_t>(run) * (wide ? filePixelBytes(bits) : 2))) {
      return QVDatafileWalk_fail(walk, "has an RLE row that does not end");
    }
  }
}

bool checkRleSprite(QVDatafileWalk* walk, QVDatafileReader* in) {
  uint32_t bits = 0, w = 0, h = 0, size = 0;
  if (!in->u16(&bits) || !in->u16(&w) || !in->u16(&h) || !in->u32(&size)) {
    return QVDatafileWalk_fail(walk, "ends inside its header");
  }
  const int depth = signed16(bits);
  if (!bitmapDepthKnown(depth)) return QVDatafileWalk_failf(walk, "has depth %d", depth);
  if (!checkSize(walk, "an RLE sprite", w, h)) return false;
  // The loader takes `size` bytes before it reads the rows into them.
  if (size > 2 * in->left()) return QVDatafileWalk_failf(walk, "declares %u bytes of RLE data", size);
  if (!QVDatafileWalk_spend(walk, RECORD_BYTES + size) || !spendBitmap(walk, w, h)) return false;
  if (depth == 8) {
    std::string_view data;
    if (!in->take(size, &data)) return QVDatafileWalk_failf(walk, "has %u bytes of RLE data", size);
    QVDatafileReader rows{data};
    for (uint32_t y = 0; y < h; ++y) {
      if (!readRleRow8(walk, &rows, w)) return false;
    }
    return true;
  }
  uint64_t words = 0;
  for (uint32_t y = 0; y < h; ++y) {
    if (!readRleRow(walk, in, depth, w, &words)) return false;
  }
  const uint64_t wordBytes = depth == 15 || depth == 16 ? 2 : 4;
  if (words * wordBytes > size) return QVDatafileWalk_failf(walk, "has RLE rows past its %u bytes", size);
  return true;
}

// A range of glyphs of a font of this era: mono (1 bit a pixel, rows whole
// bytes) or colour bitmaps of one depth.
bool readFontRange(QVDatafileWalk* walk, QVDatafileReader* in, bool* mono) {
  uint32_t depth = 0, first = 0, last = 0;
  if (!in->u8(&depth) || !in->u32(&first) || !in->u32(&last)) return QVDatafileWalk_fail(walk, "ends inside a range");
  *mono = depth == 1 || depth == 255;
  const int bits = depth == 0 ? 8 : static_cast<int>(depth);
  if (!*mono && !bitmapDepthKnown(bits)) return QVDatafileWalk_failf(walk, "has glyphs of depth %d", bits);
  const int64_t glyphs = int64_t{static_cast<int32_t>(last)} - static_cast<int32_t>(first) + 1;
  // The loader counts the glyphs in int arithmetic, each at least 4 bytes.
  if (glyphs < 0 || static_cast<int32_t>(last) == INT32_MAX || static_cast<uint64_t>(glyphs) > in->left() / 4) {
    return QVDatafileWalk_failf(walk, "has a range of %lld glyphs", static_cast<long long>(glyphs));
  }
  for (int64_t i = 0; i < glyphs; ++i) {
    if (!*mono) {
      if (!readPixels(walk, in, bits, "a glyph")) return false;
      continue;
    }
    uint32_t w = 0, h = 0;
    if (!in->u16(&w) || !in->u16(&h)) return QVDatafileWalk_fail(walk, "ends inside the size of a glyph");
    if (!checkSize(walk, "a glyph", w, h)) return false;
    const uint64_t bytes = uint64_t{(w + 7) / 8} * h;
    if (!in->skip(bytes)) return QVDatafileWalk_failf(walk, "has a glyph of %u x %u pixels past its end", w, h);
    if (!QVDatafileWalk_spend(walk, RECORD_BYTES + static_cast<int64_t>(bytes))) return false;
  }
  return true;
}

bool checkFont(QVDatafileWalk* walk, QVDatafileReader* in) {
  uint32_t height = 0;
  if (!in->u16(&height)) return QVDatafileWalk_fail(walk, "ends before its kind");
  const int16_t kind = signed16(height);
  if (kind > 0) {  // 224 glyphs 8 pixels wide
    if (!in->skip(uint64_t{OLD_FONT_GLYPHS} * static_cast<uint64_t>(kind))) {
      return QVDatafileWalk_failf(walk, "ends inside its %u glyphs", OLD_FONT_GLYPHS);
    }
    return QVDatafileWalk_spend(walk, OLD_FONT_GLYPHS * (RECORD_BYTES + kind));
  }
  if (kind < 0) {  // 224 8-bit bitmaps; the loader makes up any the data lacks, from its height
    for (uint32_t i = 0; i < OLD_FONT_GLYPHS; ++i) {
      if (!readPixels(walk, in, 8, "a glyph")) return false;
    }
    return true;
  }
  uint32_t ranges = 0;
  if (!in->u16(&ranges)) return QVDatafileWalk_fail(walk, "ends before its ranges");
  // The loader sets the font's kind from its ranges, and the last range's
  // kind from then on reads every range.
  if (ranges == 0) return QVDatafileWalk_fail(walk, "has no ranges");
  bool firstMono = false;
  for (uint32_t i = 0; i < ranges; ++i) {
    bool mono = false;
    if (!readFontRange(walk, in, &mono)) return false;
    if (i == 0) firstMono = mono;
    if (mono != firstMono) return QVDatafileWalk_fail(walk, "mixes mono and colour ranges");
  }
  return true;
}

// 8 or 16-bit samples, mono or stereo (a negative depth).
bool checkSample(QVDatafileWalk* walk, QVDatafileReader* in) {
  uint32_t bits = 0, frequency = 0, length = 0;
  if (!in->u16(&bits) || !in->u16(&frequency) || !in->u32(&length)) {
    return QVDatafileWalk_fail(walk, "ends inside its header");
  }
  const int depth = signed16(bits);
  const int size = depth < 0 ? -depth : depth;
  if (size != 8 && size != 16) return QVDatafileWalk_failf(walk, "has %d-bit samples", depth);
  const uint64_t bytes = uint64_t{length} * (size / 8) * (depth < 0 ? 2 : 1);
  if (bytes > QV_DATAFILE_SAMPLE_BYTES_MAX) {
    return QVDatafileWalk_failf(walk, "declares %u samples, past five minutes of 16-bit stereo", length);
  }
  if (!in->skip(bytes)) return QVDatafileWalk_failf(walk, "declares %u samples in %zu bytes", length, in->left());
  return QVDatafileWalk_spend(walk, RECORD_BYTES + static_cast<int64_t>(bytes));
}

bool checkMidi(QVDatafileWalk* walk, QVDatafileReader* in) {
  uint32_t divisions = 0;
  if (!in->u16(&divisions)) return QVDatafileWalk_fail(walk, "ends before its divisions");
  for (uint32_t track = 0; track < MIDI_TRACKS; ++track) {
    uint32_t length = 0;
    if (!in->u32(&length)) return QVDatafileWalk_fail(walk, "ends inside its tracks");
    if (static_cast<int32_t>(length) < 0 || !in->skip(length)) {
      return QVDatafileWalk_failf(walk, "has a track of %d bytes with %zu left", static_cast<int32_t>(length),
                                  in->left());
    }
  }
  return QVDatafileWalk_spend(walk, RECORD_BYTES + static_cast<int64_t>(in->bytes.size()));
}

bool checkPalette(QVDatafileWalk* walk, std::string_view content) {
  if (content.size() < PALETTE_BYTES) return QVDatafileWalk_failf(walk, "has %zu bytes, not 1024", content.size());
  for (size_t i = 0; i < PALETTE_BYTES; ++i) {
    const uint32_t level = static_cast<unsigned char>(content[i]);
    if (i % 4 != 3 && level > PALETTE_LEVEL_MAX) return QVDatafileWalk_failf(walk, "has a level %u past 63", level);
  }
  return QVDatafileWalk_spend(walk, RECORD_BYTES + static_cast<int64_t>(content.size()));
}

// JPGalleg keeps the codes of each length in a table of twice as many
// entries as a length of that many bits can hold and writes each code
// counted there, so counts past what the lengths allow write past it.
bool huffmanCountsFit(QVDatafileReader segment) {
  uint32_t table = 0;
  while (segment.u8(&table)) {
    uint64_t code = 0, values = 0;
    for (uint32_t length = 0; length < 16; ++length) {
      uint32_t count = 0;
      if (!segment.u8(&count)) return true;  // the decoder refuses a short table
      if (code + count > uint64_t{1} << (length + 1)) return false;
      code = (code + count) << 1;
      values += count;
    }
    if (!segment.skip(values)) return true;
  }
  return true;
}

// The JPEG decoder takes the frame's size from the frame header among the
// markers before the scan; a header that does not fit is the one that counts.
bool checkJpegFrames(QVDatafileWalk* walk, QVDatafileReader* in, bool* sized) {
  uint32_t byte = 0, code = 0;
  while (in->u8(&byte) && byte == 0xFF && in->u8(&code)) {
    while (code == 0xFF && in->u8(&code)) {
    }
    if (code == 0xDA || code == 0xD9) break;                               // the scan, or the end
    if (code == 0x01 || (code >= 0xD0 && code <= 0xD8)) continue;          // no length
    uint32_t length = 0, precision = 0, h = 0, w = 0;
    if (!in->u16(&length) || length < 2) break;
    QVDatafileReader header{in->rest()};
    if (code == 0xC4 && !huffmanCountsFit({in->rest().substr(0, std::min<size_t>(length - 2, in->left()))})) {
      return QVDatafileWalk_fail(walk, "has a JPEG Huffman table with more codes than its lengths hold");
    }
    const bool frame = code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
    if (frame && header.u8(&precision) && header.u16(&h) && header.u16(&w)) {
      if (w == 0 || h == 0) return QVDatafileWalk_fail(walk, "has a JPEG frame of no size");
      if (!checkSize(walk, "a JPEG frame", w, h) || !spendBitmap(walk, w, h)) return false;
      *sized = true;
    }
    if (!in->skip(length - 2)) break;
  }
  return true;
}

bool checkJpeg(QVDatafileWalk* walk, std::string_view content) {
  QVDatafileReader in{content};
  uint32_t start = 0;
  bool sized = false;
  if (!in.u16(&start) || start != 0xFFD8) return QVDatafileWalk_fail(walk, "is no JPEG");
  if (!checkJpegFrames(walk, &in, &sized)) return false;
  if (!sized) return QVDatafileWalk_fail(walk, "has no JPEG frame size");
  if (walk->decodes && !walk->decodes(content)) return QVDatafileWalk_fail(walk, "does not decode as a JPEG");
  return true;
}

}  // namespace

bool QVDatafileReader::skip(uint64_t n) {
  if (n > left()) return false;
  at += static_cast<size_t>(n);
  return true;
}

bool QVDatafileReader::take(size_t n, std::string_view* out) {
  if (n > left()) return false;
  *out = bytes.substr(at, n);
  at += n;
  return true;
}

bool QVDatafileReader::u8(uint32_t* value) {
  if (left() < 1) return false;
  *value = static_cast<unsigned char>(bytes[at++]);
  return true;
}

bool QVDatafileReader::u16(uint32_t* value) {
  uint32_t high = 0, low = 0;
  if (left() < 2 || !u8(&high) || !u8(&low)) return false;
  *value = high << 8 | low;
  return true;
}

bool QVDatafileReader::u32(uint32_t* value) {
  uint32_t high = 0, low = 0;
  if (left() < 4 || !u16(&high) || !u16(&low)) return false;
  *value = high << 16 | low;
  return true;
}

bool QVDatafileReader::little16(uint32_t* value) {
  uint32_t low = 0, high = 0;
  if (left() < 2 || !u8(&low) || !u8(&high)) return false;
  *value = high << 8 | low;
  return true;
}

bool QVDatafileReader::little32(uint32_t* value) {
  uint32_t low = 0, high = 0;
  if (left() < 4 || !little16(&low) || !little16(&high)) return false;
  *value = high << 16 | low;
  return true;
}

bool QVDatafileWalk_fail(QVDatafileWalk* walk, const char* why) {
  *walk->reason = walk->where + " " + why;
  return false;
}

bool QVDatafileWalk_failf(QVDatafileWalk* walk, const char* format, ...) {
  std::string why;
  va_list args;
  va_start(args, format);
  QVText_vappendf(&why, format, args);
  va_end(args);
  return QVDatafileWalk_fail(walk, why.c_str());
}

bool QVDatafileWalk_spend(QVDatafileWalk* walk, int64_t bytes) {
  walk->memory += bytes;
  if (walk->memory <= QV_DATAFILE_MEMORY_MAX) return true;
  return QVDatafileWalk_failf(walk, "brings what the datafile takes once loaded past %lld bytes",
                              static_cast<long long>(QV_DATAFILE_MEMORY_MAX));
}

bool QVDatafileObject_check(QVDatafileWalk* walk, uint32_t type, std::string_view content) {
  QVDatafileReader in{content};
  switch (type) {
    case TYPE_BITMAP:
    case TYPE_SPRITE:
    case TYPE_PLANAR_SPRITE:
      return checkBitmap(walk, &in);
    case TYPE_RLE_SPRITE:
      return checkRleSprite(walk, &in);
    case TYPE_FONT:
      return checkFont(walk, &in);
    case TYPE_SAMPLE:
      return checkSample(walk, &in);
    case TYPE_MIDI:
      return checkMidi(walk, &in);
    case TYPE_PALETTE:
      return checkPalette(walk, content);
    case TYPE_JPEG:
      return checkJpeg(walk, content);
    default:  // read as plain data
      return QVDatafileWalk_spend(walk, RECORD_BYTES + static_cast<int64_t>(content.size()));
  }
}
