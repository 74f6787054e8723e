/*
 * Turns an image file into a library bitmap: the extension picks a row of a table, the file is
 * read whole, the size its header declares is held against the pixel bound, and only then does a
 * decoder run. The BMP, PCX and TGA loaders read through a packed file whose callbacks serve the
 * bytes in memory, while JPEG bytes go straight to JPGalleg. The size readers decode nothing and
 * answer false when the header is cut short. An extension outside the table is read whole first,
 * then opened by name.
 */
#include "frontend/image.h"

#include <allegro.h>
#include <jpgalleg.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "files/files.h"

namespace {

// The library's packed-file reads over the bytes read, one pushed-back
// character as its loaders expect.
struct QVMemoryReader {
  // Borrowed: the string must outlive the reader.
  const std::string* bytes;
  // The next unread byte, never past the string's size, so that size minus position cannot wrap.
  size_t position;
  int pushed;  // EOF when none
};

QVMemoryReader* readerOf(void* userdata) { return static_cast<QVMemoryReader*>(userdata); }

int readByte(void* userdata) {
  QVMemoryReader* r = readerOf(userdata);
  if (r->pushed != EOF) {
    const int c = r->pushed;
    r->pushed = EOF;
    return c;
  }
  if (r->position >= r->bytes->size()) return EOF;
  // The unsigned cast keeps a 0xFF byte at 255; as a signed char it would be taken for EOF.
  return static_cast<unsigned char>((*r->bytes)[r->position++]);
}

int pushBack(int c, void* userdata) {
  readerOf(userdata)->pushed = c;
  return c;
}

long readBytes(void* p, long n, void* userdata) {
  QVMemoryReader* r = readerOf(userdata);
  auto* out = static_cast<char*>(p);
  long done = 0;
  // A pushed-back character is the first byte of the request. With n of 4, one character pushed
  // back and 2 bytes left, wanted is 3, take is 2 and the short count 3 is returned.
  if (n > 0 && r->pushed != EOF) {
    out[done++] = static_cast<char>(r->pushed);
    r->pushed = EOF;
  }
  const size_t wanted = n > done ? static_cast<size_t>(n - done) : 0;
  const size_t take = std::min(wanted, r->bytes->size() - r->position);
  std::memcpy(out + done, r->bytes->data() + r->position, take);
  r->position += take;
  return done + static_cast<long>(take);
}

// The library's seek skips forward from where the reads are.
int skipBytes(void* userdata, int offset) {
  QVMemoryReader* r = readerOf(userdata);
  if (offset < 0) return -1;
  // The pushed-back character uses up one byte of the skip: an offset of 3 then moves position by
  // 2.
  if (offset > 0 && r->pushed != EOF) {
    r->pushed = EOF;
    --offset;
  }
  const size_t left = r->bytes->size() - r->position;
  // Too long a skip fails but still lands on the end, so later reads find EOF.
  if (static_cast<size_t>(offset) > left) {
    r->position = r->bytes->size();
    return -1;
  }
  r->position += static_cast<size_t>(offset);
  return 0;
}

int atEnd(void* userdata) {
  const QVMemoryReader* r = readerOf(userdata);
  return r->pushed == EOF && r->position >= r->bytes->size();
}

int closeNothing(void*) { return 0; }
int noError(void*) { return 0; }
int noWrite(int, void*) { return EOF; }
long noWrites(const void*, long, void*) { return 0; }

// Filled by position, so the order must stay that of the library's structure.
const PACKFILE_VTABLE MEMORY_READER = {closeNothing, readByte, pushBack, readBytes, noWrite,
                                       noWrites,     skipBytes, atEnd,   noError};

// The size an image's header declares, read as its loader reads it.
struct QVImageSize {
  // 64 bits, so that negating the lowest 32-bit height does not overflow.
  int64_t w;
  int64_t h;
};
using QVSizeReader = bool (*)(const std::string& bytes, QVImageSize* size);

// Checks no bounds: each size reader tests the length before it asks. The unsigned cast stops
// bytes from 0x80 up from spreading their sign into the shifts.
uint32_t byteAt(const std::string& bytes, size_t at) { return static_cast<unsigned char>(bytes[at]); }
int64_t little16(const std::string& b, size_t at) { return byteAt(b, at) | byteAt(b, at + 1) << 8; }
int64_t little32(const std::string& b, size_t at) {
  return static_cast<int32_t>(byteAt(b, at) | byteAt(b, at + 1) << 8 | byteAt(b, at + 2) << 16 | byteAt(b, at + 3) << 24);
}
int64_t big16(const std::string& b, size_t at) { return byteAt(b, at) << 8 | byteAt(b, at + 1); }
uint32_t big32(const std::string& b, size_t at) {
  return byteAt(b, at) << 24 | byteAt(b, at + 1) << 16 | byteAt(b, at + 2) << 8 | byteAt(b, at + 3);
}

// The info header of 12 bytes has 16-bit sizes; the others 32-bit ones,
// with a negative height for rows stored top down.
bool bmpSize(const std::string& b, QVImageSize* size) {
  if (b.size() < 26) return false;
  if (little32(b, 14) == 12) {
    *size = {little16(b, 18), little16(b, 20)};
  } else {
    *size = {little32(b, 18), little32(b, 22)};
    // Bytes A8 FD FF FF read as -600 and become a height of 600.
    if (size->h < 0) size->h = -size->h;
  }
  return true;
}

bool pcxSize(const std::string& b, QVImageSize* size) {
  // The header holds the first and last column and row, both included: 0 and 319 make a width of
  // 320. Corners in the wrong order give zero or less, which declaresFittingSize refuses.
  if (b.size() < 12) return false;
  *size = {little16(b, 8) - little16(b, 4) + 1, little16(b, 10) - little16(b, 6) + 1};
  return true;
}

bool tgaSize(const std::string& b, QVImageSize* size) {
  if (b.size() < 18) return false;
  *size = {little16(b, 12), little16(b, 14)};
  return true;
}

// The frame headers among the markers before the scan data; one that does
// not fit is the one that counts.
bool jpegSize(const std::string& b, QVImageSize* size) {
  bool found = false;
  size_t at = 2;
  while (at + 4 <= b.size() && byteAt(b, at) == 0xFF) {
    const uint32_t marker = byteAt(b, at + 1);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
      at += 2;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9) break;  // the scan, or the end
    const size_t length = static_cast<size_t>(big16(b, at + 2));
    // C4, C8 and CC lie within the range of the frame markers but do not start a frame.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // The sizes reach up to at + 8, beyond the 4 bytes the loop has tested.
      if (at + 9 > b.size()) return false;
      *size = {big16(b, at + 7), big16(b, at + 5)};
      found = true;
      // True here means only that a size was read; the caller tests it again and refuses it.
      if (size->w <= 0 || size->h <= 0 || !QVBitmap_sizeFits(size->w, size->h)) return true;
    }
    // The length counts its own two bytes but not the marker: 17 moves at by 19. Less than 2
    // cannot be a real segment.
    if (length < 2) return false;
    at += 2 + length;
  }
  return found;
}

// An IFF picture's bitmap header chunk.
bool lbmSize(const std::string& b, QVImageSize* size) {
  if (b.size() < 12 || b.compare(0, 4, "FORM") != 0) return false;
  size_t at = 12;
  while (at + 12 <= b.size()) {
    const uint32_t length = big32(b, at + 4);
    if (b.compare(at, 4, "BMHD") == 0) {
      *size = {big16(b, at + 8), big16(b, at + 10)};
      return true;
    }
    // Chunks are padded to an even length, so one of 5 bytes takes 8 + 5 + 1. The sum is made in
    // 64 bits because a length near 4 GB would wrap a 32-bit size_t.
    const uint64_t next = uint64_t{at} + 8 + length + (length & 1);
    if (next > b.size()) break;
    at = static_cast<size_t>(next);
  }
  return false;
}

// An empty image is refused here, since QVBitmap_sizeFits lets a zero side pass.
bool declaresFittingSize(QVSizeReader read, const std::string& bytes) {
  QVImageSize size{};
  return read(bytes, &size) && size.w > 0 && size.h > 0 && QVBitmap_sizeFits(size.w, size.h);
}

using QVPackedLoader = BITMAP* (*)(PACKFILE*, RGB*);

struct QVImageKind {
  const char* extension;
  QVPackedLoader packed;  // NULL: JPEG, decoded by JPGalleg from memory
  QVSizeReader size;
};

constexpr QVImageKind IMAGE_KINDS[] = {
    {"bmp", load_bmp_pf, bmpSize},
    {"pcx", load_pcx_pf, pcxSize},
    {"tga", load_tga_pf, tgaSize},
    {"jpg", nullptr, jpegSize},
};

BITMAP* decode(const QVImageKind& kind, std::string* bytes) {
  if (!declaresFittingSize(kind.size, *bytes)) return nullptr;
  if (!kind.packed) {
    // JPGalleg takes the length as an int.
    if (bytes->size() > static_cast<size_t>(INT_MAX)) return nullptr;
    return load_memory_jpg(bytes->data(), static_cast<int>(bytes->size()), nullptr);
  }
  // The reader is on the stack, so the packed file must be closed before this returns; closing it
  // frees neither the reader nor the bytes.
  QVMemoryReader reader{bytes, 0, EOF};
  PACKFILE* in = pack_fopen_vtable(&MEMORY_READER, &reader);
  if (!in) return nullptr;
  BITMAP* image = kind.packed(in, nullptr);
  pack_fclose(in);
  return image;
}

}  // namespace

BITMAP* QVImage_load(const char* path) {
  if (!path) return nullptr;
  const char* extension = get_extension(path);
  for (const QVImageKind& kind : IMAGE_KINDS) {
    if (ustricmp(extension, kind.extension) != 0) continue;
    std::string bytes;
    // A matching extension settles the outcome: bytes that fail here are not offered to
    // load_bitmap.
    return QVFile_readWhole(path, QV_IMAGE_SIZE_MAX, &bytes) ? decode(kind, &bytes) : nullptr;
  }
  // Checked by what was read just before the library opens the name.
  std::string bytes;
  if (!QVFile_readWhole(path, QV_IMAGE_SIZE_MAX, &bytes)) return nullptr;
  if (ustricmp(extension, "lbm") == 0 && !declaresFittingSize(lbmSize, bytes)) return nullptr;
  return load_bitmap(path, nullptr);
}

// Divides rather than multiplies, so that no product can overflow. For a width of 40000 the
// quotient is 1677, and a height of 40000 is refused; 8192 by 8192 just fits. The test for a zero
// width keeps the division from being by zero.
bool QVBitmap_sizeFits(int64_t w, int64_t h) {
  return w >= 0 && h >= 0 && (w == 0 || h <= QV_BITMAP_PIXELS_MAX / w);
}
