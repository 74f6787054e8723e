// Drawing of one block, shared by the block images and the title art, so
// both speak the same look. Colours are pixel values of the target bitmap's
// depth (palette indexes in 8 bits), so one routine serves both.
#pragma once

#include <cstdint>

struct BITMAP;

struct QVRgb {
  uint8_t r = 0, g = 0, b = 0;
};

// The four tones of one block colour.
struct QVShade {
  int light = 0;  // lit edges, highlight
  int base = 0;   // face
  int dark = 0;   // shaded edges
  int edge = 0;   // outline
};

enum QVTileStyle : uint8_t {
  QV_TILE_BEVEL,  // raised block with lit and shaded edges
  QV_TILE_FLAT,   // flat face, outline and a glint
};

// A colour scaled by percent (above 100 lightens toward white).
QVRgb QVRgb_scale(QVRgb colour, int percent);
// The four tones of a colour, as RGB, for palettes.
void QVRgb_shades(QVRgb colour, QVRgb out[4]);
// The four tones of a colour as pixel values of `depth`.
QVShade QVShade_make(int depth, QVRgb colour);

// Edge width in pixels for blocks of w x h: about an eighth.
int QVTile_edgeWidth(int w, int h);
// One block filling the w x h rectangle at (x, y), with edges `edge` wide;
// a block bigger than a cell keeps the edge of one cell.
void QVTile_drawBlock(BITMAP* dest, int x, int y, int w, int h, QVShade shade, QVTileStyle style, int edge);
// A hollow block: the outline of a block with a dim face, for shadows.
void QVTile_drawHollow(BITMAP* dest, int x, int y, int w, int h, QVShade shade, int face, int edge);
