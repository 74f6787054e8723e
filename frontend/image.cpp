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
  const std::string* bytes;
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

int closeNothing(void*) { return 0; }
int noError(void*) { return 0; }
int noWrite(int, void*) { return EOF; }
long noWrites(const void*, long, void*) { return 0; }

const PACKFILE_VTABLE MEMORY_READER = {closeNothing, readByte, pushBack, readBytes, noWrite,
                                       noWrites,     skipBytes, atEnd,   noError};

using QVPackedLoader = BITMAP* (*)(PACKFILE*, RGB*);

struct QVImageKind {
  const char* extension;
  QVPackedLoader packed;  // NULL: JPEG, decoded by JPGalleg from memory
};

constexpr QVImageKind IMAGE_KINDS[] = {
    {"bmp", load_bmp_pf}, {"pcx", load_pcx_pf}, {"tga", load_tga_pf}, {"jpg", nullptr},
};

BITMAP* decode(const QVImageKind& kind, std::string* bytes) {
  if (!kind.packed) {
    if (bytes->size() > static_cast<size_t>(INT_MAX)) return nullptr;
    return load_memory_jpg(bytes->data(), static_cast<int>(bytes->size()), nullptr);
  }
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
    return QVFile_readWhole(path, QV_IMAGE_SIZE_MAX, &bytes) ? decode(kind, &bytes) : nullptr;
  }
  // Checked by what was opened just before the library opens the name.
  if (!QVFile_openForReading(path, QV_IMAGE_SIZE_MAX)) return nullptr;
  return load_bitmap(path, nullptr);
}
