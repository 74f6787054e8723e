// Allegro datafiles built field by field, for the datafile tests and the
// fuzz seeds: the smallest file that shows a fault, or one the loader reads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline std::string QVTestDat_u16(uint32_t v) { return {static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v & 0xFF)}; }
inline std::string QVTestDat_u32(uint32_t v) { return QVTestDat_u16(v >> 16) + QVTestDat_u16(v & 0xFFFF); }

// An object: its NAME property when given, its type, then its data with
// both sizes; `size` stands in the place of the data's own size when set.
inline std::string QVTestDat_object(std::string_view type, std::string_view data, std::string_view name = "",
                                    int64_t size = -1) {
  std::string bytes;
  if (!name.empty()) bytes += "propNAME" + QVTestDat_u32(static_cast<uint32_t>(name.size())) + std::string(name);
  const uint32_t declared = static_cast<uint32_t>(size >= 0 ? size : static_cast<int64_t>(data.size()));
  return bytes + std::string(type) + QVTestDat_u32(declared) + QVTestDat_u32(declared) + std::string(data);
}

// A nested datafile's data: the count and the objects.
inline std::string QVTestDat_objects(const std::vector<std::string>& objects) {
  std::string bytes = QVTestDat_u32(static_cast<uint32_t>(objects.size()));
  for (const std::string& object : objects) bytes += object;
  return bytes;
}

// LZSS packing of literals only: each eight bytes after a flag byte of all ones.
inline std::string QVTestDat_pack(std::string_view bytes) {
  std::string packed;
  for (size_t at = 0; at < bytes.size(); at += 8) {
    packed.push_back(static_cast<char>(0xFF));
    packed += bytes.substr(at, 8);
  }
  return packed;
}

// An object packed on its own: the packed size, then the negative size.
inline std::string QVTestDat_packedObject(std::string_view type, std::string_view data) {
  const std::string packed = QVTestDat_pack(data);
  return std::string(type) + QVTestDat_u32(static_cast<uint32_t>(packed.size())) +
         QVTestDat_u32(static_cast<uint32_t>(-static_cast<int64_t>(data.size()))) + packed;
}

// A whole file, packed ("slh!") or not ("slh.").
inline std::string QVTestDat_file(const std::vector<std::string>& objects, bool packed = false) {
  const std::string contents = "ALL." + QVTestDat_objects(objects);
  return packed ? "slh!" + QVTestDat_pack(contents) : "slh." + contents;
}

// A bitmap object's data: depth, size and zero pixels of the file's width.
inline std::string QVTestDat_bitmap(int bits, uint32_t w, uint32_t h, int64_t pixelBytes = -1) {
  const uint32_t perPixel = bits == 8 ? 1 : bits == 15 || bits == 16 ? 2 : bits < 0 ? 4 : 3;
  const size_t bytes = pixelBytes >= 0 ? static_cast<size_t>(pixelBytes) : size_t{w} * h * perPixel;
  return QVTestDat_u16(static_cast<uint16_t>(bits)) + QVTestDat_u16(w) + QVTestDat_u16(h) + std::string(bytes, '\0');
}

// A sample object's data: depth (negative: stereo), rate, length and data.
inline std::string QVTestDat_sample(int bits, uint32_t length, int64_t dataBytes = -1) {
  const uint32_t bytes = length * static_cast<uint32_t>((bits < 0 ? -bits : bits) / 8) * (bits < 0 ? 2 : 1);
  return QVTestDat_u16(static_cast<uint16_t>(bits)) + QVTestDat_u16(22050) + QVTestDat_u32(length) +
         std::string(dataBytes >= 0 ? static_cast<size_t>(dataBytes) : bytes, '\x40');
}

// A font of this era's data: ranges of one glyph each, 8 x 2 pixels.
inline std::string QVTestDat_font(const std::vector<uint8_t>& depths) {
  std::string bytes = QVTestDat_u16(0) + QVTestDat_u16(static_cast<uint32_t>(depths.size()));
  uint32_t character = 32;
  for (uint8_t depth : depths) {
    bytes += std::string(1, static_cast<char>(depth)) + QVTestDat_u32(character) + QVTestDat_u32(character);
    ++character;
    const size_t pixels = depth == 1 ? 2 : 16 * size_t{depth == 8 ? 1u : depth == 16 ? 2u : 3u};
    bytes += QVTestDat_u16(8) + QVTestDat_u16(2) + std::string(pixels, '\x01');
  }
  return bytes;
}

// Every kind of object the loader reads, in a small form the check takes,
// with a JPEG image's bytes as the JPEG object.
inline std::vector<std::string> QVTestDat_everyKind(const std::string& jpeg) {
  const std::string rle8 = QVTestDat_u16(8) + QVTestDat_u16(3) + QVTestDat_u16(2) + QVTestDat_u32(6) +
                           std::string("\x02\x05\x06\xFF\x00\x00", 6);
  const std::string rle16 = QVTestDat_u16(16) + QVTestDat_u16(3) + QVTestDat_u16(1) + QVTestDat_u32(10) +
                            std::string("\xFE\xFF\x01\x00\x34\x12\x1F\xF8", 8);
  const std::string rle32 = QVTestDat_u16(32) + QVTestDat_u16(2) + QVTestDat_u16(1) + QVTestDat_u32(12) +
                            std::string("\x01\x00\x00\x00\x10\x20\x30\xFF\x00\xFF\x00", 11);
  const std::string fixedFont = QVTestDat_u16(8) + std::string(224 * 8, '\x0F');
  std::string propFont = QVTestDat_u16(0xFFFF);
  for (int i = 0; i < 224; ++i) propFont += QVTestDat_u16(2) + QVTestDat_u16(3) + std::string(6, '\x01');
  std::string midi = QVTestDat_u16(96) + QVTestDat_u32(3) + "\x90\x40\x7F";
  for (int track = 1; track < 32; ++track) midi += QVTestDat_u32(0);
  return {
      QVTestDat_object("BMP ", QVTestDat_bitmap(8, 3, 2), "b8"),
      QVTestDat_object("BMP ", QVTestDat_bitmap(15, 3, 2), "b15"),
      QVTestDat_object("BMP ", QVTestDat_bitmap(16, 3, 2), "b16"),
      QVTestDat_object("BMP ", QVTestDat_bitmap(24, 3, 2), "b24"),
      QVTestDat_object("BMP ", QVTestDat_bitmap(32, 3, 2), "b32"),
      QVTestDat_object("BMP ", QVTestDat_bitmap(-32, 3, 2), "b32a"),
      QVTestDat_object("BMP ", QVTestDat_bitmap(8, 0, 0), "empty"),
      QVTestDat_object("CMP ", QVTestDat_bitmap(8, 2, 2), "compiled"),
      QVTestDat_object("RLE ", rle8, "r8"),
      QVTestDat_object("RLE ", rle16, "r16"),
      QVTestDat_object("RLE ", rle32, "r32"),
      QVTestDat_object("FONT", QVTestDat_font({1, 1}), "mono"),
      QVTestDat_object("FONT", QVTestDat_font({8, 0}), "colour"),
      QVTestDat_object("FONT", QVTestDat_font({16}), "deep"),
      QVTestDat_object("FONT", fixedFont, "fixed"),
      QVTestDat_object("FONT", propFont, "proportional"),
      QVTestDat_object("SAMP", QVTestDat_sample(8, 5), "s8"),
      QVTestDat_object("SAMP", QVTestDat_sample(-16, 5), "s16"),
      QVTestDat_object("SAMP", QVTestDat_sample(16, 0), "silent"),
      QVTestDat_object("MIDI", midi, "tune"),
      QVTestDat_object("PAL ", std::string(1024, '\x3F'), "palette"),
      QVTestDat_object("DATA", "", "nothing"),
      QVTestDat_object("JPEG", jpeg, "background"),
      QVTestDat_packedObject("DATA", "packed on its own"),
      QVTestDat_object("FILE", QVTestDat_objects({QVTestDat_packedObject("SAMP", QVTestDat_sample(16, 4))}), "inner"),
  };
}
