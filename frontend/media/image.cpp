/*
 * Turns an image file into an Allegro bitmap, picking a check and a decoder by the path's
 * extension. QVImage_load reads the file once into a string, and decode runs the kind's check on
 * it before its decoder sees the same bytes. BMP, PCX and TGA reach Allegro through a PACKFILE
 * whose callbacks read that string, while JPEG goes through a padded copy and LBM through a
 * temporary file. The decoders do little checking themselves, so they must not be called on bytes
 * their check has not accepted.
 */
#include "frontend/media/image.h"

#include <allegro.h>
#include <jpgalleg.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/files.h"
#include "files/message.h"
#include "frontend/media/image_check.h"

namespace {

// The library's packed-file reads over the bytes read, one pushed-back
// character as its loaders expect.
struct QVMemoryReader {
  const std::string* bytes;
  size_t position;
  // An int, so that a pushed-back 0xFF byte stays distinct from EOF.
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
  // The cast keeps a 0xFF byte at 255; as a negative char it would read as EOF.
  return static_cast<unsigned char>((*r->bytes)[r->position++]);
}

int pushBack(int c, void* userdata) {
  readerOf(userdata)->pushed = c;
  return c;
}

// The pushed-back character counts as the first of the n bytes. A read near the end returns fewer
// than n, and position never passes the size, so the subtraction below cannot wrap.
long readBytes(void* p, long n, void* userdata) {
  QVMemoryReader* r = readerOf(userdata);
  auto* out = static_cast<char*>(p);
  long done = 0;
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
  // The pushed-back character is the next unread byte, so dropping it uses up one of the skip: an
  // offset of 4 then moves position by 3.
  if (offset > 0 && r->pushed != EOF) {
    r->pushed = EOF;
    --offset;
  }
  const size_t left = r->bytes->size() - r->position;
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

// Nothing to release: the reader lives on decodePacked's stack and the bytes belong to its caller.
int closeNothing(void*) { return 0; }
int noError(void*) { return 0; }
int noWrite(int, void*) { return EOF; }
long noWrites(const void*, long, void*) { return 0; }

// The entries are positional and must keep the order of Allegro's PACKFILE_VTABLE.
const PACKFILE_VTABLE MEMORY_READER = {closeNothing, readByte, pushBack, readBytes, noWrite,
                                       noWrites,     skipBytes, atEnd,   noError};

using QVPackedLoader = BITMAP* (*)(PACKFILE*, RGB*);

BITMAP* decodePacked(QVPackedLoader load, const std::string& bytes) {
  QVMemoryReader reader{&bytes, 0, EOF};
  PACKFILE* in = pack_fopen_vtable(&MEMORY_READER, &reader);
  if (!in) return nullptr;
  BITMAP* image = load(in, nullptr);
  pack_fclose(in);
  return image;
}

// An RLE BMP goes to the library as wide as its padded rows.
BITMAP* decodeBmp(const std::string& bytes) {
  // Only the 40-byte info header (0x28) has a compression field, and 14 + 40 gives the 54. The
  // explicit length 4 keeps the zero bytes in the compared string. One byte is enough, as the
  // check refuses kinds above 3.
  const uint32_t compression = bytes.size() >= 54 && bytes.compare(14, 4, std::string("\x28\0\0\0", 4)) == 0
                                   ? static_cast<unsigned char>(bytes[30])
                                   : 0;
  if (compression != 1 && compression != 2) return decodePacked(load_bmp_pf, bytes);
  const int64_t w = static_cast<unsigned char>(bytes[18]) | static_cast<unsigned char>(bytes[19]) << 8 |
                    static_cast<unsigned char>(bytes[20]) << 16 | static_cast<unsigned char>(bytes[21]) << 24;
  // At 4 bits a pixel, a width of 5 takes 20 bits, padded to 32, so the row is 8 pixels wide.
  const int64_t padded = QVBmp_rleRowPixels(w, compression == 1 ? 8 : 4);
  std::string widened = bytes;
  // Puts the padded width back into the header's little-endian field, low byte first.
  for (int i = 0; i < 4; ++i) widened[18 + i] = static_cast<char>(padded >> (8 * i));
  BITMAP* image = decodePacked(load_bmp_pf, widened);
  if (!image || padded == w) return image;
  BITMAP* cut = create_bitmap_ex(bitmap_color_depth(image), static_cast<int>(w), image->h);
  if (cut) blit(image, cut, 0, 0, 0, 0, cut->w, cut->h);
  // The wide bitmap is freed even when the cut one could not be made; the result is then null.
  destroy_bitmap(image);
  return cut;
}

// The library reads an IFF picture only by name: it is given a private
// copy of the checked bytes, so what it decodes is what was checked.
BITMAP* decodeLbm(const std::string& bytes) {
  const char* folder = std::getenv("TMPDIR");
  std::string name = std::string(folder && *folder ? folder : "/tmp") + "/qv-image.XXXXXX";
  // mkstemp replaces the X's in place, so name holds the real path from here on.
  const int fd = mkstemp(name.data());
  if (fd < 0) return nullptr;
  size_t written = 0;
  // write may take only part of the bytes, so it goes on until all are out or a call fails.
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  close(fd);
  // A partly written copy is never decoded, and the file is removed either way.
  BITMAP* image = written == bytes.size() ? load_lbm(name.c_str(), nullptr) : nullptr;
  unlink(name.c_str());
  return image;
}

BITMAP* decodePcx(const std::string& bytes) { return decodePacked(load_pcx_pf, bytes); }
BITMAP* decodeTga(const std::string& bytes) { return decodePacked(load_tga_pf, bytes); }

using QVImageCheck = std::string (*)(const std::string& bytes);
using QVImageDecoder = BITMAP* (*)(const std::string& bytes);

struct QVImageKind {
  const char* extension;
  QVImageCheck check;
  QVImageDecoder decode;
};

// Extensions match whole, so "photo.JPG" finds the jpg entry but "photo.jpeg" finds none.
constexpr QVImageKind IMAGE_KINDS[] = {
    {"bmp", QVImageCheck_bmp, decodeBmp}, {"pcx", QVImageCheck_pcx, decodePcx},
    {"tga", QVImageCheck_tga, decodeTga}, {"jpg", QVImageCheck_jpeg, QVImage_decodeJpeg},
    {"lbm", QVImageCheck_lbm, decodeLbm},
};

BITMAP* decode(const QVImageKind& kind, const char* path, const std::string& bytes) {
  if (const std::string reason = kind.check(bytes); !reason.empty()) {
    QVMessage_reportf("Image %s refused: %s\n", path, reason.c_str());
    return nullptr;
  }
  BITMAP* image = kind.decode(bytes);
  if (!image) QVMessage_reportf("Image %s refused: it does not decode\n", path);
  return image;
}

}  // namespace

// The caller owns the returned bitmap and frees it with destroy_bitmap.
BITMAP* QVImage_load(const char* path) {
  if (!path) return nullptr;
  const char* extension = get_extension(path);
  for (const QVImageKind& kind : IMAGE_KINDS) {
    if (ustricmp(extension, kind.extension) != 0) continue;
    std::string bytes;
    return QVFile_readWhole(path, QV_IMAGE_SIZE_MAX, &bytes) ? decode(kind, path, bytes) : nullptr;
  }
  // Only a file that is there is refused for its kind; a missing one is
  // the caller's fallback.
  std::string bytes;
  if (QVFile_readWhole(path, QV_IMAGE_SIZE_MAX, &bytes)) {
    QVMessage_reportf("Image %s refused: the game reads BMP, PCX, TGA, LBM and JPG images only\n", path);
  }
  return nullptr;
}

BITMAP* QVImage_decodeJpeg(const std::string& bytes) {
  std::string padded = QVJpeg_padded(bytes);
  if (padded.size() > static_cast<size_t>(INT_MAX)) return nullptr;
  // The size passed counts the tail but not the guard bytes: a 1000-byte file is given as 1064.
  return load_memory_jpg(padded.data(), static_cast<int>(bytes.size() + QV_JPEG_TAIL), nullptr);
}
