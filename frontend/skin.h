// The skin: how the game looks and sounds. A skin file of "key=value"
// lines names the images, colours, cell size, layout and music; the loader
// builds the back buffer, background, blocks image, connected-block tile
// sheet and the music from it.
#pragma once

#include <cstdint>

#include "files/files.h"

struct BITMAP;
struct QVMusic;
struct QVPlayerView;

enum QVNextPos : uint8_t {
  QV_NEXT_RIGHT = 0,
  QV_NEXT_RIGHT_TAPER = 1,
  QV_NEXT_TOP = 2,
};

struct QVSkin {
  BITMAP* background;      // screen-sized memory bitmap, owned
  BITMAP* blocks;          // owned
  BITMAP* connectedSheet;  // system bitmap, owned; NULL without a connected-blocks image
  uint16_t blkW;
  uint16_t blkH;
  uint16_t baseX;       // screen x of the well's column 0
  uint16_t wellBottom;  // screen y of the bottom edge of a full 20-row well
  uint16_t wellShift;   // upward shift of the well, computed before each game
  uint8_t transparentPF;
  uint8_t nextPos;  // QVNextPos
  uint8_t shiftScale;
  QVMusic* music;  // created by main; the loader loads the skin's music into it
};
