#include "frontend/media/image_check.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/media/bitmap_size.h"
#include "frontend/media/image_bytes.h"

std::string QVImageReason_size(int64_t w, int64_t h) {
  if (w > 0 && h > 0 && QVBitmap_sizeFits(w, h)) return "";
  return QVImageReason_format("its header gives a size of %lld x %lld, none or more pixels than 8192 x 8192",
                              static_cast<long long>(w), static_cast<long long>(h));
}

namespace {

std::string pastTheEnd(const char* what, size_t fileSize) {
  return QVImageReason_format("its %s runs past the end of the file (%zu bytes)", what, fileSize);
}

// ---- BMP --------------------------------------------------------------------

struct QVBmpHeader {
  uint32_t pixelOffset;
  size_t headersEnd;
  int64_t w;
  int64_t h;
  uint32_t bits;
  uint32_t compression;
  uint32_t coloursUsed;
};

constexpr uint32_t BMP_RGB = 0, BMP_RLE8 = 1, BMP_RLE4 = 2, BMP_BITFIELDS = 3;

// The compression and depth pairs the library decodes; with bit fields,
// only the three mask sets it knows.
std::string bmpKindReason(const QVBytes& in, const QVBmpHeader& h) {
  switch (h.compression) {
    case BMP_RGB:
      if (h.bits == 1 || h.bits == 4 || h.bits == 8 || h.bits == 16 || h.bits == 24 || h.bits == 32) return "";
      break;
    case BMP_RLE8:
    case BMP_RLE4:
      if (h.bits != (h.compression == BMP_RLE8 ? 8u : 4u)) break;
      return "";
    case BMP_BITFIELDS: {
      if (!in.has(h.headersEnd, 12)) return pastTheEnd("bit masks", in.size());
      const uint32_t red = in.le32(h.headersEnd);
      const uint32_t blue = in.le32(h.headersEnd + 8);
      const bool masks16 = blue == 0x1F && (red == 0x7C00 || red == 0xF800);
      const bool masks32 = blue == 0xFF && red == 0xFF0000;
      if ((h.bits == 16 && masks16) || (h.bits == 32 && masks32)) return "";
      return QVImageReason_format("its %u-bit pixels have bit masks the library does not read", h.bits);
    }
    default:
      return QVImageReason_format("its compression kind %u is not one the library reads", h.compression);
  }
  return QVImageReason_format("its %u-bit pixels with compression kind %u are not a kind the library reads", h.bits,
                              h.compression);
}

// Mirrors the library's RLE8 and RLE4 decoders, which write each pixel
// where the stream says without looking at the bitmap's bounds.
std::string bmpRleReason(const QVBytes& in, const QVBmpHeader& h, size_t at) {
  QVByteStream s{in, at, false};
  const bool four = h.compression == BMP_RLE4;
  const int64_t w = QVBmp_rleRowPixels(h.w, h.bits);
  int64_t line = h.h - 1;
  bool endOfPicture = false;
  bool outside = false;
  auto write = [&](int64_t pos) { outside = outside || line < 0 || line >= h.h || pos < 0 || pos >= w; };
  while (!endOfPicture) {
    int64_t pos = 0;
    bool endOfLine = false;
    while (!endOfLine && !endOfPicture) {
      const uint32_t count = s.next();
      const uint32_t value = s.next();
      if (count > 0) {
        for (uint32_t j = 0; j < count && !outside; ++j) write(pos++);
      } else if (value == 0) {
        endOfLine = true;
      } else if (value == 1) {
        endOfPicture = true;
      } else if (value == 2) {
        pos += s.next();
        line -= s.next();
      } else {
        for (uint32_t j = 0; j < value && !outside; ++j) {
          if (!four) s.next();
          if (four && j % 4 == 0) s.skip(2);
          write(pos++);
        }
        if (!four && value % 2 == 1) s.next();
      }
      if (s.past) return pastTheEnd("RLE data", in.size());
      if (outside) return "its RLE data writes outside the picture";
      if (pos - 1 > w) endOfLine = true;
    }
    if (--line < 0) endOfPicture = true;
  }
  return "";
}

}  // namespace

std::string QVImageCheck_bmp(const std::string& bytes) {
  const QVBytes in{bytes};
  if (!in.has(0, 18) || in.le16(0) != 0x4D42) return "not a BMP file";
  const uint32_t infoSize = in.le32(14);
  if (infoSize != 40 && infoSize != 12) {
    return QVImageReason_format("its info header of %u bytes is not one the library reads (12 or 40)", infoSize);
  }
  QVBmpHeader h{in.le32(10), 14 + size_t{infoSize}, 0, 0, 0, BMP_RGB, 0};
  if (!in.has(0, h.headersEnd)) return pastTheEnd("info header", in.size());
  if (infoSize == 12) {
    h.w = in.le16(18), h.h = in.le16(20), h.bits = in.le16(24);
  } else {
    h.w = static_cast<int32_t>(in.le32(18)), h.h = static_cast<int32_t>(in.le32(22)), h.bits = in.le16(28);
    h.compression = in.le32(30), h.coloursUsed = in.le32(46);
  }
  // The library makes its bitmap with the height as stored, so a negative
  // one asks the allocator for a negative size.
  if (h.h < 0) return "its rows are stored top down, which the library does not read";
  if (std::string reason = QVImageReason_size(h.w, h.h); !reason.empty()) return reason;
  if (std::string reason = bmpKindReason(in, h); !reason.empty()) return reason;
  // The library reads a byte at a time up to the offset it is given.
  if (h.pixelOffset < h.headersEnd || h.pixelOffset > in.size()) {
    return QVImageReason_format("its pixel data offset %u lies outside the file's %zu bytes after its headers",
                                h.pixelOffset, in.size());
  }
  const uint64_t paletteBytes = h.pixelOffset - h.headersEnd;
  if (h.bits <= 8 && h.coloursUsed > (1u << h.bits)) {
    return QVImageReason_format("it says it uses %u colours, past the %u that %u-bit pixels reach", h.coloursUsed,
                                1u << h.bits, h.bits);
  }
  if (h.compression != BMP_BITFIELDS && uint64_t{h.coloursUsed} * 4 > paletteBytes) {
    return QVImageReason_format("its %u colours do not fit before its pixel data", h.coloursUsed);
  }
  // Bit masks come right after the header, and the pixels right after them.
  const size_t start = h.compression == BMP_BITFIELDS ? h.headersEnd + 12 : h.pixelOffset;
  if (h.compression == BMP_RLE8 || h.compression == BMP_RLE4) return bmpRleReason(in, h, start);
  const uint64_t rowBytes = (static_cast<uint64_t>(h.w) * h.bits + 31) / 32 * 4;
  if (!in.has(start, rowBytes * static_cast<uint64_t>(h.h))) return pastTheEnd("pixel data", in.size());
  return "";
}

// ---- PCX --------------------------------------------------------------------

std::string QVImageCheck_pcx(const std::string& bytes) {
  const QVBytes in{bytes};
  constexpr size_t HEADER = 128;
  if (!in.has(0, HEADER)) return "not a PCX file: its header is cut short";
  if (in.u8(3) != 8) return QVImageReason_format("its %u bits a pixel in a plane are not the 8 the library reads", in.u8(3));
  const int64_t w = int64_t{in.le16(8)} - in.le16(4) + 1;
  const int64_t h = int64_t{in.le16(10)} - in.le16(6) + 1;
  if (std::string reason = QVImageReason_size(w, h); !reason.empty()) return reason;
  const uint32_t planes = in.u8(65);
  if (planes != 1 && planes != 3) return QVImageReason_format("its %u colour planes are not 1 or 3", planes);
  const uint32_t rowBytes = in.le16(66);
  if (rowBytes < w) {
    return QVImageReason_format("its rows of %u bytes are shorter than its width of %lld", rowBytes,
                                static_cast<long long>(w));
  }
  // The library decodes every row's planes from the RLE stream, reading on
  // past the end: the stream must hold them all.
  QVByteStream s{in, HEADER, false};
  const uint64_t perRow = uint64_t{rowBytes} * planes;
  for (int64_t y = 0; y < h; ++y) {
    for (uint64_t x = 0; x < perRow && !s.past;) {
      const uint32_t c = s.next();
      x += (c & 0xC0) == 0xC0 ? (s.next(), c & 0x3F) : 1;
    }
    if (s.past) return pastTheEnd("RLE data", in.size());
  }
  return "";
}

// ---- TGA --------------------------------------------------------------------

namespace {

// The pixel data of a TGA whose every row is its own run of RLE packets:
// the library starts each row afresh and writes a packet whole, so one
// that crosses a row's end writes past the row.
std::string tgaRleReason(const QVBytes& in, size_t at, int64_t w, int64_t h, uint32_t pixelBytes) {
  QVByteStream s{in, at, false};
  for (int64_t y = 0; y < h; ++y) {
    int64_t done = 0;
    while (done < w && !s.past) {
      const uint32_t packet = s.next();
      const uint32_t count = (packet & 0x7F) + 1;
      s.skip((packet & 0x80) ? pixelBytes : count * pixelBytes);
      done += count;
    }
    if (s.past) return pastTheEnd("RLE data", in.size());
    if (done > w) return "an RLE packet of its crosses the end of a row";
  }
  return "";
}

}  // namespace

std::string QVImageCheck_tga(const std::string& bytes) {
  const QVBytes in{bytes};
  if (!in.has(0, 18)) return "not a TGA file: its header is cut short";
  const uint32_t mapType = in.u8(1), type = in.u8(2), first = in.le16(3), colours = in.le16(5);
  const uint32_t entryBits = in.u8(7), bits = in.u8(16);
  const int64_t w = in.le16(12), h = in.le16(14);
  if (mapType > 1) return QVImageReason_format("its colour-map type %u is not one the library reads", mapType);
  size_t at = 18 + size_t{in.u8(0)};
  if (mapType == 1) {
    // The library reads the map into 256 entries on its stack.
    if (colours > 256) {
      return QVImageReason_format("its colour map has %u entries, past the 256 the library holds", colours);
    }
    if (first + colours > 256) {
      return QVImageReason_format("its colour map runs from entry %u to %u, past the 256 the library holds", first,
                                  first + colours - 1);
    }
    if (colours > 0 && entryBits != 16 && entryBits != 24 && entryBits != 32) {
      return QVImageReason_format("its colour-map entries of %u bits are not of a size the library reads", entryBits);
    }
    at += size_t{colours} * (entryBits / 8);
  }
  const uint32_t kind = type & 7;
  const bool mapped = kind == 1 && mapType == 1 && bits == 8;
  const bool trueColour = kind == 2 && mapType == 0 && (bits == 15 || bits == 16 || bits == 24 || bits == 32);
  const bool grey = kind == 3 && mapType == 0 && bits == 8;
  if (!mapped && !trueColour && !grey) {
    return QVImageReason_format("its image type %u with %u-bit pixels is not a kind the library reads", type, bits);
  }
  if (std::string reason = QVImageReason_size(w, h); !reason.empty()) return reason;
  if (!in.has(0, at)) return pastTheEnd("colour map", in.size());
  const uint32_t pixelBytes = (bits + 7) / 8;
  if (type & 8) return tgaRleReason(in, at, w, h, pixelBytes);
  if (!in.has(at, static_cast<uint64_t>(w * h) * pixelBytes)) return pastTheEnd("pixel data", in.size());
  return "";
}

// ---- LBM --------------------------------------------------------------------

namespace {

struct QVLbmHeader {
  int64_t w;
  int64_t h;
  uint32_t planes;
  bool compressed;
  bool pbm;  // chunky pixels, a byte each; else bit planes
  uint32_t rowBytes;
};

// The bits of a plane's byte that stand for pixels inside the row.
uint32_t insideBits(int64_t x, int64_t w) {
  const int64_t left = w - x * 8;
  if (left >= 8) return 0xFF;
  return left <= 0 ? 0 : (0xFF << (8 - left)) & 0xFF;
}

// The bits of a plane's byte the library sets pixels from: every bit but
// in the last byte of a row whose width is not a whole number of bytes.
uint32_t readBits(int64_t x, const QVLbmHeader& h) {
  if ((h.w & 7) == 0 || x < static_cast<int64_t>(h.rowBytes) - 1) return 0xFF;
  return (0xFF << (8 - (h.w & 7))) & 0xFF;
}

// Mirrors the library's BODY decoder, which unpacks each row's packets
// into a buffer of one row with no bound and sets a pixel for each bit.
std::string lbmBodyReason(const QVBytes& in, const QVLbmHeader& h, size_t* at) {
  QVByteStream s{in, *at, false};
  std::vector<uint8_t> row(h.rowBytes);
  const uint32_t planes = h.pbm ? 1 : h.planes;
  for (int64_t y = 0; y < h.h; ++y) {
    for (uint32_t plane = 0; plane < planes; ++plane) {
      for (uint32_t i = 0; i < h.rowBytes && !s.past;) {
        const uint32_t packet = h.compressed ? s.next() : 0x7F;
        if (packet == 128) continue;
        const uint32_t count = h.compressed ? (packet < 128 ? packet + 1 : 257 - packet) : h.rowBytes;
        if (i + count > h.rowBytes) return "an RLE packet of its runs past the end of a row";
        const uint32_t repeated = packet > 128 ? s.next() : 0;
        for (uint32_t k = 0; k < count; ++k) row[i + k] = static_cast<uint8_t>(packet > 128 ? repeated : s.next());
        i += count;
      }
      if (s.past) return pastTheEnd("BODY", in.size());
      for (uint32_t x = 0; x < h.rowBytes && !h.pbm; ++x) {
        if (row[x] & readBits(x, h) & ~insideBits(x, h.w)) return "its bit planes set pixels past the end of a row";
      }
    }
  }
  *at = s.at;
  return "";
}

std::string lbmHeaderReason(const QVBytes& in, QVLbmHeader* h) {
  if (!in.has(0, 40) || in.text(0, 4) != "FORM") return "not an IFF picture";
  h->pbm = in.text(8, 4) == "PBM ";
  if (!h->pbm && in.text(8, 4) != "ILBM") return "not an ILBM or PBM picture";
  if (in.text(12, 4) != "BMHD" || in.be32(16) != 20) return "it does not begin with a bitmap header of 20 bytes";
  h->w = in.be16(20), h->h = in.be16(22), h->planes = in.u8(28), h->compressed = in.u8(30) == 1;
  if (h->planes < 1 || h->planes > 8) return QVImageReason_format("its %u bit planes are not 1 to 8", h->planes);
  if (in.u8(30) > 1) return QVImageReason_format("its compression kind %u is not one the library reads", in.u8(30));
  if (std::string reason = QVImageReason_size(h->w, h->h); !reason.empty()) return reason;
  // The library copies a PBM row of odd width with its padding byte.
  if (h->pbm && (h->w & 1)) {
    return QVImageReason_format("it is a PBM picture of odd width %lld, which the library copies past each row",
                                static_cast<long long>(h->w));
  }
  h->rowBytes = static_cast<uint32_t>(h->pbm ? h->w : (h->w + 7) / 8);
  h->rowBytes += h->rowBytes & 1;
  return "";
}

}  // namespace

// Walks the chunks as the library does: a colour map is read without its
// padding byte, a BODY ends where its packets end, and the walk stops once
// both are read.
std::string QVImageCheck_lbm(const std::string& bytes) {
  const QVBytes in{bytes};
  QVLbmHeader h{};
  if (std::string reason = lbmHeaderReason(in, &h); !reason.empty()) return reason;
  size_t at = 40;
  bool colourMap = false, body = false;
  while (!(colourMap && body) && in.has(at, 4)) {
    const std::string id = in.text(at, 4);
    if (!in.has(at, 8)) return QVImageReason_format("its %s chunk is cut short", id.c_str());
    const uint32_t length = in.be32(at + 4);
    at += 8;
    if (id == "CMAP") {
      // The library reads the map into 256 entries on its stack.
      if (length > 768) return QVImageReason_format("its colour map of %u bytes is past the 768 of 256 colours", length);
      if (!in.has(at, length / 3 * 3)) return pastTheEnd("colour map", in.size());
      at += length / 3 * 3;
      colourMap = true;
    } else if (id == "BODY") {
      if (body) return "it has a second BODY before its colour map";
      if (std::string reason = lbmBodyReason(in, h, &at); !reason.empty()) return reason;
      body = true;
    } else {
      const uint64_t skipped = uint64_t{length} + (length & 1);
      if (!in.has(at, skipped)) {
        return QVImageReason_format("its %s chunk of %u bytes runs past the end of the file (%zu bytes)", id.c_str(),
                                    length, in.size());
      }
      at += static_cast<size_t>(skipped);
    }
  }
  return "";
}
