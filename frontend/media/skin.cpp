/*
 * Reads a skin file into globals and the view's QVSkin, then builds the bitmaps and loads the
 * music that these settings name. QVSkin_loadWith runs the stages, reaching the steps that vary
 * through a QVSkinLoader's function pointers. Reading has to come first: the cell size shapes the
 * back buffer and connected sheet, the names pick the images, and bgColor fills a plain
 * background. Lines pass from QVIni_readKeys to applyKey, which filters them by a QVSkinKeySet and
 * converts each value for its target. QVSkin_loadOrFallBack wraps a whole attempt and repeats it
 * with another skin path.
 */
#include "frontend/media/skin.h"

#include <allegro.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/game.h"
#include "core/rotation.h"
#include "files/files.h"
#include "files/message.h"
#include "frontend/media/image.h"
#include "frontend/media/music.h"
#include "options/ini.h"
#include "runner/view.h"

QVSkinName blocksSrsFile;
QVSkinName blocksSegaFile;
QVSkinName connSrsFile;
QVSkinName connSegaFile;
QVSkinName bgmFile;
QVSkinName bgmRhythmFile;
QVSkinName backgroundFile;
uint32_t bgmLoopPoint;
int32_t bgmVolume;
uint32_t bgmReadyGo;
int32_t pfBgColor;
int32_t pfColor;
int32_t bgColor;
int32_t textColor;
int32_t hiliteColor;
int32_t wndW = 800;
int32_t wndH = 600;

namespace {

constexpr uint16_t DEFAULT_BLOCK_SIZE = 24;
constexpr int BACK_BUFFER_COLUMNS = 12;
constexpr int BACK_BUFFER_ROWS = 20;
constexpr int SHEET_TILES = 16;
constexpr int WELL_ROWS_FULL = 20;
constexpr int WELL_TOP_LIMIT = 480;  // pixels above wellBottom the well's top may reach

void setName(QVSkinName* name, const char* value) {
  std::snprintf(name->data(), name->size(), "%s", value);
}

// A number in the manner of strtol/strtoul with base 0: sign, then 0x for
// hexadecimal, 0 for octal, else decimal, up to the first other character.
// The result keeps the low bits of the value as a wide parse would.
struct QVSkinNumber {
  bool negative;
  uint64_t magnitude;
};

// With prefixed set, "010" is 8 and "0x1F" is 31; without it "010" is 10 and "0x1F" stops at the x
// as 0. Text without a digit gives 0.
QVSkinNumber parseNumber(const char* text, bool prefixed) {
  while (*text == ' ' || *text == '\t') ++text;
  QVSkinNumber number{false, 0};
  if (*text == '+' || *text == '-') number.negative = *text++ == '-';
  unsigned base = 10;
  if (prefixed && text[0] == '0') {
    if ((text[1] == 'x' || text[1] == 'X') && QVSkin_parseHexDigit(text[2]) >= 0) {
      base = 16;
      text += 2;
    } else {
      base = 8;
    }
  }
  for (;; ++text) {
    const int digit = QVSkin_parseHexDigit(*text);
    // One digit parser serves all three bases, so a digit too large for the base ends the number:
    // "018" in octal is 1.
    if (digit < 0 || static_cast<unsigned>(digit) >= base) break;
    number.magnitude = number.magnitude * base + static_cast<unsigned>(digit);
  }
  // "-0" counts as not negative, so the setters that refuse negative numbers accept it as 0.
  number.negative = number.negative && number.magnitude != 0;
  return number;
}

// Negated in unsigned arithmetic: a magnitude of 2^63 has no signed negation.
int64_t signedValue(QVSkinNumber n) { return static_cast<int64_t>(n.negative ? 0 - n.magnitude : n.magnitude); }

// An unsigned number with a minus sign is negated modulo 2^32.
uint32_t unsignedValue(QVSkinNumber n) { return static_cast<uint32_t>(signedValue(n)); }

void setColor(int32_t* color, const char* value) {
  const int parsed = QVSkin_parseColor(value);
  if (parsed != -1) *color = parsed;
}

template <typename T>
void setIfNotNegative(T* target, QVSkinNumber n) {
  if (!n.negative) *target = static_cast<T>(n.magnitude);
}

// A cell under a pixel wide or tall draws a well no one sees: the size
// before stands, as a size too large for a bitmap is refused at the load.
void setCellSize(uint16_t* size, QVSkinNumber n, const std::string& skinKey, const char* value, const char* path) {
  if (n.negative) return;
  // Narrowed before the test, so 65536, whose low 16 bits are 0, is refused like 0 itself.
  const auto cell = static_cast<uint16_t>(n.magnitude);
  if (cell < 1) {
    QVMessage_reportf("ignoring %s=%s in %s: a cell is at least 1 pixel\n", skinKey.c_str(), value, path);
    return;
  }
  *size = cell;
}

// The file-name keys point at their global, in key order.
const std::array<QVSkinName*, QV_SKIN_BGM_LOOP_POINT> NAME_TARGETS = {
    &blocksSrsFile, &blocksSegaFile, &connSrsFile, &connSegaFile, &bgmFile, &bgmRhythmFile, &backgroundFile,
};
// Indexed by key minus QV_SKIN_PF_BG_COLOR, so the order must follow the enum: QV_SKIN_BG_COLOR is
// entry 2, &bgColor.
const std::array<int32_t*, QV_SKIN_BLK_W - QV_SKIN_PF_BG_COLOR> COLOR_TARGETS = {
    &pfBgColor, &pfColor, &bgColor, &textColor, &hiliteColor,
};

int findKey(const std::string& skinKey) {
  for (int i = 0; i < static_cast<int>(QV_SKIN_KEY_COUNT); ++i) {
    if (skinKey == QV_SKIN_KEYS[static_cast<size_t>(i)]) return i;
  }
  return -1;
}

// A key that is not one of the release's is ignored.
void applyKey(QVSkin* skin, const std::string& skinKey, const char* value, const QVSkinKeySet* keys,
              const char* path) {
  const int found = findKey(skinKey);
  // An unknown key is sorted out first, since -1 must not reach the bit shift.
  if (found < 0 || (keys->read & QVSkinKey_bit(static_cast<QVSkinKey>(found))) == 0) return;
  const auto k = static_cast<QVSkinKey>(found);
  const bool prefixed = (keys->decimal & QVSkinKey_bit(k)) == 0;
  // Name and colour keys are recognised by their range in the enum, so a key added within a range
  // needs an entry in its target table.
  if (k < QV_SKIN_BGM_LOOP_POINT) return setName(NAME_TARGETS[k], value);
  if (k >= QV_SKIN_PF_BG_COLOR && k < QV_SKIN_BLK_W) return setColor(COLOR_TARGETS[k - QV_SKIN_PF_BG_COLOR], value);
  switch (k) {
    case QV_SKIN_BGM_LOOP_POINT:
      bgmLoopPoint = unsignedValue(parseNumber(value, prefixed));
      break;
    case QV_SKIN_BGM_VOLUME:
      bgmVolume = static_cast<int32_t>(signedValue(parseNumber(value, prefixed)));
      break;
    case QV_SKIN_BGM_READY_GO:
      bgmReadyGo = unsignedValue(parseNumber(value, prefixed));
      break;
    case QV_SKIN_BLK_W:
      setCellSize(&skin->blkW, parseNumber(value, prefixed), skinKey, value, path);
      break;
    case QV_SKIN_BLK_H:
      setCellSize(&skin->blkH, parseNumber(value, prefixed), skinKey, value, path);
      break;
    case QV_SKIN_TRANSPARENT_PF:
      setIfNotNegative(&skin->transparentPF, parseNumber(value, prefixed));
      break;
    case QV_SKIN_SHIFT_SCALE:
      setIfNotNegative(&skin->shiftScale, parseNumber(value, prefixed));
      break;
    case QV_SKIN_BASE_X:
      setIfNotNegative(&skin->baseX, parseNumber(value, prefixed));
      break;
    case QV_SKIN_NEXT_POS:
      setIfNotNegative(&skin->nextPos, parseNumber(value, prefixed));
      break;
    case QV_SKIN_WND_W:
      wndW = static_cast<int32_t>(signedValue(parseNumber(value, prefixed)));
      break;
    case QV_SKIN_WND_H:
      wndH = static_cast<int32_t>(unsignedValue(parseNumber(value, prefixed)));
      break;
    default:
      break;
  }
}

// The pointer is cleared so that a rebuild that fails leaves NULL, not a freed bitmap, for later
// checks and the next load.
void destroyBitmap(BITMAP** bitmap) {
  if (*bitmap) destroy_bitmap(*bitmap);
  *bitmap = nullptr;
}

// The path of a skin's file, or false.
bool findFile(const QVSkinLoader* loader, QVPathBuffer* found, const QVSkinName& name) {
  return loader->locate(found, name.data());
}

// The background at the screen's size: the image stretched, or a plain
// bgColor one with a message when there is no image. NULL when not even
// the plain one can be made.
BITMAP* loadBackground(const QVSkinLoader* loader) {
  BITMAP* image = nullptr;
  QVPathBuffer found;
  if (findFile(loader, &found, backgroundFile)) image = QVImage_load(found.data());
  // When the stretched copy cannot be made, image becomes NULL and the plain background below is
  // tried.
  if (image && (image->w != SCREEN_W || image->h != SCREEN_H)) {
    BITMAP* stretched = create_bitmap(SCREEN_W, SCREEN_H);
    if (stretched) stretch_blit(image, stretched, 0, 0, image->w, image->h, 0, 0, SCREEN_W, SCREEN_H);
    destroy_bitmap(image);
    image = stretched;
  }
  if (image) return image;
  BITMAP* plain = create_bitmap(SCREEN_W, SCREEN_H);
  if (!plain) {
    QVMessage_showf("Background image \"%s\" not found.\n", backgroundFile.data());
    return nullptr;
  }
  QVMessage_showf("Background image \"%s\" not found.\nUsing plain background instead.\n", backgroundFile.data());
  clear_to_color(plain, bgColor);
  return plain;
}

void readFileWithSearch(QVPlayerView* view, const char* path) {
  QVSkin_setDefaults(view);
  // If the file cannot be opened, the defaults stand and the skin folder stays where it was; the
  // load goes on with them.
  if (QVSkin_readKeys(view, path, QV_SKIN_KEY_COUNT)) QVPath_setSkinFolder(path);
}

bool altBlocksOfRotationSystem(const QVGame* game) { return QVGame_getRotationSystem(game)->altBlocks != 0; }

bool searchFolders(QVPathBuffer* found, const char* name) { return QVPath_find(found, name) != 0; }

// A music file that is not found leaves the music as it was.
void loadFoundMusic(QVMusic* music, const QVGame* game) {
  const bool rhythm = game->speedCurve == QV_CURVE_RHYTHM_20G;
  QVPathBuffer found;
  if (searchFolders(&found, (rhythm ? bgmRhythmFile : bgmFile).data())) QVMusic_load(music, found.data());
  // The rhythm music keeps the beat from its very start.
  if (!rhythm && music) QVMusic_setLoopStart(music, bgmLoopPoint);
}

}  // namespace

const QVSkinLoader QV_SKIN_LOADER = {
    .readFile = readFileWithSearch,
    .altBlocks = altBlocksOfRotationSystem,
    .locate = searchFolders,
    .loadMusic = loadFoundMusic,
};

void QVSkin_setDefaultNames() {
  setName(&blocksSrsFile, "qvblocks.bmp");
  setName(&blocksSegaFile, "qvblocks-sega.bmp");
  setName(&connSrsFile, "qvconn.bmp");
  setName(&connSegaFile, "qvconn-sega.bmp");
  setName(&bgmFile, "bgm.s3m");
  setName(&bgmRhythmFile, "bgm-rhythm.s3m");
  setName(&backgroundFile, "qvbg.jpg");
}

// makecol packs a colour for the current colour depth, so the depth has to be set before this
// runs, and the settings read again after it changes.
void QVSkin_setDefaults(QVPlayerView* view) {
  QVSkin_setDefaultNames();
  bgmLoopPoint = 0;
  bgmVolume = 128;
  bgmReadyGo = 0;
  pfBgColor = makecol(0, 0, 0);
  pfColor = makecol(255, 255, 255);
  bgColor = makecol(255, 255, 255);
  textColor = makecol(0, 0, 0);
  hiliteColor = makecol(255, 255, 204);
  QVSkin* skin = view->display->skin;
  skin->transparentPF = 0;
  skin->blkW = DEFAULT_BLOCK_SIZE;
  skin->blkH = DEFAULT_BLOCK_SIZE;
  skin->shiftScale = 0;
  skin->baseX = 0;
  skin->nextPos = QV_NEXT_RIGHT;
}

void QVSkin_readFile(QVPlayerView* view, const char* path) { readFileWithSearch(view, path); }

int QVSkin_readKeysIn(QVPlayerView* view, const char* path, const QVSkinKeySet* keys) {
  QVFile file = QVFile_openForReading(path, QV_SKIN_SIZE_MAX);
  if (!file) return 0;
  QVSkin* skin = view->display->skin;
  QVIni_readKeys(file.get(), QV_SKIN_SIZE_MAX, path,
                 [skin, keys, path](const std::string& skinKey, const std::string& value) {
                   applyKey(skin, skinKey, value.c_str(), keys, path);
                 });
  return 1;
}

int QVSkin_readKeys(QVPlayerView* view, const char* path, size_t keyCount) {
  const size_t count = std::min<size_t>(keyCount, QV_SKIN_KEY_COUNT);
  // The low count bits are set: 3 keys give binary 111, all 23 give 0x7FFFFF. The shift is done in
  // 64 bits so that it stays defined even for a count of 32.
  const QVSkinKeySet keys = {static_cast<uint32_t>((uint64_t{1} << count) - 1), QV_SKIN_DECIMAL_KEYS};
  return QVSkin_readKeysIn(view, path, &keys);
}

int QVSkin_parseHexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The cursor moves only past accepted digits, so successive calls take red, green and blue in
// turn. Multiplying by 17 doubles a digit: f is 15 * 17 = 255, the same as ff.
int QVSkin_parseColorComponent(const char** cursor, int digitCount) {
  const int high = QVSkin_parseHexDigit(**cursor);
  if (high < 0) return -1;
  ++*cursor;
  if (digitCount == 3) return high * 17;
  const int low = QVSkin_parseHexDigit(**cursor);
  if (low < 0) return -1;
  ++*cursor;
  return high * 16 + low;
}

int QVSkin_parseColor(const char* text) {
  if (text[0] != '#') return -1;
  const char* digits = text + 1;
  int count = 0;
  while (QVSkin_parseHexDigit(digits[count]) >= 0) ++count;
  // Once the count is 3 or 6 none of the component calls can fail, so their results go unchecked.
  // "#fc0" and "#ffcc00" both give 255, 204, 0.
  if (count != 3 && count != 6) return -1;
  const int red = QVSkin_parseColorComponent(&digits, count);
  const int green = QVSkin_parseColorComponent(&digits, count);
  const int blue = QVSkin_parseColorComponent(&digits, count);
  return makecol(red, green, blue);
}

BITMAP* QVSkin_buildConnectedSheet(const char* path, int blkW, int blkH) {
  if (!QVBitmap_sizeFits(int64_t{SHEET_TILES} * blkW, int64_t{SHEET_TILES} * blkH)) return nullptr;
  BITMAP* image = QVImage_load(path);
  if (!image) return nullptr;
  BITMAP* sheet = create_system_bitmap(SHEET_TILES * blkW, SHEET_TILES * blkH);
  if (!sheet) {
    destroy_bitmap(image);
    return nullptr;
  }
  const int hw = blkW / 2;
  const int hh = blkH / 2;
  acquire_bitmap(sheet);
  // Each colour has a picture two cells by two in the image, four pictures to a row. With 24-pixel
  // cells colour 5 starts at 48, 48.
  for (int c = 0; c < SHEET_TILES; ++c) {
    const int gx = 2 * blkW * (c % 4);
    const int gy = 2 * blkH * (c / 4);
    for (int m = 0; m < SHEET_TILES; ++m) {
      // The mask picks, quarter by quarter, between the picture's outer border and its inside.
      // With 24-pixel cells the left quarters come from offset 0, the border, or 24 when joined on
      // the left; the right ones from 36, the border, or 12 when joined on the right. Up and down
      // work alike.
      const int left = gx + ((m & QV_CONNECT_LEFT) ? blkW : 0);
      const int right = gx + ((m & QV_CONNECT_RIGHT) ? hw : (3 * blkW) / 2);
      const int top = gy + ((m & QV_CONNECT_UP) ? blkH : 0);
      const int bottom = gy + ((m & QV_CONNECT_DOWN) ? hh : (3 * blkH) / 2);
      const int x = m * blkW;
      const int y = c * blkH;
      blit(image, sheet, left, top, x, y, hw, hh);
      blit(image, sheet, right, top, x + hw, y, hw, hh);
      blit(image, sheet, left, bottom, x, y + hh, hw, hh);
      blit(image, sheet, right, bottom, x + hw, y + hh, hw, hh);
    }
  }
  release_bitmap(sheet);
  destroy_bitmap(image);
  return sheet;
}

void QVSkin_drawProgress(int fromPercent, int toPercent) {
  const int x1 = fromPercent * SCREEN_W / 100;
  // Ending one pixel short lets steps meet without overlap: on an 800-pixel screen 0 to 20 fills 0
  // to 159 and 20 to 40 starts at 160.
  const int x2 = toPercent * SCREEN_W / 100 - 1;
  rectfill(screen, x1, SCREEN_H - 8, x2, SCREEN_H - 5, makecol(0, 0, 255));
  rectfill(screen, x1, SCREEN_H - 4, x2, SCREEN_H - 1, makecol(255, 128, 0));
}

int QVSkin_load(QVPlayerView* view, const char* path) { return QVSkin_loadWith(view, path, &QV_SKIN_LOADER); }

// Stages replace what the view held one at a time, so after a 0 some assets may be new, some old
// and some NULL, and the caller must not count on a complete skin.
int QVSkin_loadWith(QVPlayerView* view, const char* path, const QVSkinLoader* loader) {
  QVSkin* skin = view->display->skin;
  const bool altBlocks = loader->altBlocks(view->game);
  rectfill(screen, 0, SCREEN_H - QV_SKIN_PROGRESS_ROWS, SCREEN_W - 1, SCREEN_H - 1, 0);
  loader->readFile(view, path);
  QVSkin_drawProgress(0, 20);

  destroyBitmap(&view->display->backBuffer);
  // Read only now, because readFile may have changed the cell size; the default 24 gives 288 by
  // 480.
  const int backW = BACK_BUFFER_COLUMNS * skin->blkW;
  const int backH = BACK_BUFFER_ROWS * skin->blkH;
  // A cell size too large for the library to size a bitmap is one it
  // cannot make.
  if (QVBitmap_sizeFits(backW, backH)) view->display->backBuffer = create_system_bitmap(backW, backH);
  if (!view->display->backBuffer) {
    QVMessage_show("Could not create back buffer.\n");
    return 0;
  }

  destroyBitmap(&skin->background);
  skin->background = loadBackground(loader);
  if (!skin->background) return 0;
  QVSkin_drawProgress(20, 40);

  destroyBitmap(&skin->blocks);
  const QVSkinName& blocksName = altBlocks ? blocksSegaFile : blocksSrsFile;
  QVPathBuffer found;
  if (findFile(loader, &found, blocksName)) skin->blocks = QVImage_load(found.data());
  if (!skin->blocks) {
    QVMessage_showf("Blocks image \"%s\" not found.\n", blocksName.data());
    return 0;
  }
  QVSkin_drawProgress(40, 60);

  destroyBitmap(&skin->connectedSheet);
  // Connected blocks are optional: without a usable image the sheet stays NULL and the load still
  // succeeds.
  if (findFile(loader, &found, altBlocks ? connSegaFile : connSrsFile)) {
    skin->connectedSheet = QVSkin_buildConnectedSheet(found.data(), skin->blkW, skin->blkH);
  }
  QVSkin_drawProgress(60, 80);

  // Returns nothing, so missing music does not fail the load.
  loader->loadMusic(skin->music, view->game);
  QVSkin_drawProgress(80, 100);
  return 1;
}

void QVSkin_computeWellShift(QVPlayerView* view) {
  QVSkin* skin = view->display->skin;
  const int h = view->game->wellHeight;
  const int blockH = skin->blkH;
  // The first term keeps the top at most 480 pixels above wellBottom, the second lifts the well by
  // its missing rows. A well of 10 rows with 30-pixel cells gets min(180, 300) = 180, and 300 +
  // 180 is exactly 480. Wells over 20 rows or too tall come out negative and become 0 before the
  // unsigned cast.
  skin->wellShift = static_cast<uint16_t>(std::max(0, std::min(WELL_TOP_LIMIT - blockH * h, (WELL_ROWS_FULL - h) * blockH)));
}

int QVSkin_loadOrFallBack(const QVPathBuffer& fallback, const char* how, QVSkinAttempt attempt, void* context) {
  // Saved before the attempt, since reading the skin may overwrite both.
  const int width = wndW;
  const int height = wndH;
  const int loaded = attempt(context);
  // -1 returns here too, so a program that has shut down is not tried again.
  if (loaded != 0 || std::strcmp(skinPath.data(), fallback.data()) == 0) return loaded;
  QVMessage_reportf("Skin \"%s\" could not be loaded; %s \"%s\" instead\n", skinPath.data(), how, fallback.data());
  // Set before the second attempt, which takes no path and is expected to load skinPath.
  skinPath = fallback;
  // A fallback without a window size of its own gets the one it had.
  wndW = width;
  wndH = height;
  return attempt(context);
}
