/*
 * Derives four tones from one colour and paints blocks with them through Allegro. Tones are worked
 * out in RGB and become pixel values in QVShade_make, so the drawing routines take plain pixel
 * numbers. Later shapes paint over earlier ones, so drawing order matters.
 */
#include "tools/tile.h"

#include "tools/tool_allegro.h"

#include <algorithm>

namespace {

// Above 100 the value moves by the excess toward 255: 100 at 160 gives 100 + 155 * 60 / 100 = 193.
// The clamp catches percentages below 0 or above 200.
uint8_t QVRgb_scaleComponent(int value, int percent) {
  const int scaled = percent <= 100 ? value * percent / 100 : value + (255 - value) * (percent - 100) / 100;
  return static_cast<uint8_t>(std::clamp(scaled, 0, 255));
}

}  // namespace

QVRgb QVRgb_scale(QVRgb colour, int percent) {
  return {QVRgb_scaleComponent(colour.r, percent), QVRgb_scaleComponent(colour.g, percent),
          QVRgb_scaleComponent(colour.b, percent)};
}

void QVRgb_shades(QVRgb colour, QVRgb out[4]) {
  out[0] = QVRgb_scale(colour, 160);
  out[1] = colour;
  out[2] = QVRgb_scale(colour, 55);
  out[3] = QVRgb_scale(colour, 25);
}

QVShade QVShade_make(int depth, QVRgb colour) {
  QVRgb tones[4];
  QVRgb_shades(colour, tones);
  int pixel[4];
  for (int i = 0; i < 4; ++i) pixel[i] = makecol_depth(depth, tones[i].r, tones[i].g, tones[i].b);
  // Relies on QVRgb_shades and QVShade sharing one order: light, base, dark, edge.
  return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

int QVTile_edgeWidth(int w, int h) { return std::max(1, std::min(w, h) / 8); }

void QVTile_drawBlock(BITMAP* dest, int x, int y, int w, int h, QVShade shade, QVTileStyle style, int edge) {
  const int x2 = x + w - 1;
  const int y2 = y + h - 1;
  const int b = edge;
  if (style == QV_TILE_BEVEL) {
    // Dark goes down first; the lit lines and the face then leave it showing only at the right and
    // bottom.
    rectfill(dest, x, y, x2, y2, shade.dark);
    // Lit triangle over the top-left half of the edge, then the face.
    for (int i = 0; i < b; ++i) {
      hline(dest, x + i, y + i, x2 - i, shade.light);
      vline(dest, x + i, y + i, y2 - i, shade.light);
    }
    rectfill(dest, x + b, y + b, x2 - b, y2 - b, shade.base);
    return;
  }
  rectfill(dest, x, y, x2, y2, shade.base);
  rect(dest, x, y, x2, y2, shade.edge);
  // A glint in the top-left corner and a darker lower-right rim.
  rectfill(dest, x + b, y + b, x + 2 * b, y + 2 * b, shade.light);
  hline(dest, x + 1, y2 - 1, x2 - 1, shade.dark);
  vline(dest, x2 - 1, y + 1, y2 - 1, shade.dark);
}

void QVTile_drawHollow(BITMAP* dest, int x, int y, int w, int h, QVShade shade, int face, int edge) {
  // Even an edge of 1 gives a 2-pixel outline here.
  const int b = std::max(2, edge);
  rectfill(dest, x, y, x + w - 1, y + h - 1, shade.base);
  rectfill(dest, x + b, y + b, x + w - 1 - b, y + h - 1 - b, face);
}
