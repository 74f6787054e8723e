// The skin: how the game looks and sounds. A skin file of "key=value"
// lines names the images, colours, cell size, layout and music; the loader
// builds the back buffer, background, blocks image, connected-block tile
// sheet and the music from it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "files/files.h"

struct BITMAP;
struct QVGame;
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

// The keys of a skin file, in the order the reader tests them; compared
// exactly, case included.
enum QVSkinKey : uint8_t {
  QV_SKIN_BLOCKS_SRS,
  QV_SKIN_BLOCKS_SEGA,
  QV_SKIN_CONN_SRS,
  QV_SKIN_CONN_SEGA,
  QV_SKIN_BGM,
  QV_SKIN_BGM_RHYTHM,
  QV_SKIN_BACKGROUND,
  QV_SKIN_BGM_LOOP_POINT,
  QV_SKIN_BGM_VOLUME,
  QV_SKIN_BGM_READY_GO,
  QV_SKIN_PF_BG_COLOR,
  QV_SKIN_PF_COLOR,
  QV_SKIN_BG_COLOR,
  QV_SKIN_TEXT_COLOR,
  QV_SKIN_HILITE_COLOR,
  QV_SKIN_BLK_W,
  QV_SKIN_BLK_H,
  QV_SKIN_TRANSPARENT_PF,
  QV_SKIN_SHIFT_SCALE,
  QV_SKIN_BASE_X,
  QV_SKIN_NEXT_POS,
  QV_SKIN_WND_W,
  QV_SKIN_WND_H,
  QV_SKIN_KEY_COUNT
};
inline constexpr std::array<const char*, QV_SKIN_KEY_COUNT> QV_SKIN_KEYS = {
    "qvblocksSRS", "qvblocksSega", "qvconnSRS",  "qvconnSega",   "bgm",           "bgmRhythm",
    "qvbg",        "bgmLoopPoint", "bgmVolume",  "bgmReadyGo",   "pfbgcolor",     "pfcolor",
    "bgcolor",     "color",        "hilitecolor", "blkW",        "blkH",          "transparentPF",
    "shiftScale",  "baseX",        "nextPos",    "wndW",         "wndH",
};

// A file name of a skin: at most QV_SKIN_NAME_MAX characters, longer
// values are cut.
inline constexpr size_t QV_SKIN_NAME_MAX = 257;
using QVSkinName = std::array<char, QV_SKIN_NAME_MAX + 1>;

// The skin globals: file names, music settings and colours (pixel values
// for the colour depth in force when the skin was read).
extern QVSkinName blocksSrsFile;
extern QVSkinName blocksSegaFile;
extern QVSkinName connSrsFile;
extern QVSkinName connSegaFile;
extern QVSkinName bgmFile;
extern QVSkinName bgmRhythmFile;
extern QVSkinName backgroundFile;
extern uint32_t bgmLoopPoint;  // loop start of an Ogg stream, in samples
extern int32_t bgmVolume;
extern uint32_t bgmReadyGo;  // non-zero: the music plays on through Ready/GO!
extern int32_t pfBgColor;
extern int32_t pfColor;
extern int32_t bgColor;
extern int32_t textColor;
extern int32_t hiliteColor;
// The window size; a skin without these keys keeps the last ones read.
extern int32_t wndW;
extern int32_t wndH;

// Far above any real skin file (some twenty short lines).
inline constexpr size_t QV_SKIN_SIZE_MAX = 64 * 1024;

// The strip at the bottom of the screen where the loading bar is drawn.
inline constexpr int QV_SKIN_PROGRESS_ROWS = 8;

// Every skin global but wndW and wndH, and the view's skin settings, to
// their defaults; bitmaps, wellBottom, wellShift and music are untouched.
void QVSkin_setDefaults(QVPlayerView* view);
// The default file names alone.
void QVSkin_setDefaultNames();
// The defaults, then the keys of the file at path (that path itself, no
// folder search); the skin folder follows the file once it was read.
void QVSkin_readFile(QVPlayerView* view, const char* path);
// "#rgb" or "#rrggbb" (anything after the digits ignored) as a pixel
// value, or -1.
int QVSkin_parseColor(const char* text);
int QVSkin_parseHexDigit(char c);
// One component of one digit (doubled) or two digits; advances the cursor.
int QVSkin_parseColorComponent(const char** cursor, int digitCount);
// The 16 x 16 tiles of colour and connection mask made from a
// connected-blocks image, or NULL.
BITMAP* QVSkin_buildConnectedSheet(const char* path, int blkW, int blkH);
void QVSkin_drawProgress(int fromPercent, int toPercent);
// A release's keys of a skin file: bit k stands for QV_SKIN_KEYS[k].
// Numbers are read as strtol reads them with base 0 (0x for hexadecimal,
// a leading 0 for octal) unless the key's bit is set in `decimal`.
struct QVSkinKeySet {
  uint32_t read;
  uint32_t decimal;
};
constexpr uint32_t QVSkinKey_bit(QVSkinKey skinKey) { return 1u << skinKey; }
// The keys whose numbers are decimal in every release.
inline constexpr uint32_t QV_SKIN_DECIMAL_KEYS = QVSkinKey_bit(QV_SKIN_TRANSPARENT_PF) |
                                                 QVSkinKey_bit(QV_SKIN_SHIFT_SCALE) | QVSkinKey_bit(QV_SKIN_BASE_X) |
                                                 QVSkinKey_bit(QV_SKIN_NEXT_POS);
// Applies the keys of the file at path that are in the set over the
// settings as they stand; 1 when the file was read, 0 when it could not
// be opened.
int QVSkin_readKeysIn(QVPlayerView* view, const char* path, const QVSkinKeySet* keys);
// The same for the first keyCount of QV_SKIN_KEYS.
int QVSkin_readKeys(QVPlayerView* view, const char* path, size_t keyCount);

// How a release loads a skin: what reads its file, which blocks images the
// game's rotation system takes, how a file the skin names is found, and
// how the game's music is loaded.
struct QVSkinLoader {
  void (*readFile)(QVPlayerView* view, const char* path);
  bool (*altBlocks)(const QVGame* game);
  // The path to open for a name, or false when there is none.
  bool (*locate)(QVPathBuffer* found, const char* name);
  void (*loadMusic)(QVMusic* music, const QVGame* game);
};
// Release 0.45's: the file search of the three folders.
extern const QVSkinLoader QV_SKIN_LOADER;

// Reads the skin file and builds its assets for the view's game. 1 when
// every asset is in place; 0 after a message.
int QVSkin_loadWith(QVPlayerView* view, const char* path, const QVSkinLoader* loader);
int QVSkin_load(QVPlayerView* view, const char* path);
void QVSkin_computeWellShift(QVPlayerView* view);

// What loads a program's skin at skinPath: 1 when it loaded, 0 when its
// assets could not be had (the loader has said why), -1 when the program
// cannot go on (and has shut down).
using QVSkinAttempt = int (*)(void* context);
// skinPath's skin; one that cannot be had gives way to the skin at
// `fallback`, which skinPath then names, with a word of both ("Skin ...
// could not be loaded; <how> ..."), read over the window size in force
// before. The last attempt's result; 0 at once when skinPath already names
// the fallback.
int QVSkin_loadOrFallBack(const QVPathBuffer& fallback, const char* how, QVSkinAttempt attempt, void* context);
