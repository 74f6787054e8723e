// Per-player records that tie a game, its controls and its drawing together.
#pragma once

#include <array>
#include <cstdint>

// Only pointers to the library's bitmap and to the records of the layers
// around it, so the options, the runner and the front end all include it.
struct BITMAP;
struct QVGame;
struct QVControlState;
struct QVSkin;
struct QVDisplay;
struct QVPlayHost;

inline constexpr int QV_LOCK_HISTORY = 10;

enum QVShadow : uint8_t {
  QV_SHADOW_FAINTER = 0,
  QV_SHADOW_FAINT = 1,
  QV_SHADOW_COLOR = 2,
  QV_SHADOW_MONOCHROME = 3,
  QV_SHADOW_OFF = 4,
  QV_SHADOW_OFF_NO_PIECE = 5,
};

enum QVDisplayMode : uint8_t {
  QV_DISPLAY_FULL_SCREEN = 0,
  QV_DISPLAY_WINDOWED = 1,
};

struct QVPlayerView {
  QVGame* game;
  QVControlState* control;
  int32_t drawRows;   // QVRedraw bits to draw into the back buffer; -1 = all
  uint32_t copyRows;  // rows and panels to copy to the screen
  QVDisplay* display;
  uint8_t smoothGravity;
  uint8_t hidePreviews;
  uint8_t shadowStyle;  // QVShadow
  uint8_t previewCount;
  uint8_t hideBlocks;
  uint8_t dropTrails;
  uint8_t lockCount;
  std::array<uint32_t, QV_LOCK_HISTORY> lockTimes;  // frames at the last locks, newest first
  int32_t trailY;
};

struct QVDisplay {
  BITMAP* backBuffer;
  QVSkin* skin;
  uint16_t wellX;
  uint8_t inWellPreviews;
  uint8_t echo1;
  uint8_t echo2;
  uint8_t recordRequest;
  // Release 0.41 sets these from its options; release 0.45 takes them from
  // the skin and leaves them alone.
  uint8_t nextPos;     // QVNextPos
  uint8_t shiftScale;  // non-zero: the shift sound follows the column
  // The clock, rest, keys and screen of the game on this display
  // (runner/play_host.h). NULL: the front end's loop takes the library's
  // own; release 0.36's, below the front end, needs one named.
  const QVPlayHost* host;
};
