// JPGalleg trusts a JPEG's segments and its entropy-coded data: a Huffman
// table longer than its code space is written past its lookup arrays, a
// frame whose components are not numbered 1 to N leaves its sampling from
// another image (or zero), a table a scan names but no segment defined is
// a null pointer, a progressive scan's run of zeros can write past a
// block's 64 coefficients, and its bit reader does not stop at the end of
// the data. The check reads the bytes as JPGalleg does (the same reader, the
// same walk of segments, every progressive scan decoded) and refuses what it
// would crash on. A baseline picture's data needs no decoding: JPGalleg is
// given a run of 0xFF bytes after the file (QVJpeg_padded), which no table
// accepted here decodes, so its reader stops there.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "frontend/media/image_bytes.h"
#include "frontend/media/image_check.h"

namespace {

// A value no successful read can give. -1 would not serve, because getValue returns -1 for
// category 1 with a 0 bit, while its range for 15 bits ends at -32767.
constexpr int READ_FAILED = INT32_MIN;  // JPGalleg's get_bits error value

// A Huffman table as JPGalleg looks codes up: for each length, the run of
// codes of that length and the value of each.
struct QVHuffman {
  // Set only when readTables has taken in the whole table. tableDefined asks for it before a scan
  // may use the table.
  bool defined;
  int firstCode[16];
  int count[16];
  int offset[16];
  // Room for 16 lengths of up to 255 codes each, since a count is one byte: 4080 entries at most.
  int values[256 * 16];
};

// One component's coefficients, 64 to a block in `count` blocks. The memory comes from calloc, so
// free is its deleter.
struct QVBlocks {
  std::unique_ptr<int16_t[], decltype(&std::free)> coefficients{nullptr, std::free};
  int64_t count = 0;
};

// Reader position, header fields and progressive coefficients of one check, shared by the
// functions below. The state only refers to the padded string, which must outlive it. A function
// that fails returns false and leaves either `reason` or `outside` set.
struct QVJpegState {
  QVJpegState(const std::string& padded, int64_t readsEnd) : data(padded), end(readsEnd) {}

  const std::string& data;  // the padded bytes
  int64_t end;              // where JPGalleg's reads stop
  int64_t at = 0;
  // Unread bits in the byte at `at`: 8 for a fresh byte, 0 for one used up but not yet stepped
  // over.
  int bit = 8;
  // Bytes taken from the open segment, its two length bytes included, because a segment's length
  // counts them too.
  int64_t chunkRead = 0;
  int64_t chunkLength = 0;
  bool outside = false;  // a read beyond the padding: refused

  QVHuffman dc[4]{};
  QVHuffman ac[4]{};
  // -1 until a scan header names a table. Components 2 and 3 share the chroma pair.
  int lumaDc = -1, lumaAc = -1, chromaDc = -1, chromaAc = -1;  // tables of the last scan header
  int w = 0, h = 0, components = 0, hSampling = 0, vSampling = 0, frames = 0;
  bool progressive = false;
  int restartInterval = 0;
  bool restarts = false;
  int scanComponents = 0, scanIds[4] = {};
  // `skip` is the number of blocks to come that an end-of-band run covers; it carries over from
  // one block to the next.
  int spectrumStart = 0, spectrumEnd = 0, high = 0, low = 0, skip = 0;
  // The first refusal; empty means the file is accepted.
  std::string reason;
  // Indexed by component number less one and kept from scan to scan, because a refining scan reads
  // different bits depending on which coefficients are already non-zero.
  QVBlocks blocks[3];
};

// Gives 0 for an index outside the padded string and notes it in `outside`. Callers can then
// finish their step without reading foreign memory, and loops that could go on for long test the
// flag.
int byteAt(QVJpegState& s, int64_t i) {
  if (i < 0 || i >= static_cast<int64_t>(s.data.size())) {
    s.outside = true;
    return 0;
  }
  return static_cast<unsigned char>(s.data[static_cast<size_t>(i)]);
}

// ---- JPGalleg's reader ------------------------------------------------------

int getByte(QVJpegState& s) {
  // Counted even when the read fails, so closeChunk's loop ends at the segment's length although
  // the data has run out.
  ++s.chunkRead;
  // A byte partly used by the bit reader is dropped, along with the stuffed byte that follows a
  // 0xFF. Markers after scan data are therefore read from a byte boundary.
  if (s.bit < 8) {
    if (byteAt(s, s.at) == 0xFF) ++s.at;
    ++s.at;
  }
  s.bit = 8;
  if (s.at >= s.end) return -1;
  return byteAt(s, s.at++);
}

int getWord(QVJpegState& s) {
  const int high = getByte(s);
  // Negative if either byte is missing: -1 * 256 | b lies between -256 and -1, and anything | -1
  // is -1. A failed read thus matches neither a marker nor a positive length.
  return high * 256 | getByte(s);
}

int getBit(QVJpegState& s) {
  if (s.bit <= 0) {
    if (s.at >= s.end) return -1;
    if (byteAt(s, s.at) == 0xFF) ++s.at;
    ++s.at;
    s.bit = 8;
  }
  --s.bit;
  return (byteAt(s, s.at) >> s.bit) & 1;
}

// Takes what is left of the current byte until the rest fits in one byte. With 3 bits unread and n
// = 5, it takes those 3, steps on, and adds the top 2 bits of the next byte. With n = 0 it returns
// 0 and consumes nothing.
int getBits(QVJpegState& s, int n) {
  int result = 0;
  while (s.bit < n) {
    result = (result << s.bit) | (byteAt(s, s.at) & ((1 << s.bit) - 1));
    n -= s.bit;
    s.bit = 8;
    if (byteAt(s, s.at) == 0xFF) ++s.at;
    if (s.at >= s.end) return READ_FAILED;
    ++s.at;
  }
  result = (result << n) | ((byteAt(s, s.at) >> (s.bit - n)) & ((1 << n) - 1));
  s.bit -= n;
  return result;
}

// JPEG's signed values: the upper half of a category's range stands for itself, the lower half is
// negative. In category 3, raw 4 to 7 stay as they are and raw 0 to 3 become -7 to -4, so raw 2
// gives -5. READ_FAILED passes through as it is.
int getValue(QVJpegState& s, int category) {
  const int result = getBits(s, category);
  if (result < 0 || category == 0 || result >= (1 << (category - 1))) return result;
  return result - ((1 << category) - 1);
}

int decodeHuffman(QVJpegState& s, const QVHuffman& table) {
  int64_t p = s.at;
  // Gathers the next 16 bits without moving the reader, stepping over the stuffed byte after a
  // 0xFF. With 3 bits unread, those fill bits 15 to 13, the next byte bits 12 to 5, and the top 5
  // bits of the third byte the rest. Bytes from `end` on count as zero bits.
  int value = (byteAt(s, p) & ((1 << s.bit) - 1)) << (16 - s.bit);
  if (byteAt(s, p++) == 0xFF) ++p;
  if (p < s.end) {
    value |= byteAt(s, p) << (8 - s.bit);
    if (byteAt(s, p++) == 0xFF) ++p;
    if (p < s.end) value |= byteAt(s, p) >> s.bit;
  }
  for (int length = 1; length <= 16; ++length) {
    const int code = value >> (16 - length);
    const int i = length - 1;
    // Codes of one length are consecutive, so a range test finds a match, the shortest length
    // first. A code of all ones lies outside each range readTables accepts, so 16 one bits fall
    // through to -1.
    if (code < table.firstCode[i] || code >= table.firstCode[i] + table.count[i]) continue;
    s.bit -= length;
    // Only the matched bits are consumed, which may cross one or more bytes. The loop leaves 1 to
    // 8 bits unread: with 3 unread and a code of 5 bits, -2 becomes 6 in the next byte.
    while (s.bit <= 0) {
      s.bit += 8;
      if (byteAt(s, s.at) == 0xFF) ++s.at;
      ++s.at;
    }
    return table.values[table.offset[i] + code - table.firstCode[i]];
  }
  return -1;
}

void openChunk(QVJpegState& s) {
  // Reset before getWord, so that the two length bytes are counted.
  s.chunkRead = 0;
  s.chunkLength = getWord(s);
  s.bit = 8;
}

// Steps over what the segment's reader left unread. If the reader took more than the stated
// length, the position stays where it is; nothing moves back.
void closeChunk(QVJpegState& s) {
  while (s.chunkRead < s.chunkLength && !s.outside) getByte(s);
}

bool chunkEnded(const QVJpegState& s) { return s.chunkRead >= s.chunkLength; }

// Keeps the first reason, which is nearest the cause, and returns false so that callers can refuse
// and leave in one statement.
bool refuse(QVJpegState& s, std::string reason) {
  if (s.reason.empty()) s.reason = std::move(reason);
  return false;
}

// ---- Segments ---------------------------------------------------------------

// JPGalleg writes each length's codes into an array of that many bits with
// no bound; a code of all ones would let its reader run on past the data.
bool readTables(QVJpegState& s) {
  openChunk(s);
  do {
    // The mask turns a failed read, -1, into 0xFF, which the next line refuses.
    const int info = getByte(s) & 0xFF;
    if ((info & 0xE0) || (info & 0xF) > 3) return refuse(s, "its Huffman table header is not one the library reads");
    QVHuffman& table = (info & 0x10) ? s.ac[info & 0xF] : s.dc[info & 0xF];
    // A table may be defined again between scans; clearing it leaves no codes of the earlier one.
    table = {};
    int counts[16];
    for (int& count : counts) count = std::max(getByte(s), 0);
    int code = 0, offset = 0;
    for (int i = 0; i < 16; ++i) {
      // `code` is the first free code of this length, so the codes must end below the last one,
      // all ones. For 1 bit, one code passes (0 + 1 < 2) and two are refused (0 + 2 >= 2). After
      // one 1-bit code the 2-bit codes start at 2, leaving room for just one.
      if (counts[i] > 0 && code + counts[i] >= (1 << (i + 1))) {
        return refuse(s, QVImageReason_format("its Huffman table has more codes of %d bits than there are", i + 1));
      }
      table.firstCode[i] = code, table.count[i] = counts[i], table.offset[i] = offset;
      for (int j = 0; j < counts[i]; ++j) table.values[offset++] = getByte(s);
      // The next length's codes start after this length's, with a zero bit appended: one code of 1
      // bit gives (0 + 1) << 1 = 2, binary 10.
      code = (code + counts[i]) << 1;
    }
    table.defined = true;
  } while (!chunkEnded(s) && !s.outside);
  closeChunk(s);
  return true;
}

bool readFrame(QVJpegState& s) {
  if (++s.frames > 1) return refuse(s, "it has a second frame header");
  openChunk(s);
  if (getByte(s) != 8) return refuse(s, "its samples are not of the 8 bits the library reads");
  // The segment holds height before width; the comma operator keeps the reads in that order.
  s.h = getWord(s), s.w = getWord(s), s.components = getByte(s);
  if (std::string reason = QVImageReason_size(s.w, s.h); !reason.empty()) return refuse(s, reason);
  // blocks[] has three entries and is indexed by component, so this limit keeps it in bounds.
  if (s.components != 1 && s.components != 3) {
    return refuse(s, QVImageReason_format("its %d colour components are not 1 or 3", s.components));
  }
  for (int i = 0; i < s.components; ++i) {
    const int id = getByte(s), sampling = getByte(s), table = getByte(s);
    if (id != i + 1) return refuse(s, "its colour components are not numbered 1 to 3 in order");
    if (table < 0 || table > 3) return refuse(s, "its quantization table number is not 0 to 3");
    const int hs = sampling >> 4, vs = sampling & 0xF;
    if (i == 0) {
      s.hSampling = hs, s.vSampling = vs;
      // Later code relies on factors of 1 or 2: scanLayout has room for 4 luma and 2 chroma
      // blocks, and decodeScan rounds with masks that need a unit of 8 or 16 pixels. A failed read
      // gives -1 and is refused here too.
      const bool known = (hs == 1 || hs == 2) && (vs == 1 || vs == 2);
      if (!known || (s.progressive && s.components == 1 && sampling != 0x11)) {
        return refuse(s, QVImageReason_format("its sampling of %d x %d is not one the library reads", hs, vs));
      }
    } else if (sampling != 0x11) {
      return refuse(s, "its colour components are sampled other than once a block");
    }
  }
  closeChunk(s);
  return true;
}

bool readScanHeader(QVJpegState& s) {
  openChunk(s);
  s.scanComponents = getByte(s);
  // Before a frame header `components` is 0, so a scan that comes first is refused here whatever
  // it names.
  if (s.scanComponents < 1 || s.scanComponents > s.components) {
    return refuse(s, QVImageReason_format("its scan names %d of its %d components", s.scanComponents, s.components));
  }
  for (int i = 0; i < s.scanComponents; ++i) {
    const int id = getByte(s), tables = getByte(s);
    // Duplicates must go: luma named three times at 2 x 2 sampling would need 12 entries in
    // scanLayout's arrays of 6.
    for (int j = 0; j < i; ++j) {
      if (s.scanIds[j] == id) return refuse(s, "its scan names a component twice");
    }
    if (id < 1 || id > s.components) return refuse(s, QVImageReason_format("its scan names component %d", id));
    if (tables < 0 || (tables & 0xF) > 3 || (tables >> 4) > 3) return refuse(s, "its scan names a table past 3");
    s.scanIds[i] = id;
    (id == 1 ? s.lumaAc : s.chromaAc) = tables & 0xF;
    (id == 1 ? s.lumaDc : s.chromaDc) = tables >> 4;
  }
  s.spectrumStart = getByte(s), s.spectrumEnd = getByte(s);
  const int approximation = getByte(s);
  s.high = approximation >> 4, s.low = approximation & 0xF;
  closeChunk(s);
  // An end-of-band run ends with its scan.
  s.skip = 0;
  return true;
}

// The frame's own identifier segment, as JPGalleg checks it.
bool readApplication(QVJpegState& s, int marker, bool identified) {
  const char* id = marker == 0xE0 ? "JFIF" : "Exif";
  openChunk(s);
  // An 0xE0 segment is compared only while the JFIF flag is unset and stepped over after that;
  // 0xE1 is compared whenever it gets here.
  if (marker == 0xE1 || !identified) {
    // Five bytes: the four letters and the zero that ends the literal.
    for (int i = 0; i < 5; ++i) {
      if ((getByte(s) & 0xFF) != static_cast<unsigned char>(id[i])) {
        return refuse(s, QVImageReason_format("its %s segment is not one the library reads", id));
      }
    }
    if (marker == 0xE0 && getByte(s) != 1) return refuse(s, "it is not a JFIF picture of version 1");
  }
  closeChunk(s);
  return true;
}

}  // namespace

namespace {

bool readQuantization(QVJpegState& s) {
  openChunk(s);
  do {
    const int info = getByte(s);
    if ((info & 0xF) > 3) return refuse(s, "its quantization table number is not 0 to 3");
    if (info & 0xF0) return refuse(s, "its quantization table is not of the 8-bit values the library reads");
    // The values are only stepped past, as nothing in the check depends on them.
    for (int i = 0; i < 64; ++i) getByte(s);
  } while (!chunkEnded(s) && !s.outside);
  closeChunk(s);
  return true;
}

void readRestartInterval(QVJpegState& s) {
  openChunk(s);
  s.restartInterval = getWord(s);
  closeChunk(s);
}

void skipChunk(QVJpegState& s) {
  openChunk(s);
  closeChunk(s);
}

constexpr unsigned FRAME = 0x01, TABLES = 0x02, SCAN = 0x04, QUANTIZATION = 0x08, JFIF = 0x10, EXIF = 0x20,
                   RESTARTS = 0x40;

// Decoding may start once a frame, a Huffman table, a scan and a quantization table have been
// seen, together with a JFIF or an Exif mark. The order does not matter here, though
// readScanHeader itself needs the frame first.
bool headersComplete(unsigned flags) {
  constexpr unsigned common = FRAME | TABLES | SCAN | QUANTIZATION;
  return (flags & (common | JFIF)) == (common | JFIF) || (flags & (common | EXIF)) == (common | EXIF);
}

bool readSegment(QVJpegState& s, int marker, unsigned* flags) {
  switch (marker) {
    // 0xFF followed by 0 is a stuffed data byte, not a marker, and has no length to read.
    case 0:
      return true;
    case 0xC2:
      // Set before readFrame, whose sampling test depends on it.
      s.progressive = true;
      [[fallthrough]];
    case 0xC0:
    case 0xC1:
      *flags |= FRAME;
      return readFrame(s);
    case 0xC3: case 0xC5: case 0xC6: case 0xC7: case 0xC9: case 0xCA:  // NOLINT
    case 0xCB: case 0xCD: case 0xCE: case 0xCF:                        // NOLINT
      return refuse(s, "its coding is not one the library reads");
    case 0xC4:
      *flags |= TABLES;
      return readTables(s);
    case 0xDA:
      *flags |= SCAN;
      return readScanHeader(s);
    case 0xDB:
      *flags |= QUANTIZATION;
      return readQuantization(s);
    case 0xDD:
      *flags |= RESTARTS;
      readRestartInterval(s);
      return true;
    case 0xE0: {
      // Taken before the flag is set; otherwise even the first JFIF segment would count as
      // identified and go uncompared.
      const bool identified = *flags & JFIF;
      *flags |= JFIF;
      return readApplication(s, marker, identified);
    }
    case 0xE1:
      if (*flags & EXIF) break;
      *flags |= EXIF;
      return readApplication(s, marker, *flags & JFIF);
    case 0xC8:
    case 0x01:
      return refuse(s, "it has a segment the library does not take in its headers");
    default:
      // Any other application segment counts as the JFIF mark, so a file with one can complete its
      // headers without a JFIF segment.
      if (marker >= 0xE2 && marker <= 0xEF) *flags |= JFIF;
      break;
  }
  skipChunk(s);
  return true;
}

// JPGalleg's walk of the headers, a byte at a time between segments, up
// to the point where it has what it needs and starts decoding.
bool readHeaders(QVJpegState& s) {
  if (getWord(s) != 0xFFD8) return refuse(s, "not a JPEG file");
  unsigned flags = 0;
  do {
    int marker = getByte(s);
    if (marker == 0xFF) {
      // A marker may be preceded by any number of 0xFF bytes. A file cut short runs into the
      // padding, which reads as such a run until getByte returns -1, and is then refused below.
      while ((marker = getByte(s)) == 0xFF) {
      }
      if (marker >= 0 && !readSegment(s, marker, &flags)) return false;
    }
    if (marker < 0 || s.outside) return refuse(s, "it ends before the library has read its headers");
  } while (!headersComplete(flags));
  s.restarts = (flags & RESTARTS) && s.restartInterval > 0;
  return true;
}

bool tableDefined(const QVHuffman* tables, int index) { return index >= 0 && index < 4 && tables[index].defined; }

// A colour picture needs both pairs of tables. If its scan names only component 1, the chroma
// indexes are still -1 and it is refused.
bool baselineTablesDefined(QVJpegState& s) {
  const bool luma = tableDefined(s.dc, s.lumaDc) && tableDefined(s.ac, s.lumaAc);
  const bool chroma = s.components == 1 || (tableDefined(s.dc, s.chromaDc) && tableDefined(s.ac, s.chromaAc));
  return (luma && chroma) || refuse(s, "its scan uses a Huffman table that no segment defines");
}

// ---- Progressive scans ------------------------------------------------------

bool undecodable(QVJpegState& s) { return refuse(s, "its scan data does not decode"); }

bool refineBit(QVJpegState& s, int16_t* coefficient, int plus, int minus) {
  const int bit = getBit(s);
  if (bit < 0) return undecodable(s);
  // Moves a non-zero coefficient away from zero by one step, unless that bit is already set. With
  // a step of 1, a 1 bit turns 2 into 3 and -2 into -3, and leaves 3 alone.
  if (bit && !(*coefficient & plus)) *coefficient = static_cast<int16_t>(*coefficient + (*coefficient >= 0 ? plus : minus));
  return true;
}

bool firstAc(QVJpegState& s, int16_t* block, const QVHuffman& table) {
  // A block inside an end-of-band run has no data of its own in this scan.
  if (s.skip) {
    --s.skip;
    return true;
  }
  int index = s.spectrumStart;
  do {
    const int symbol = decodeHuffman(s, table);
    if (symbol < 0) return undecodable(s);
    const int zeros = symbol >> 4, category = symbol & 0xF;
    // Symbol 0xF0 stands for 16 zeros with no value after them.
    if (category == 0 && zeros == 15) {
      index += 16;
    } else if (category == 0) {
      ++index;
      s.skip = 0;
      if (zeros) {
        const int run = getBits(s, zeros);
        if (run < 0) return undecodable(s);
        // The run counts this block, hence the -1: with zeros = 3 and extra bits of 5, 8 + 5 = 13
        // blocks end here and 12 more are skipped.
        s.skip = (1 << zeros) + run - 1;
      }
      break;
    } else {
      index += zeros;
      const int value = getValue(s, category);
      if (value == READ_FAILED) return undecodable(s);
      // A run can leap past both the band's end and the block, because the loop tests `index` only
      // after the write. With index 60, a run of 15 zeros gives 75.
      if (index > 63) return refuse(s, "a run of zeros in its scan data runs past a block's 64 coefficients");
      // Shifted as unsigned, since left-shifting a negative int is undefined before C++20.
      block[index++] = static_cast<int16_t>(static_cast<uint32_t>(value) << s.low);
    }
  } while (index <= s.spectrumEnd);
  return true;
}

bool refineAc(QVJpegState& s, int16_t* block, const QVHuffman& table) {
  const int plus = 1 << s.low, minus = -(1 << s.low);
  int index = s.spectrumStart;
  if (s.skip == 0) {
    do {
      const int symbol = decodeHuffman(s, table);
      if (symbol < 0) return undecodable(s);
      int zeros = symbol >> 4, category = symbol & 0xF;
      if (category == 0 && zeros < 15) {
        // Unlike in firstAc, this block stays in the count: its remaining non-zero coefficients
        // are still refined below, and only then is `skip` lowered.
        s.skip = 1 << zeros;
        if (zeros) {
          const int run = getBits(s, zeros);
          if (run < 0) return undecodable(s);
          s.skip += run;
        }
        break;
      }
      if (category == 1) {
        const int bit = getBit(s);
        if (bit < 0) return undecodable(s);
        // From here `category` holds the new coefficient's value. Its sign bit comes before the
        // refinement bits of the coefficients passed over, so it has to be read first.
        category = bit ? plus : minus;
      } else if (category != 0) {
        return undecodable(s);
      }
      do {
        // Non-zero coefficients take a refinement bit and do not count towards the run; zero ones
        // do. The loop stops on the zero to be filled. For 0xF0 it passes 15 zeros and stops on
        // the 16th, which the ++index after it steps over.
        if (block[index]) {
          if (!refineBit(s, &block[index], plus, minus)) return false;
        } else if (--zeros < 0) {
          break;
        }
        ++index;
      } while (index <= s.spectrumEnd);
      // If the band ran out at 63 before the run did, `index` is 64 here and there is no place to
      // write.
      if (category && index < 64) block[index] = static_cast<int16_t>(category);
      ++index;
    } while (index <= s.spectrumEnd);
  }
  if (s.skip > 0) {
    for (; index <= s.spectrumEnd; ++index) {
      if (block[index] && !refineBit(s, &block[index], plus, minus)) return false;
    }
    --s.skip;
  }
  return true;
}

bool decodeBlock(QVJpegState& s, int16_t* block, bool luma) {
  // DC values are decoded only to move the reader on. They are not stored, since a DC refinement
  // is one bit whatever the earlier value was.
  if (s.spectrumStart == 0 && s.high == 0) {
    const int symbol = decodeHuffman(s, s.dc[luma ? s.lumaDc : s.chromaDc]);
    if (symbol < 0 || getValue(s, symbol & 0xF) == READ_FAILED) return undecodable(s);
    return true;
  }
  if (s.spectrumStart == 0) return getBit(s) >= 0 || undecodable(s);
  const QVHuffman& table = s.ac[luma ? s.lumaAc : s.chromaAc];
  return s.high == 0 ? firstAc(s, block, table) : refineAc(s, block, table);
}

// Where each block of the scan's unit lies, as JPGalleg lays it out.
struct QVScanLayout {
  // At most 6: four of luma at 2 x 2 and one for each other component.
  int blocks = 0;
  int component[6] = {}, x[6] = {}, y[6] = {};
  int unitW = 8, unitH = 8;
  int perRow[3] = {}, blockW[3] = {1, 1, 1}, blockH[3] = {1, 1, 1};
};

QVScanLayout scanLayout(const QVJpegState& s) {
  constexpr int X[4] = {0, 1, 0, 1}, Y[4] = {0, 0, 1, 1};
  QVScanLayout l;
  // Rows are laid out for a width rounded up to 16 pixels. A width of 37 becomes 48: 6 luma blocks
  // a row, and 3 chroma blocks at a horizontal sampling of 2.
  const int bitmapW = (s.w + 15) & ~15;
  l.perRow[0] = bitmapW / 8;
  l.perRow[1] = l.perRow[2] = bitmapW / (s.hSampling * 8);
  for (int i = 0; i < s.scanComponents; ++i) {
    if (s.scanIds[i] == 1) {
      for (int j = 0; j < s.hSampling * s.vSampling; ++j, ++l.blocks) l.x[l.blocks] = X[j], l.y[l.blocks] = Y[j];
      // At 1 x 2 the second block lies below the first, which is entry 2 of the tables, (0, 1);
      // entry 1 would put it to the right.
      if (s.hSampling == 1 && s.vSampling == 2) l.x[1] = X[2], l.y[1] = Y[2];
    } else {
      l.component[l.blocks++] = s.scanIds[i] - 1;
      l.unitW = std::max(l.unitW, s.hSampling * 8), l.unitH = std::max(l.unitH, s.vSampling * 8);
    }
  }
  // A scan of luma alone goes block by block in units of 8 x 8 pixels, whatever the sampling.
  // Otherwise each unit holds all its luma blocks, and luma advances by the sampling factors.
  if (s.scanComponents == 1 && l.component[0] == 0) {
    l.blocks = 1;
  } else {
    l.blockW[0] = s.hSampling, l.blockH[0] = s.vSampling;
  }
  return l;
}

// Asks only for the tables this scan will use: DC for a first DC scan, AC for any AC scan, and
// none for a DC refinement, which reads plain bits.
bool scanTablesDefined(QVJpegState& s) {
  for (int i = 0; i < s.scanComponents; ++i) {
    const bool luma = s.scanIds[i] == 1;
    if (s.spectrumStart == 0 && s.high == 0 && !tableDefined(s.dc, luma ? s.lumaDc : s.chromaDc)) return false;
    if (s.spectrumStart > 0 && !tableDefined(s.ac, luma ? s.lumaAc : s.chromaAc)) return false;
  }
  return true;
}

bool decodeScan(QVJpegState& s) {
  // A scan holds either DC alone or a band of AC up to 63, and a refinement adds exactly one bit.
  // refineAc relies on the limit of 63 when it indexes a block.
  const bool known = s.spectrumStart <= s.spectrumEnd && s.spectrumEnd <= 63 &&
                     (s.spectrumStart != 0 || s.spectrumEnd == 0) && (s.high == 0 || s.high == s.low + 1);
  if (!known) return refuse(s, "its progressive scan's coefficients are not ones the library reads");
  if (!scanTablesDefined(s)) return refuse(s, "its scan uses a Huffman table that no segment defines");
  const QVScanLayout l = scanLayout(s);
  // Partial units count as whole. For 37 x 21 pixels, luma alone gives 5 x 3 units of 8, and a
  // colour scan at 2 x 2 sampling gives 3 x 2 units of 16.
  const int across = ((s.w + l.unitW - 1) & ~(l.unitW - 1)) / l.unitW;
  const int down = ((s.h + l.unitH - 1) & ~(l.unitH - 1)) / l.unitH;
  int restartCount = 0;
  for (int y = 0; y < down; ++y) {
    for (int x = 0; x < across; ++x) {
      if (s.restarts && ++restartCount >= s.restartInterval) {
        const int marker = getWord(s);
        if (marker < 0xFFD0 || marker > 0xFFD7) return undecodable(s);
        restartCount = 0, s.skip = 0;
      }
      for (int i = 0; i < l.blocks; ++i) {
        const int c = l.component[i];
        // For 37 pixels across at 2 x 2, the fourth luma block of unit (1, 1) is (1 * 2 + 1) * 6 +
        // 1 * 2 + 1 = 21, inside the 24 blocks of a picture 21 high.
        const int64_t at = (int64_t{y} * l.blockH[c] + l.y[i]) * l.perRow[c] + int64_t{x} * l.blockW[c] + l.x[i];
        if (at < 0 || at >= s.blocks[c].count) return refuse(s, "its scan places a block outside the picture");
        if (!decodeBlock(s, s.blocks[c].coefficients.get() + at * 64, c == 0)) return false;
      }
      // No reason is given here; QVImageCheck_jpeg answers for `outside` itself.
      if (s.outside) return false;
    }
  }
  return true;
}

// The scans one after another, with the segments JPGalleg takes between
// them, to the end of the picture.
bool decodeProgressive(QVJpegState& s) {
  const int64_t blocks = int64_t{(s.w + 15) & ~15} / 8 * (((s.h + 15) & ~15) / 8);
  for (int c = 0; c < s.components; ++c) {
    s.blocks[c].count = c == 0 ? blocks : blocks / (s.hSampling * s.vSampling);
    // The zeros matter: refineAc takes any non-zero coefficient as one already begun.
    s.blocks[c].coefficients.reset(static_cast<int16_t*>(std::calloc(static_cast<size_t>(s.blocks[c].count) * 64, 2)));
    if (!s.blocks[c].coefficients) return refuse(s, "there is no memory to check it");
  }
  // The first scan's header was read by readHeaders; each later one is read at the end of this
  // loop. Only the end-of-image marker, 0xD9, leads to acceptance.
  while (decodeScan(s)) {
    int marker = 0;
    do {
      while ((marker = getByte(s)) == 0xFF) {
      }
      if (marker == 0xD9) return true;
      if (marker == 0xC4 && !readTables(s)) return false;
      if (marker == 0xDD) readRestartInterval(s);
      if (marker != 0xDA && marker != 0xC4 && marker != 0xDD) {
        return refuse(s, "its scans are followed by a segment the library does not read");
      }
    } while (marker != 0xDA && !s.outside);
    if (s.outside || !readScanHeader(s)) return false;
  }
  // decodeScan failed and has left its reason, or `outside`, in the state.
  return false;
}

}  // namespace

// The zero bytes after the run of 0xFF lie beyond the reader's `end`, so a read that steps
// slightly past it still falls inside the string.
std::string QVJpeg_padded(const std::string& bytes) {
  return bytes + std::string(QV_JPEG_TAIL, '\xFF') + std::string(QV_JPEG_GUARD, '\0');
}

// Returns an empty string for a picture that may be loaded, otherwise the reason it is refused.
std::string QVImageCheck_jpeg(const std::string& bytes) {
  const std::string padded = QVJpeg_padded(bytes);
  QVJpegState s{padded, static_cast<int64_t>(bytes.size() + QV_JPEG_TAIL)};
  // The results are dropped because the state holds the verdict.
  if (readHeaders(s)) s.progressive ? decodeProgressive(s) : baselineTablesDefined(s);
  // Takes precedence over `reason`: after such a read the decoder went on with zeros that are not
  // in the file, so a later reason may come from those.
  if (s.outside) return "its data leads the library's reader past the end of the file";
  return s.reason;
}
