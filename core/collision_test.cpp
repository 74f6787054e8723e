// The collision test and the landing row read several cells at once; here
// they are held to the block-by-block definition: a piece collides where a
// block of QVGame_getPieceBlocks is occupied (QVGame_isOccupied), and the
// landing row is where the row scan of that test stops. Wells of random
// cells, every piece and orientation, places inside, at and past the walls
// and the floor, and box rows up to where a block's row no longer fits its
// signed byte.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "core/game.h"
#include "core/pieces.h"

namespace {

int referenceCollides(const QVGame& game, int x, int boxRow, int orientation) {
  QVBlocks blocks{};
  QVGame_getPieceBlocks(&blocks, &game, game.queue[0], x, boxRow, orientation);
  for (const QVBlock& block : blocks) {
    if (block.cell != 0 && QVGame_isOccupied(&game, block.column, block.row)) return 1;
  }
  return 0;
}

int referenceLandingRow(const QVGame& game) {
  const int r = QVRow_of(game.y);
  int row;
  if (!game.deepDrop) {
    row = r;
    while (!referenceCollides(game, game.x, row - 1, game.orientation)) --row;
  } else {
    row = -2;
    while (row <= QV_WELL_ROWS - 1 && row < r && referenceCollides(game, game.x, row, game.orientation)) ++row;
  }
  return static_cast<int8_t>(row);
}

struct Walls {
  uint8_t left;
  uint8_t right;
};

// The full plane, the usual ten columns, a narrow well, one at the right
// edge, and walls past the plane as only a record that failed validation has.
constexpr std::array<Walls, 5> QV_TEST_WALLS = {{{0, 12}, {1, 11}, {4, 8}, {6, 12}, {2, 14}}};

// Cells 0 and 1 do not block; the stack is denser towards the floor.
QVGame randomWell(uint32_t* seed, Walls walls) {
  QVGame game{};
  game.leftWall = walls.left;
  game.rightWall = walls.right;
  const uint32_t height = *seed % QV_WELL_ROWS;
  for (int row = 0; row < QV_WELL_ROWS; ++row) {
    for (int column = 0; column < QV_WELL_COLUMNS; ++column) {
      *seed = *seed * 1664525u + 1013904223u;
      const uint32_t r = *seed >> 8;
      const bool filled = static_cast<uint32_t>(row) < height ? r % 4 != 0 : r % 23 == 0;
      game.cells[row][column] = filled ? static_cast<uint8_t>(0x10 * (1 + r % 9) | (r >> 8) % 16) : (r >> 12) % 2;
    }
  }
  return game;
}

constexpr std::array<int, 12> QV_TEST_FAR_ROWS = {-128, -100, -65, -64, -63, 60, 63, 64, 65, 100, 124, 127};

TEST(CollisionTest, EveryPlaceAgreesWithTheBlockByBlockTest) {
  uint32_t seed = 7;
  for (const Walls& walls : QV_TEST_WALLS) {
    for (int well = 0; well < 6; ++well) {
      QVGame game = randomWell(&seed, walls);
      for (uint8_t kind = 0; kind <= QV_PIECE_KINDS; ++kind) {  // and the empty marker
        game.queue[0] = kind == QV_PIECE_KINDS ? QV_EMPTY_PIECE : kind;
        for (int orientation : {0, 1, 2, 3, 4, -1}) {
          std::vector<int> rows;
          for (int row = -8; row <= QV_WELL_ROWS + 6; ++row) rows.push_back(row);
          rows.insert(rows.end(), QV_TEST_FAR_ROWS.begin(), QV_TEST_FAR_ROWS.end());
          for (int x = -6; x <= QV_WELL_COLUMNS + 2; ++x) {
            for (int row : rows) {
              ASSERT_EQ(QVGame_collides(&game, x, row, orientation), referenceCollides(game, x, row, orientation))
                  << "kind " << int{kind} << " orientation " << orientation << " at " << x << ", " << row
                  << " walls " << int{walls.left} << ".." << int{walls.right} << " well " << well;
            }
          }
          for (int x : {-70, 62, 64, 65, 124, 125, 126, 127, 254, 256}) {
            ASSERT_EQ(QVGame_collides(&game, x, 5, orientation), referenceCollides(game, x, 5, orientation)) << x;
          }
        }
      }
    }
  }
}

TEST(CollisionTest, LandingRowsAgreeWithTheRowScan) {
  uint32_t seed = 11;
  for (const Walls& walls : QV_TEST_WALLS) {
    for (int well = 0; well < 3; ++well) {
      QVGame game = randomWell(&seed, walls);
      for (uint8_t kind = 0; kind < QV_PIECE_KINDS; ++kind) {
        game.queue[0] = kind;
        for (const uint8_t orientation : std::array<uint8_t, 5>{0, 1, 2, 3, 4}) {
          game.orientation = orientation;
          std::vector<int> rows;
          for (int row = -5; row <= QV_WELL_ROWS + 6; ++row) rows.push_back(row);
          rows.insert(rows.end(), QV_TEST_FAR_ROWS.begin(), QV_TEST_FAR_ROWS.end());
          for (int8_t x = -5; x <= QV_WELL_COLUMNS + 1; ++x) {
            game.x = x;
            for (int row : rows) {
              for (const uint8_t deep : std::array<uint8_t, 2>{0, 1}) {
                game.deepDrop = deep;
                // Any fraction: only the integer row counts.
                game.y = static_cast<int32_t>(static_cast<uint32_t>(QVRow_toFixed(row)) | ((seed >> 4) & 0xFFFF));
                seed = seed * 1664525u + 1013904223u;
                game.landingRow = 99;
                QVGame_updateLandingRow(&game);
                ASSERT_EQ(game.landingRow, referenceLandingRow(game))
                    << "kind " << int{kind} << " orientation " << int{orientation} << " at " << int{x} << ", " << row
                    << " deep drop " << int{deep} << " walls " << int{walls.left} << ".." << int{walls.right};
              }
            }
          }
        }
      }
    }
  }
}

}  // namespace
