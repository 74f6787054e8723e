// Renders a TrueType font into the grid image from which the datafile tool
// grabs a proportional FONT object: ASCII 32..126, each glyph in its own box
// of colour 0 with ink in colour 1, boxes framed by colour 255. Glyphs are
// rendered one bit deep with hinting, since the game draws text in one
// colour and a grey edge would show as a solid one.
//
//   qv_fontgrid FONT.ttf PIXEL_SIZE OUT.bmp
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/tool_allegro.h"

namespace {

constexpr int QV_FIRST_CHAR = 32;
constexpr int QV_LAST_CHAR = 126;
constexpr int QV_GLYPHS_PER_ROW = 16;
constexpr int QV_INK = 1;
constexpr int QV_FRAME = 255;

// One glyph as one-bit rows, placed in its box.
struct QVGlyph {
  int width = 1;            // box width in pixels
  int left = 0;             // ink's left edge in the box
  int top = 0;              // ink's top edge in the box
  int inkWidth = 0, inkHeight = 0;
  std::vector<uint8_t> ink;  // inkWidth x inkHeight, 1 = set
};

// Line metrics of the face at the chosen size, in whole pixels.
struct QVLineMetrics {
  int ascent = 0;
  int height = 0;
};

bool QVGlyph_render(FT_Face face, int ch, const QVLineMetrics& line, QVGlyph* glyph) {
  if (FT_Load_Char(face, static_cast<FT_ULong>(ch), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return false;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  const int advance = static_cast<int>((slot->advance.x + 32) >> 6);
  const int pad = std::max(0, -slot->bitmap_left);  // ink left of the pen widens the box
  glyph->left = pad + slot->bitmap_left;
  glyph->top = line.ascent - slot->bitmap_top;
  glyph->inkWidth = static_cast<int>(bitmap.width);
  glyph->inkHeight = static_cast<int>(bitmap.rows);
  glyph->width = std::max({1, advance + pad, glyph->left + glyph->inkWidth});
  glyph->ink.assign(static_cast<size_t>(glyph->inkWidth * glyph->inkHeight), 0);
  for (int y = 0; y < glyph->inkHeight; ++y) {
    const uint8_t* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < glyph->inkWidth; ++x) {
      glyph->ink[static_cast<size_t>(y * glyph->inkWidth + x)] = (row[x / 8] >> (7 - x % 8)) & 1;
    }
  }
  return true;
}

// The box's left edge of each glyph and the image width that holds the rows.
int QVGrid_layout(const std::vector<QVGlyph>& glyphs, std::vector<int>* boxX) {
  int widest = 0;
  int x = 1;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    if (i % QV_GLYPHS_PER_ROW == 0) x = 1;
    boxX->push_back(x);
    x += glyphs[i].width + 1;
    widest = std::max(widest, x);
  }
  return widest;
}

void QVGrid_draw(BITMAP* image, const std::vector<QVGlyph>& glyphs, const std::vector<int>& boxX, int height) {
  clear_to_color(image, QV_FRAME);
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const QVGlyph& glyph = glyphs[i];
    const int x0 = boxX[i];
    const int y0 = 1 + static_cast<int>(i / QV_GLYPHS_PER_ROW) * (height + 1);
    rectfill(image, x0, y0, x0 + glyph.width - 1, y0 + height - 1, 0);
    for (int y = 0; y < glyph.inkHeight; ++y) {
      for (int x = 0; x < glyph.inkWidth; ++x) {
        const int px = glyph.left + x;
        const int py = glyph.top + y;
        if (!glyph.ink[static_cast<size_t>(y * glyph.inkWidth + x)]) continue;
        if (px < 0 || px >= glyph.width || py < 0 || py >= height) continue;  // clipped to the line
        putpixel(image, x0 + px, y0 + py, QV_INK);
      }
    }
  }
}

int QVFontGrid_run(const char* fontPath, int pixels, const char* outPath) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return 1;
  FT_Face face = nullptr;
  int status = 1;
  if (FT_New_Face(library, fontPath, 0, &face) == 0 && FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) == 0) {
    const QVLineMetrics line = {static_cast<int>((face->size->metrics.ascender + 32) >> 6),
                                static_cast<int>((face->size->metrics.ascender - face->size->metrics.descender + 32) >> 6)};
    std::vector<QVGlyph> glyphs(QV_LAST_CHAR - QV_FIRST_CHAR + 1);
    bool rendered = true;
    for (int ch = QV_FIRST_CHAR; ch <= QV_LAST_CHAR; ++ch) {
      rendered = rendered && QVGlyph_render(face, ch, line, &glyphs[static_cast<size_t>(ch - QV_FIRST_CHAR)]);
    }
    std::vector<int> boxX;
    const int width = QVGrid_layout(glyphs, &boxX);
    const int rows = static_cast<int>((glyphs.size() + QV_GLYPHS_PER_ROW - 1) / QV_GLYPHS_PER_ROW);
    QVToolAllegro allegro;
    QVBitmapOwner image = allegro.ready && rendered ? QVBitmap_create(8, width, 1 + rows * (line.height + 1)) : nullptr;
    if (image) {
      QVGrid_draw(image.get(), glyphs, boxX, line.height);
      PALETTE palette = {};
      palette[QV_INK] = {63, 63, 63, 0};
      palette[QV_FRAME] = {63, 63, 0, 0};
      status = save_bitmap(outPath, image.get(), palette) == 0 ? 0 : 1;
    }
  }
  if (face) FT_Done_Face(face);
  FT_Done_FreeType(library);
  if (status != 0) std::fprintf(stderr, "qv_fontgrid: could not make %s from %s\n", outPath, fontPath);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: qv_fontgrid FONT.ttf PIXEL_SIZE OUT.bmp\n");
    return 2;
  }
  const int pixels = std::atoi(argv[2]);
  if (pixels < 4 || pixels > 128) {
    std::fprintf(stderr, "qv_fontgrid: pixel size %s out of range 4..128\n", argv[2]);
    return 2;
  }
  return QVFontGrid_run(argv[1], pixels, argv[3]);
}
