// The collision test and the landing row. Both run several times a step
// (every shift, turn and kick test, and the landing row once a step), so a
// piece in one of its four orientations, well inside the signed-byte rows
// and columns, is tested four cells of a row at a time against a table of
// its shape; any other case takes the block-by-block test, whose answer the
// fast one gives in every case it takes.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/game.h"
#include "core/pieces.h"

namespace {

// Whether a block of the piece, its rows raised by `boxRow`, lies in a wall,
// below the floor or on the stack. The blocks are taken at box row 0 so that
// a search over rows works out the piece's shape only once.
int blocksCollide(const QVGame* game, const QVBlocks& blocks, int boxRow) {
  for (const QVBlock& block : blocks) {
    if (block.cell != 0 && QVGame_isOccupied(game, block.column, static_cast<int8_t>(block.row + boxRow))) return 1;
  }
  return 0;
}

// A piece's shape as the word tests read it: the cells of a row under the
// piece's columns are read as one word, a byte a cell, and the piece
// collides at a box row when any of its four rows, masked by its blocks in
// that row, holds a blocking cell (above 1).
struct QVShapeWords {
  int8_t left;                    // the blocks' smallest column offset
  int8_t right;                   // and largest
  int8_t low;                     // the lowest block's row offset
  std::array<uint32_t, 4> masks;  // blocks `low` + 0..3 rows up; byte k is column `left` + k
  uint32_t any;                   // the four masks together
};

constexpr QVShapeWords shapeWords(int kind, int orientation) {
  QVShapeWords shape{INT8_MAX, INT8_MIN, INT8_MAX, {}, 0};
  for (int i = 0; i < 4; ++i) {
    if (QV_BLOCK_CONNECTIONS[kind][i] == QV_NO_BLOCK) continue;
    const int8_t column = QV_BLOCK_X[kind][orientation][i];
    const int8_t row = QV_BLOCK_Y[kind][orientation][i];
    shape.left = column < shape.left ? column : shape.left;
    shape.right = column > shape.right ? column : shape.right;
    shape.low = row < shape.low ? row : shape.low;
  }
  for (int i = 0; i < 4; ++i) {
    if (QV_BLOCK_CONNECTIONS[kind][i] == QV_NO_BLOCK) continue;
    const int byte = QV_BLOCK_X[kind][orientation][i] - shape.left;
    shape.masks[QV_BLOCK_Y[kind][orientation][i] - shape.low] |= 0xFEu << (8 * byte);
  }
  for (const uint32_t mask : shape.masks) shape.any |= mask;
  return shape;
}

using QVShapeWordsTable = std::array<std::array<QVShapeWords, 4>, QV_PIECE_KINDS>;

constexpr QVShapeWordsTable shapeWordsTable() {
  QVShapeWordsTable table{};
  for (int kind = 0; kind < QV_PIECE_KINDS; ++kind) {
    for (int orientation = 0; orientation < 4; ++orientation) table[kind][orientation] = shapeWords(kind, orientation);
  }
  return table;
}

constexpr QVShapeWordsTable QV_SHAPE_WORDS = shapeWordsTable();

// Every piece fits the words: four columns wide, four rows high at most.
constexpr bool shapesFitWords() {
  for (const auto& orientations : QV_SHAPE_WORDS) {
    for (const QVShapeWords& shape : orientations) {
      if (shape.right - shape.left >= 4 || shape.low < 0 || shape.low > 3) return false;
    }
  }
  return true;
}
static_assert(shapesFitWords());

// Row `row`'s cells from column `first` on, byte k column `first` + k; the
// rows above the plane are empty.
uint32_t rowWord(const QVGame* game, int first, int row) {
  if (row >= QV_WELL_ROWS) return 0;
  std::array<uint8_t, 4> bytes;
  std::memcpy(bytes.data(), &game->cells[row][first], bytes.size());
  if constexpr (std::endian::native == std::endian::little) return std::bit_cast<uint32_t>(bytes);
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// A shape's masks for its columns from `left` on: the word's columns stay
// in the row, so the masks move along it for a piece at the right edge.
struct QVPlacedWords {
  int first;  // the word's first column
  std::array<uint32_t, 4> masks;
  uint32_t any;
};

QVPlacedWords placeWords(const QVShapeWords& shape, int left) {
  const int first = left < QV_WELL_COLUMNS - 4 ? left : QV_WELL_COLUMNS - 4;
  const int shift = 8 * (left - first);
  return {first,
          {shape.masks[0] << shift, shape.masks[1] << shift, shape.masks[2] << shift, shape.masks[3] << shift},
          shape.any << shift};
}

// The landing row from box row r, the piece's lowest block one row down at
// row `bottom` (0 or more) and its columns from `left` on, all inside the
// walls: as the row scan, which steps down while the piece does not collide
// one row lower.
int landingRowByWords(const QVGame* game, const QVShapeWords& shape, int left, int bottom) {
  const QVPlacedWords placed = placeWords(shape, left);
  const int first = placed.first;
  const std::array<uint32_t, 4>& masks = placed.masks;
  const uint32_t any = placed.any;
  // Box rows whose lowest block is above the plane meet nothing, and nor
  // does one whose four rows hold nothing under the piece's columns: skip
  // to the highest row below the piece that holds something, four rows at a
  // time while none does.
  int top = bottom < QV_WELL_ROWS - 1 ? bottom : QV_WELL_ROWS - 1;
  int filled = top + 3 < QV_WELL_ROWS - 1 ? top + 3 : QV_WELL_ROWS - 1;
  while (filled >= 3 && ((rowWord(game, first, filled) | rowWord(game, first, filled - 1) |
                          rowWord(game, first, filled - 2) | rowWord(game, first, filled - 3)) &
                         any) == 0) {
    filled -= 4;
  }
  while (filled >= 0 && (rowWord(game, first, filled) & any) == 0) --filled;
  if (filled < 0) return -shape.low;  // nothing below: on the floor
  top = filled < top ? filled : top;
  uint32_t row1 = rowWord(game, first, top + 1);
  uint32_t row2 = rowWord(game, first, top + 2);
  uint32_t row3 = rowWord(game, first, top + 3);
  for (int row = top; row >= 0; --row) {
    const uint32_t row0 = rowWord(game, first, row);
    if (((row0 & masks[0]) | (row1 & masks[1]) | (row2 & masks[2]) | (row3 & masks[3])) != 0) {
      return row - shape.low + 1;
    }
    row3 = row2;
    row2 = row1;
    row1 = row0;
  }
  return -shape.low;
}

// Whether the piece collides with its lowest block at row `bottom` (0 or
// more), its columns inside the walls.
int collidesByWords(const QVGame* game, const QVPlacedWords& placed, int bottom) {
  uint32_t hit = 0;
  for (int i = 0; i < 4; ++i) hit |= rowWord(game, placed.first, bottom + i) & placed.masks[i];
  return hit != 0 ? 1 : 0;
}

// The word tests' box rows and columns: far from the ends of a signed
// byte, where the block query would wrap a block's row or column.
constexpr int QV_WORDS_MIN = -64;
constexpr int QV_WORDS_MAX = 64;

// The collision test by words, for a piece in one of its four orientations
// at a box row and column in the words' range; false for any other case.
bool collidesFast(const QVGame* game, int x, int boxRow, int orientation, int* collides) {
  if (orientation < 0 || orientation > 3 || !QVPiece_isPiece(game->queue[0]) || x < QV_WORDS_MIN || x > QV_WORDS_MAX ||
      boxRow < QV_WORDS_MIN || boxRow > QV_WORDS_MAX) {
    return false;
  }
  const QVShapeWords& shape = QV_SHAPE_WORDS[game->queue[0] & 0xF][orientation];
  const int left = x + shape.left;
  const int right = x + shape.right;
  const int bottom = boxRow + shape.low;
  // Past the plane's columns, inside walls beyond it (a record that failed
  // validation), a block blocks only within the plane's rows.
  if (right >= QV_WELL_COLUMNS && right < game->rightWall) return false;
  // In a wall, or below the floor: the lowest row always holds a block.
  if (left < game->leftWall || right >= game->rightWall || bottom < 0) {
    *collides = 1;
    return true;
  }
  *collides = collidesByWords(game, placeWords(shape, left), bottom);
  return true;
}

// The landing row by words for a piece in one of its four orientations,
// inside the walls, from a box row in the words' range; false for any
// other case. With deep drop the scan runs up from box row -2 as the row
// scan does, each row tested by words.
bool landingRowFast(const QVGame* game, int r, int* row) {
  if (game->orientation > 3 || r < QV_WORDS_MIN || r > QV_WORDS_MAX) return false;
  const QVShapeWords& shape = QV_SHAPE_WORDS[game->queue[0] & 0xF][game->orientation];
  const int left = game->x + shape.left;
  const int right = game->x + shape.right;
  if (left < game->leftWall || right >= game->rightWall || right >= QV_WELL_COLUMNS) return false;
  if (!game->deepDrop) {
    const int bottom = r - 1 + shape.low;
    *row = bottom < 0 ? r : landingRowByWords(game, shape, left, bottom);
    return true;
  }
  const QVPlacedWords placed = placeWords(shape, left);
  int scan = -2;
  while (scan <= QV_WELL_ROWS - 1 && scan < r &&
         (scan + shape.low < 0 || collidesByWords(game, placed, scan + shape.low))) {
    ++scan;
  }
  *row = scan;
  return true;
}

}  // namespace

int QVGame_collides(const QVGame* game, int x, int boxRow, int orientation) {
  int collides;
  if (collidesFast(game, x, boxRow, orientation, &collides)) return collides;
  QVBlocks blocks{};
  QVGame_getPieceBlocks(&blocks, game, game->queue[0], x, 0, orientation);
  return blocksCollide(game, blocks, boxRow);
}

void QVGame_updateLandingRow(QVGame* game) {
  if (!QVPiece_isPiece(game->queue[0])) return;  // no piece to land (the empty marker)
  const int r = QVRow_of(game->y);
  int row;
  if (landingRowFast(game, r, &row)) {
    game->landingRow = static_cast<int8_t>(row);
    return;
  }
  QVBlocks blocks{};
  QVGame_getPieceBlocks(&blocks, game, game->queue[0], game->x, 0, game->orientation);
  if (!game->deepDrop) {
    row = r;
    while (!blocksCollide(game, blocks, row - 1)) --row;
  } else {
    row = -2;
    while (row <= QV_WELL_ROWS - 1 && row < r && blocksCollide(game, blocks, row)) ++row;
  }
  game->landingRow = static_cast<int8_t>(row);
}
