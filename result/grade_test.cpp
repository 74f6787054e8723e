#include "result/grade.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "result/result.h"
#include "result/test_player.h"
#include "result/time_stats.h"

namespace {

constexpr uint8_t BLOCK = 0x21;

struct Grade : testing::Test {
  QVTestPlayer player;
  QVGame& game = player.game;

  void fillRowBut(int row, int hole) {
    for (int column = game.leftWall; column < game.rightWall; ++column) {
      game.cells[row][column] = column == hole ? 0 : BLOCK;
    }
  }
  void fillRow(int row) { fillRowBut(row, -1); }

  // `rows` rows of zigzag from the bottom; the top hole covered or not.
  void buildZigzag(int rows, bool covered) {
    int hole = game.leftWall;
    int step = 1;
    for (int row = 0; row < rows; ++row) {
      fillRowBut(row, hole);
      if (hole == game.rightWall - 1) step = -1;
      else if (hole == game.leftWall) step = 1;
      hole += step;
    }
    // The row above stops the pattern; it covers the last hole, or leaves
    // it open.
    if (covered) {
      fillRow(rows);
    } else {
      hole -= step;
      game.cells[rows][hole == game.leftWall ? hole + 1 : game.leftWall] = BLOCK;
    }
  }
  // `rows` full rows beside an empty column, the rest of that column empty.
  void buildRectum(int rows, int column) {
    for (int row = 0; row < rows; ++row) fillRowBut(row, column);
  }

  std::string gradeLine() {
    std::string line;
    QVResult_appendGradeLine(&line, &game);
    return line;
  }
};

TEST_F(Grade, ZigzagRowsGrades) {
  const char* grades[] = {"8", "7", "6", "5", "4", "3", "2", "1", "S1", "S2",
                          "S3", "S4", "S5", "S6", "S7", "S8", "S9", "GM", "GM"};
  for (int rows = 2; rows <= 20; ++rows) {
    game.cells = {};
    buildZigzag(rows, true);
    EXPECT_EQ(QVResult_countZigzagRows(&game), static_cast<unsigned>(rows));
    EXPECT_EQ(gradeLine(), "Made " + std::to_string(rows) + " rows of > for grade " + grades[rows - 2]);
  }
}

TEST_F(Grade, AnUncoveredTopHoleDoesNotCount) {
  for (int rows : {3, 11, 20}) {
    game.cells = {};
    buildZigzag(rows, false);
    EXPECT_EQ(QVResult_countZigzagRows(&game), static_cast<unsigned>(rows - 1)) << rows;
  }
}

TEST_F(Grade, OneZigzagRowEarnsNothing) {
  buildZigzag(1, true);
  EXPECT_EQ(QVResult_countZigzagRows(&game), 1u);
  EXPECT_EQ(gradeLine(), "Left 19 blocks behind");
}

TEST_F(Grade, RectumRowsGrades) {
  const char* grades[] = {"7", "6", "5", "4", "3", "2", "1", "S1", "S2", "S3",
                          "S4", "S5", "S6", "S7", "S8", "S9", "GM"};
  for (int rows = 4; rows <= 20; ++rows) {
    game.cells = {};
    buildRectum(rows, game.leftWall + 3);
    EXPECT_EQ(QVResult_countRectumRows(&game), static_cast<unsigned>(rows));
    EXPECT_EQ(gradeLine(), "Made " + std::to_string(rows) + "-row rectum for grade " + grades[rows - 4]);
  }
  game.cells = {};
  buildRectum(3, game.leftWall);
  EXPECT_EQ(gradeLine(), "Left 27 blocks behind");
}

TEST_F(Grade, RectumColumnMustBeEmptyToTheTop) {
  buildRectum(6, game.leftWall + 2);
  // The leftmost empty bottom cell is the column's foot, but a block sits
  // in that column just under the ceiling.
  game.cells[19][game.leftWall + 2] = BLOCK;
  EXPECT_EQ(QVResult_countRectumRows(&game), 0u);
  // Above the ceiling it no longer matters.
  game.cells[19][game.leftWall + 2] = 0;
  game.cells[20][game.leftWall + 2] = BLOCK;
  EXPECT_EQ(QVResult_countRectumRows(&game), 6u);
}

TEST_F(Grade, ZigzagIsTestedBeforeRectum) {
  // Two zigzag rows whose first hole is also an empty column's foot.
  buildZigzag(2, true);
  EXPECT_EQ(gradeLine(), "Made 2 rows of > for grade 8");
}

TEST_F(Grade, SecretGradesByBlockCount) {
  struct Case {
    int blocks;
    const char* line;
  };
  for (const Case& c : {Case{109, "Left 109 blocks behind"}, Case{110, "Secret grade: Eleventy"},
                        Case{111, "Secret grade: Eleventy-one"}, Case{112, "Left 112 blocks behind"}}) {
    game.cells = {};
    player.fillCells(c.blocks);
    EXPECT_EQ(gradeLine(), c.line);
  }
}

TEST_F(Grade, BlocksAboveTheCeilingAndOutsideTheWallsCount) {
  player.fillCells(100);
  for (int column = 0; column < 10; ++column) game.cells[23][column] = BLOCK;
  game.cells[5][0] = BLOCK;  // left of the left wall
  EXPECT_EQ(QVResult_countBlocks(&game), 111u);
  EXPECT_EQ(gradeLine(), "Secret grade: Eleventy-one");
}

TEST_F(Grade, TextsOfGradeNumbers) {
  for (auto [n, text] : {std::pair{-5, "15"}, {0, "10"}, {9, "1"}, {10, "S1"}, {99, "S90"}, {100, "GM"}, {1000, "GM"}}) {
    std::string out;
    const size_t added = QVResult_formatGrade(&out, n);
    EXPECT_EQ(added, out.size());
    EXPECT_EQ(out, text) << n;
  }
}

// The narrowest and the widest wells a replay may carry, at the right wall
// and at full height: a zigzag to the top is covered by the row above the
// ceiling, which the record holds.
TEST_F(Grade, ExtremeWellsOfAValidRecord) {
  struct Case {
    uint8_t left, right;
  };
  for (const Case& c : {Case{8, 12}, Case{0, 4}, Case{0, 12}}) {
    game.cells = {};
    game.leftWall = c.left;
    game.rightWall = c.right;
    game.wellHeight = 20;
    buildZigzag(20, true);
    EXPECT_EQ(QVResult_countZigzagRows(&game), 20u) << int{c.left};
    game.cells = {};
    buildRectum(20, c.right - 1);
    EXPECT_EQ(QVResult_countRectumRows(&game), 20u) << int{c.left};
  }
}

// A record no game leaves behind, with walls and height past its cells:
// the scans read the cells only and count at most the rows they hold.
TEST_F(Grade, WallsAndHeightPastTheCellsStayInside) {
  auto wild = std::make_unique<QVGame>(game);
  wild->leftWall = 0;
  wild->rightWall = 255;
  wild->wellHeight = 255;
  for (auto& row : wild->cells) row.fill(BLOCK);
  for (auto& row : wild->labels) row.fill(BLOCK);
  int hole = 0, step = 1;
  for (int row = 0; row < QV_WELL_ROWS; ++row) {
    wild->cells[row][hole] = 0;
    if (hole == QV_WELL_COLUMNS - 1) step = -1;
    else if (hole == 0) step = 1;
    hole += step;
  }
  EXPECT_EQ(QVResult_countZigzagRows(wild.get()), static_cast<unsigned>(QV_WELL_ROWS - 1));
  for (auto& row : wild->cells) row.fill(BLOCK);
  for (auto& row : wild->cells) row[11] = 0;
  EXPECT_EQ(QVResult_countRectumRows(wild.get()), static_cast<unsigned>(QV_WELL_ROWS - 1));
  wild->leftWall = 200;
  wild->rightWall = 100;
  EXPECT_EQ(QVResult_countZigzagRows(wild.get()), 0u);
  EXPECT_EQ(QVResult_countRectumRows(wild.get()), 0u);
}

}  // namespace
