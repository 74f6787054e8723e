// Small image files built byte by byte, each field named, for the image
// tests and the fuzz seeds: the header of every kind the game reads, with
// whatever data a case needs after it.
#pragma once

#include <cstdint>
#include <string>

inline std::string QVTestImage_le16(uint32_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)}; }
inline std::string QVTestImage_le32(uint32_t v) { return QVTestImage_le16(v & 0xFFFF) + QVTestImage_le16(v >> 16); }
inline std::string QVTestImage_be16(uint32_t v) { return {static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v & 0xFF)}; }
inline std::string QVTestImage_be32(uint32_t v) { return QVTestImage_be16(v >> 16) + QVTestImage_be16(v & 0xFFFF); }

// A BMP with a 40-byte info header; `rest` (palette, masks, pixels)
// follows it, and the pixel offset says where the pixels start.
inline std::string QVTestImage_bmp(int32_t w, int32_t h, uint32_t bits, uint32_t compression, uint32_t coloursUsed,
                                   uint32_t pixelOffset, const std::string& rest) {
  return "BM" + QVTestImage_le32(54 + static_cast<uint32_t>(rest.size())) + QVTestImage_le32(0) +
         QVTestImage_le32(pixelOffset) + QVTestImage_le32(40) + QVTestImage_le32(static_cast<uint32_t>(w)) +
         QVTestImage_le32(static_cast<uint32_t>(h)) + QVTestImage_le16(1) + QVTestImage_le16(bits) +
         QVTestImage_le32(compression) + QVTestImage_le32(0) + QVTestImage_le32(2835) + QVTestImage_le32(2835) +
         QVTestImage_le32(coloursUsed) + QVTestImage_le32(0) + rest;
}

struct QVTestTga {
  uint32_t mapType, type, first, colours, entryBits, w, h, bits;
  uint32_t descriptor = 0;
};
inline std::string QVTestImage_tga(const QVTestTga& t, const std::string& rest) {
  return std::string{0, static_cast<char>(t.mapType), static_cast<char>(t.type)} + QVTestImage_le16(t.first) +
         QVTestImage_le16(t.colours) + static_cast<char>(t.entryBits) + QVTestImage_le32(0) + QVTestImage_le16(t.w) +
         QVTestImage_le16(t.h) + static_cast<char>(t.bits) + static_cast<char>(t.descriptor) + rest;
}

// A PCX header of 128 bytes, RLE-coded data after it.
inline std::string QVTestImage_pcx(uint32_t w, uint32_t h, uint32_t planes, uint32_t rowBytes, uint32_t bits,
                                   const std::string& rest) {
  std::string header = std::string{10, 5, 1, static_cast<char>(bits)} + QVTestImage_le16(0) + QVTestImage_le16(0) +
                       QVTestImage_le16(w - 1) + QVTestImage_le16(h - 1) + QVTestImage_le16(72) +
                       QVTestImage_le16(72) + std::string(48, '\0') + '\0' + static_cast<char>(planes) +
                       QVTestImage_le16(rowBytes) + QVTestImage_le16(1);
  return header + std::string(128 - header.size(), '\0') + rest;
}

// An IFF chunk; its length is its data's unless given, with the pad byte
// of an odd length.
inline std::string QVTestImage_chunk(const char* id, const std::string& data, int64_t length = -1) {
  const uint32_t stated = length < 0 ? static_cast<uint32_t>(data.size()) : static_cast<uint32_t>(length);
  return std::string(id, 4) + QVTestImage_be32(stated) + data + std::string(data.size() & 1, '\0');
}

// An ILBM or PBM picture: its bitmap header, then the chunks given.
inline std::string QVTestImage_lbm(const char* form, uint32_t w, uint32_t h, uint32_t planes, uint32_t compression,
                                   const std::string& chunks) {
  const std::string header = QVTestImage_be16(w) + QVTestImage_be16(h) + QVTestImage_be32(0) +
                             static_cast<char>(planes) + '\0' + static_cast<char>(compression) + '\0' +
                             QVTestImage_be16(0) + std::string{10, 11} + QVTestImage_be16(w) + QVTestImage_be16(h);
  return QVTestImage_chunk("FORM", std::string(form, 4) + QVTestImage_chunk("BMHD", header) + chunks);
}

// A grey 16 x 16 JPEG of four blocks with one-code Huffman tables, as
// JPGalleg reads it: baseline, each block a DC of 0 and an end of block;
// or progressive, a DC scan and then a scan of coefficient 63 alone, whose
// last block may hold a run of 15 zeros that reaches past coefficient 63.
struct QVTestJpeg {
  bool progressive = false;
  bool runPastTheBlock = false;
  uint32_t precision = 8;
  uint32_t componentId = 1;
  uint32_t sampling = 0x11;
  uint32_t scanId = 1;
  uint32_t scanTables = 0x00;
  uint32_t dcCodesOfOneBit = 1;
  bool secondFrame = false;
};

inline std::string QVTestImage_jpegSegment(uint32_t marker, const std::string& payload) {
  return std::string{'\xFF', static_cast<char>(marker)} + QVTestImage_be16(static_cast<uint32_t>(payload.size()) + 2) +
         payload;
}

inline std::string QVTestImage_jpeg(const QVTestJpeg& j) {
  auto counts = [](uint32_t oneBit, uint32_t twoBits) {
    std::string c(16, '\0');
    c[0] = static_cast<char>(oneBit), c[1] = static_cast<char>(twoBits);
    return c;
  };
  const std::string frame = QVTestImage_jpegSegment(
      j.progressive ? 0xC2 : 0xC0, std::string{static_cast<char>(j.precision)} + QVTestImage_be16(16) +
                                       QVTestImage_be16(16) + std::string{1, static_cast<char>(j.componentId),
                                                                          static_cast<char>(j.sampling), 0});
  // Progressive: "0" is coefficient 63 of 1 (with a bit of value), "10" a
  // run of 15 zeros then a 1.
  const std::string acTable = j.progressive ? counts(1, 1) + "\x01\xF1" : counts(1, 0) + std::string(1, '\0');
  const std::string dcValues(j.dcCodesOfOneBit, '\0');
  auto scan = [&](uint32_t start, uint32_t end) {
    return QVTestImage_jpegSegment(0xDA, std::string{1, static_cast<char>(j.scanId), static_cast<char>(j.scanTables),
                                                     static_cast<char>(start), static_cast<char>(end), 0});
  };
  std::string out = std::string("\xFF\xD8") +
                    QVTestImage_jpegSegment(0xE0, std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14)) +
                    QVTestImage_jpegSegment(0xDB, std::string(1, '\0') + std::string(64, '\x01')) + frame +
                    (j.secondFrame ? frame : "") +
                    QVTestImage_jpegSegment(0xC4, std::string(1, '\0') + counts(j.dcCodesOfOneBit, 0) + dcValues +
                                                      std::string(1, '\x10') + acTable);
  if (!j.progressive) return out + scan(0, 63) + std::string(1, '\0') + "\xFF\xD9";
  // Four DC codes "0", then three blocks of "0" and a value bit, the last
  // "0" and a bit, or "10" and a bit.
  return out + scan(0, 0) + "\x0F" + scan(63, 63) + (j.runPastTheBlock ? std::string("\x02\x7F") : std::string(1, '\0')) +
         "\xFF\xD9";
}
