// Draws the default background: a pale gradient with faint pieces drifting
// down it, light enough that the score panel's dark text reads on it.
// Pieces are placed by a fixed generator, so every build draws the same.
//
//   qv_background WIDTH HEIGHT OUT.jpg
#include <cstdio>
#include <cstdlib>

#include <jpgalleg.h>

#include "tools/jpeg_comments.h"
#include "tools/tile.h"
#include "tools/tool_allegro.h"

namespace {

constexpr int QV_DEPTH = 24;
constexpr int QV_JPEG_QUALITY = 90;
constexpr int QV_CELL = 24;
constexpr int QV_PIECES = 26;

struct QVShape {
  int x[4], y[4];
};

// The seven four-block shapes, one orientation each.
constexpr QVShape QV_SHAPES[7] = {
    {{0, 1, 2, 3}, {0, 0, 0, 0}}, {{0, 0, 1, 2}, {0, 1, 1, 1}}, {{2, 0, 1, 2}, {0, 1, 1, 1}},
    {{0, 1, 0, 1}, {0, 0, 1, 1}}, {{1, 2, 0, 1}, {0, 0, 1, 1}}, {{1, 0, 1, 2}, {0, 1, 1, 1}},
    {{0, 1, 1, 2}, {0, 0, 1, 1}},
};

// A small linear congruential generator: the same pieces on every machine.
struct QVDrift {
  uint32_t state = 20080420u;
  int next(int range) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % static_cast<uint32_t>(range));
  }
};

int QVPixel(QVRgb rgb) { return makecol_depth(QV_DEPTH, rgb.r, rgb.g, rgb.b); }

QVRgb QVBackground_at(int y, int height) {
  const QVRgb top = {222, 230, 240};
  const QVRgb bottom = {176, 194, 218};
  auto mix = [&](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * y / (height - 1)); };
  return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b)};
}

void QVBackground_drawGradient(BITMAP* image) {
  for (int y = 0; y < image->h; ++y) {
    const QVRgb rgb = QVBackground_at(y, image->h);
    hline(image, 0, y, image->w - 1, QVPixel(rgb));
    // Faint diagonal ribs every 16 pixels.
    const int rib = QVPixel(QVRgb_scale(rgb, 97));
    for (int x = (16 - y % 16) % 16; x < image->w; x += 16) putpixel(image, x, y, rib);
  }
}

void QVBackground_drawPieces(BITMAP* image) {
  QVDrift drift;
  const int edge = QVTile_edgeWidth(QV_CELL, QV_CELL);
  for (int i = 0; i < QV_PIECES; ++i) {
    const QVShape& shape = QV_SHAPES[drift.next(7)];
    const int px = drift.next(image->w / QV_CELL) * QV_CELL;
    const int py = drift.next(image->h / QV_CELL) * QV_CELL;
    // Each piece only a shade off the background behind it.
    const QVRgb tint = QVRgb_scale(QVBackground_at(py, image->h), 92);
    const QVShade soft = {QVPixel(QVRgb_scale(tint, 104)), QVPixel(tint), QVPixel(QVRgb_scale(tint, 94)), QVPixel(tint)};
    for (int b = 0; b < 4; ++b) {
      QVTile_drawBlock(image, px + shape.x[b] * QV_CELL, py + shape.y[b] * QV_CELL, QV_CELL, QV_CELL, soft, QV_TILE_BEVEL, edge);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: qv_background WIDTH HEIGHT OUT.jpg\n");
    return 2;
  }
  const int width = std::atoi(argv[1]);
  const int height = std::atoi(argv[2]);
  if (width < 16 || height < 16 || width > 4096 || height > 4096) {
    std::fprintf(stderr, "qv_background: size %sx%s out of range\n", argv[1], argv[2]);
    return 2;
  }
  QVToolAllegro allegro;
  if (!allegro.ready || jpgalleg_init() != 0) return 1;
  QVBitmapOwner image = QVBitmap_create(QV_DEPTH, width, height);
  if (!image) return 1;
  QVBackground_drawGradient(image.get());
  QVBackground_drawPieces(image.get());
  if (save_jpg_ex(argv[3], image.get(), nullptr, QV_JPEG_QUALITY, JPG_SAMPLING_444, nullptr) != 0 || !QVJpeg_stripComments(argv[3])) {
    std::fprintf(stderr, "qv_background: could not write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
