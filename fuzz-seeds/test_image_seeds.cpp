// The image fuzz target's seeds: small images of each kind the game reads,
// written by the library's own writers (JPGalleg's for JPEG) at each depth
// they write, and built by hand for what they do not write: RLE BMP and
// TGA, colour-mapped TGA, ILBM and PBM pictures, a progressive JPEG.
#include "fuzz-seeds/test_image_seeds.h"

#include <allegro.h>
#include <jpgalleg.h>

#include <cstdio>
#include <string>

#include "files/files.h"
#include "files/test_temp_folder.h"
#include "frontend/media/test_image_fuzz.h"
#include "frontend/media/test_images.h"

namespace {

namespace fs = std::filesystem;

// The kind is the extension's index in QV_FUZZ_IMAGE_EXTENSIONS. An extension not in the table
// gives 0, the same as the first entry, so a misspelt seed name is not reported.
int kindOf(const std::string& extension) {
  for (int i = 0; i < QV_FUZZ_IMAGE_KINDS; ++i) {
    if (extension == QV_FUZZ_IMAGE_EXTENSIONS[i]) return i;
  }
  return 0;
}

bool writeSeed(const fs::path& folder, const std::string& name, const std::string& bytes) {
  const std::string extension = name.substr(name.rfind('.') + 1);
  // The kind goes in front as one raw byte and the image follows it, so a seed is not itself a
  // valid image file.
  const std::string seed = static_cast<char>(kindOf(extension)) + bytes;
  if (QVFile_replace((folder / name).c_str(), seed)) return true;
  std::fprintf(stderr, "cannot write %s\n", (folder / name).c_str());
  return false;
}

// Two colours side by side, saved by the library in each kind.
bool writeSavedSeeds(const fs::path& folder) {
  // The library saves straight to a file, without the kind byte, so each picture is saved here
  // first and then read back for writeSeed.
  QVTempFolder scratch;
  PALETTE palette;
  generate_332_palette(palette);
  for (int depth : {8, 24}) {
    BITMAP* b = create_bitmap_ex(depth, 12, 6);
    if (!b) return false;
    // At 8 bits makecol_depth picks the nearest entry of the selected palette, so the palette must
    // be selected before the colours are made, and be the same one save_bitmap gets.
    select_palette(palette);
    clear_to_color(b, makecol_depth(depth, 200, 30, 10));
    rectfill(b, 6, 0, 11, 5, makecol_depth(depth, 10, 60, 220));
    unselect_palette();
    for (const char* kind : {"bmp", "pcx", "tga", "jpg"}) {
      const std::string name = "saved-" + std::to_string(depth) + "." + kind;
      const bool saved = save_bitmap(scratch.file(name).c_str(), b, palette) == 0 &&
                         writeSeed(folder, name, QVTempFolder::read(scratch.file(name)));
      if (!saved) {
        destroy_bitmap(b);
        return false;
      }
    }
    destroy_bitmap(b);
  }
  return true;
}

}  // namespace

bool makeImageSeeds(const fs::path& root) {
  const fs::path folder = root / "fuzz_frontend_image";
  fs::remove_all(folder);
  fs::create_directories(folder);
  // SYSTEM_NONE lets the bitmap code run without a window system. Allegro must be installed before
  // jpgalleg_init, which registers the "jpg" type that save_bitmap looks up by extension.
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0 || jpgalleg_init() != 0) return false;
  set_color_depth(32);
  // The length is given because the bytes contain zeros, at which a plain C string would end. Two
  // RGB entries: black, then red.
  const std::string cmap = QVTestImage_chunk("CMAP", std::string("\0\0\0\xFF\0\0", 6));
  // One plane of a 20-pixel row: 20 bits need 3 bytes, padded to an even 4. FF F0 sets the first
  // 12 pixels.
  const std::string row = std::string("\xFF\xF0\0\0", 4);
  QVTestJpeg progressive;
  progressive.progressive = true;
  // The chain stops at the first seed that fails. In "rle8.bmp" the data after the 8 palette bytes
  // reads: 03 01, three pixels of colour 1; 00 00, end of row; 00 03 then 01 00 01, three literal
  // pixels and a pad byte; 00 01, end of picture. In "packed.lbm" 01 FF F0 copies two bytes and FF
  // 00 repeats zero twice, which unpacks to the same four bytes as row.
  return writeSavedSeeds(folder) &&
         writeSeed(folder, "rle8.bmp",
                   QVTestImage_bmp(3, 2, 8, 1, 2, 62,
                                   std::string("\0\0\0\0\0\0\xFF\0\x03\x01\0\0\x00\x03\x01\x00\x01\x00\0\x01", 20))) &&
         writeSeed(folder, "rle4.bmp",
                   QVTestImage_bmp(5, 1, 4, 2, 2, 62, std::string("\0\0\0\0\0\0\xFF\0\x05\x12\0\0\0\x01", 14))) &&
         writeSeed(folder, "rle.tga", QVTestImage_tga({0, 10, 0, 0, 0, 3, 2, 24}, "\x82\x10\x20\xF0\x02\1\2\3\4\5\6\7\x08\x09")) &&
         writeSeed(folder, "mapped-rle.tga",
                   QVTestImage_tga({1, 9, 0, 2, 24, 4, 1, 8}, std::string("\0\0\0\xFF\0\0\x81\x01\x01\0\x01", 11))) &&
         writeSeed(folder, "plain.lbm", QVTestImage_lbm("ILBM", 20, 2, 1, 0, cmap + QVTestImage_chunk("BODY", row + row))) &&
         writeSeed(folder, "packed.lbm",
                   QVTestImage_lbm("ILBM", 20, 2, 2, 1,
                                   cmap + QVTestImage_chunk("BODY", std::string("\x01\xFF\xF0\xFF\0\xFF\x0F\xFF\0", 9) +
                                                                        std::string("\x01\xFF\xF0\xFF\0\xFF\x0F\xFF\0", 9)))) &&
         writeSeed(folder, "chunky.lbm",
                   QVTestImage_lbm("PBM ", 4, 2, 8, 1,
                                   QVTestImage_chunk("ANNO", "seed") + cmap +
                                       QVTestImage_chunk("BODY", std::string("\x03\0\1\1\0\xFD\x01", 7)))) &&
         writeSeed(folder, "baseline.jpg", QVTestImage_jpeg({})) &&
         writeSeed(folder, "progressive.jpg", QVTestImage_jpeg(progressive));
}
