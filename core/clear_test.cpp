#include "core/clear.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::string>;

// Differs from ENTRY_DELAY, so a look at the timer tells whether a clear or the next piece was
// started.
constexpr uint8_t CLEAR_DELAY = 10;
constexpr uint8_t ENTRY_DELAY = 30;

bool isPieceLetter(char ch) { return ch >= 'a' && ch <= 'z'; }

// Builds a well from rows drawn top row first, at the bottom of the plane
// and centred as the game centres narrow wells. '.' is empty, a digit 1..7
// a lone block of that colour, '#' a lone garbage block, and a letter a
// block of a piece joined to the same letter beside, above and below it,
// coloured by `colors` ("a4b2": a yellow, b red), colour 1 if not listed.
QVGame makeWell(const Rows& rows, const std::string& colors = "") {
  // Starting from zero leaves labels, events, score and checkRows empty. With checkRows at 0 a
  // check finds no full row, whatever the drawing shows.
  QVGame game{};
  // The first row sets the width for the whole drawing, so rows must not be empty, its lines must
  // be equally long, and neither side may exceed the plane.
  const int width = static_cast<int>(rows.front().size());
  game.leftWall = static_cast<uint8_t>((QV_WELL_COLUMNS - width) / 2);
  game.rightWall = static_cast<uint8_t>(game.leftWall + width);
  game.wellHeight = 20;
  game.clearDelay = CLEAR_DELAY;
  game.entryDelay = ENTRY_DELAY;
  game.state = QV_STATE_CHECK;
  const int height = static_cast<int>(rows.size());
  // Turns the drawing over, so that row 0 is its last line, and reads '.' outside it. The join
  // tests below can therefore look past an edge, and no drawn piece gets a join through a wall or
  // the floor.
  auto at = [&](int column, int row) -> char {
    if (column < 0 || column >= width || row < 0 || row >= height) return '.';
    return rows[height - 1 - row][column];
  };
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const char ch = at(column, row);
      uint8_t cell = 0;
      if (ch >= '1' && ch <= '7') {
        // The colour sits in the high four bits and the joins in the low four, so '3' becomes
        // 0x30, a block joined to nothing.
        cell = static_cast<uint8_t>((ch - '0') << 4);
      } else if (ch == '#') {
        cell = QV_COLOR_GARBAGE << 4;
      } else if (isPieceLetter(ch)) {
        // The digit is read from the place after the letter, so a listed letter must be followed
        // by one. With "a6b1c3", 'c' is found at 4 and its colour 3 at 5.
        const size_t entry = colors.find(ch);
        const int color = entry == std::string::npos ? 1 : colors[entry + 1] - '0';
        cell = static_cast<uint8_t>(color << 4);
        // The neighbour makes the same test from its side, so drawn joins always come in matching
        // pairs. Two pieces of one colour that touch need different letters, or they become a
        // single piece.
        if (at(column, row + 1) == ch) cell |= QV_CONNECT_UP;
        if (at(column + 1, row) == ch) cell |= QV_CONNECT_RIGHT;
        if (at(column, row - 1) == ch) cell |= QV_CONNECT_DOWN;
        if (at(column - 1, row) == ch) cell |= QV_CONNECT_LEFT;
      }
      game.cells[row][game.leftWall + column] = cell;
    }
  }
  return game;
}

// The bottom `height` rows of the well, top first: '.' empty, colour digits,
// '#' garbage, 's' silver, 'g' gold.
Rows drawWell(const QVGame& game, int height) {
  // Join bits are not drawn. A test that cares about them has to read the cells itself.
  Rows out;
  for (int row = height - 1; row >= 0; --row) {
    std::string line;
    for (int column = game.leftWall; column < game.rightWall; ++column) {
      const uint8_t color = game.cells[row][column] >> 4;
      // Tests the whole byte, not the colour: a cell with join bits but colour 0 is not empty to
      // the clear code either, and it comes out as '?', which matches no expected drawing.
      if (game.cells[row][column] == 0) {
        line += '.';
      } else if (color >= 1 && color <= 7) {
        line += static_cast<char>('0' + color);
      } else if (color == QV_COLOR_GARBAGE) {
        line += '#';
      } else if (color == QV_COLOR_SILVER) {
        line += 's';
      } else if (color == QV_COLOR_GOLD) {
        line += 'g';
      } else {
        line += '?';
      }
    }
    out.push_back(line);
  }
  return out;
}

// Test names from the cases' own names.
template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& param) {
  return param.param.name;
}

// Counts over the whole plane, columns beyond the walls included, so a block that leaked through a
// wall still shows up in the total.
int countBlocks(const QVGame& game) {
  int blocks = 0;
  for (const auto& row : game.cells) {
    for (uint8_t cell : row) blocks += cell != 0;
  }
  return blocks;
}

// Plays the check and clearing states as the step machine would once each
// countdown has run out, until the piece's turn ends. Returns the number of
// checks that found full rows (the links of the chain).
int runClear(QVGame* game) {
  int links = 0;
  // The limit ends the loop if the states never reach the end of the turn. Callers that compare
  // the state with QV_STATE_ENTRY then fail instead of hanging.
  for (int frame = 0; frame < 1000; ++frame) {
    game->timer = 0;
    if (game->state == QV_STATE_CHECK) {
      QVGame_checkLines(game);
      // A check that finds full rows moves on to clearing. One that forms squares stays in the
      // check state and one that finds nothing ends the piece, so neither counts as a link.
      if (game->state == QV_STATE_CLEARING) ++links;
    } else if (game->state == QV_STATE_CLEARING) {
      QVGame_collapseStep(game);
    } else {
      break;
    }
  }
  return links;
}

// ---- Line check ------------------------------------------------------------------------

TEST(ClearCheck, NoFullRowEndsThePieceInTheSameFrame) {
  QVGame game = makeWell({"1.1.", "1111"});
  game.checkRows = 1u << 1;  // the full row 0 is not among the locked rows
  // A leftover from an earlier clear, which the check must reset even though it empties no row.
  game.clearedRows = 0xF;
  const QVRedraw redraw = QVGame_checkLines(&game);
  EXPECT_TRUE(redraw & QV_REDRAW_SCORE);
  EXPECT_EQ(game.clearedRows, 0u);
  EXPECT_EQ(game.checkRows, 0u);
  EXPECT_EQ(game.state, QV_STATE_ENTRY);
  EXPECT_EQ(game.timer, ENTRY_DELAY);
  EXPECT_EQ(drawWell(game, 2), (Rows{"1.1.", "1111"}));
  EXPECT_FALSE(game.events & QV_EVENT_LINES);
}

TEST(ClearCheck, FullRowsAreEmptiedAndTheClearStarts) {
  QVGame game = makeWell({".a..", "1aa1", "11.1"}, "a6");
  game.checkRows = 3u;
  const QVRedraw redraw = QVGame_checkLines(&game);
  // The set shrinks from 3 to 2 because row 0 has a hole. What remains is the list of rows the
  // naive collapse will take out.
  EXPECT_EQ(game.checkRows, 2u);
  EXPECT_EQ(game.clearedRows, 2u);
  EXPECT_TRUE(game.events & QV_EVENT_LINES);
  EXPECT_EQ(game.state, QV_STATE_CLEARING);
  EXPECT_EQ(game.timer, CLEAR_DELAY);
  EXPECT_EQ(redraw & QV_REDRAW_ROWS, 7u);  // the row and both neighbours
  EXPECT_EQ(drawWell(game, 3), (Rows{".6..", "....", "11.1"}));
  // The block left above no longer points into the emptied row.
  EXPECT_EQ(game.cells[2][game.leftWall + 1] & QV_CONNECT_DOWN, 0);
}

// ---- Clear gravities ----------------------------------------------------------------------

struct GravityCase {
  const char* name;
  Rows well;
  // Used by the first check alone. When a collapse ends, checkRows is set to all rows, so later
  // links can clear rows the piece never touched.
  uint32_t lockedRows;
  uint8_t gravity;
  Rows expected;
  // Also gives the number of blocks lost, one row's width per link, so a case must not clear two
  // rows in one link.
  int links;
};

class ClearGravity : public testing::TestWithParam<GravityCase> {};

TEST_P(ClearGravity, SettlesAsTheGravityDemands) {
  const GravityCase& c = GetParam();
  QVGame game = makeWell(c.well);
  game.clearGravity = c.gravity;
  game.checkRows = c.lockedRows;
  const int blocks = countBlocks(game);
  EXPECT_EQ(runClear(&game), c.links);
  EXPECT_EQ(game.state, QV_STATE_ENTRY);
  const int height = static_cast<int>(c.well.size());
  EXPECT_EQ(drawWell(game, height), c.expected);
  // Catches blocks lost or doubled in the part of the plane above the drawn rows, which the
  // drawing would not show.
  EXPECT_EQ(countBlocks(game), blocks - c.links * static_cast<int>(c.well.front().size()));
}

// Two touching lone blocks over a gap, one of them over a resting block.
const Rows HANGING = {"12..", "3333", ".5..", "45.."};
// A red block on two blue ones, over a gap.
const Rows RED_ON_BLUE = {".3..", ".22.", "1111", "....", "..4."};
// A block that falls into the hole of the row below completes it.
const Rows CHAIN = {"..5.", "1111", "22.2", "3.33"};

// Rows top first, joined by '/', for gtest's printout of a case.
std::string rowsText(const Rows& rows) {
  std::string text;
  for (const std::string& row : rows) text += (text.empty() ? "" : "/") + row;
  return text;
}

void PrintTo(const GravityCase& c, std::ostream* os) {
  *os << c.name << ": " << rowsText(c.well) << " gravity " << int(c.gravity) << " locked rows 0x" << std::hex
      << c.lockedRows << std::dec << " -> " << rowsText(c.expected) << ", chain of " << c.links;
}

// Digits carry no joins, so cascade drops each block alone, by-colour gravity keeps the two blue
// blocks together, and sticky gravity holds whatever touches. In ChainCascade the 2 in the second
// column falls into the hole of row 0 and makes "3233", while the 5 lands in row 1; clearing row 0
// then lowers "2.52". In ChainSticky rows 0 and 1 touch and stay put, so the 5 completes row 1
// instead, as "2252". Naive gravity lowers the 5 by one row and completes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClearGravity,
    testing::Values(
        GravityCase{"HangingNaive", HANGING, 1u << 2, QV_GRAV_NAIVE, {"....", "12..", ".5..", "45.."}, 1},
        GravityCase{"HangingSticky", HANGING, 1u << 2, QV_GRAV_STICKY, {"....", "12..", ".5..", "45.."}, 1},
        GravityCase{"HangingByColor", HANGING, 1u << 2, QV_GRAV_STICKY_BY_COLOR, {"....", ".2..", "15..", "45.."}, 1},
        GravityCase{"HangingCascade", HANGING, 1u << 2, QV_GRAV_CASCADE, {"....", ".2..", "15..", "45.."}, 1},
        GravityCase{"RedOnBlueNaive", RED_ON_BLUE, 1u << 2, QV_GRAV_NAIVE,
                    {"....", ".3..", ".22.", "....", "..4."}, 1},
        GravityCase{"RedOnBlueSticky", RED_ON_BLUE, 1u << 2, QV_GRAV_STICKY,
                    {"....", "....", ".3..", ".22.", "..4."}, 1},
        GravityCase{"RedOnBlueByColor", RED_ON_BLUE, 1u << 2, QV_GRAV_STICKY_BY_COLOR,
                    {"....", "....", ".3..", ".22.", "..4."}, 1},
        GravityCase{"RedOnBlueCascade", RED_ON_BLUE, 1u << 2, QV_GRAV_CASCADE,
                    {"....", "....", "....", ".32.", ".24."}, 1},
        GravityCase{"ChainNaive", CHAIN, 1u << 2, QV_GRAV_NAIVE, {"....", "..5.", "22.2", "3.33"}, 1},
        GravityCase{"ChainSticky", CHAIN, 1u << 2, QV_GRAV_STICKY, {"....", "....", "....", "3.33"}, 2},
        GravityCase{"ChainCascade", CHAIN, 1u << 2, QV_GRAV_CASCADE, {"....", "....", "....", "2.52"}, 2}),
    caseName<GravityCase>);

TEST(ClearNaive, OneRowPerFrameLowestFirst) {
  // Rows 2 and 3 are full. Removing row 2 moves the old row 3 down into its place, so the waiting
  // bit is renumbered: 0xC becomes 0x4, and both steps work on row 2 and redraw from there up.
  QVGame game = makeWell({".5..", "3333", "4444", "1.1.", "11.1"});
  game.checkRows = 0xCu;
  QVGame_checkLines(&game);
  ASSERT_EQ(game.checkRows, 0xCu);

  game.events = 0;
  EXPECT_EQ(QVGame_collapseStep(&game), QV_REDRAW_VISIBLE_ROWS & ~3u);
  EXPECT_FALSE(game.events & QV_EVENT_LAND);  // the row above is still to go
  EXPECT_EQ(game.checkRows, 0x4u);

  EXPECT_EQ(QVGame_collapseStep(&game), QV_REDRAW_VISIBLE_ROWS & ~3u);
  EXPECT_TRUE(game.events & QV_EVENT_LAND);
  EXPECT_EQ(game.checkRows, 0u);
  EXPECT_EQ(game.state, QV_STATE_CLEARING);

  // The step that removes the last row does not leave the clearing state. It takes one more, with
  // checkRows at 0, to hand over to the check and mark all 24 rows for it.
  EXPECT_EQ(QVGame_collapseStep(&game), 0u);
  EXPECT_EQ(game.state, QV_STATE_CHECK);
  EXPECT_EQ(game.checkRows, 0xFFFFFFu);
  EXPECT_EQ(drawWell(game, 5), (Rows{"....", "....", ".5..", "1.1.", "11.1"}));
}

TEST(ClearLabelsCollapse, RedrawsFromBelowTheLowestFallingBlock) {
  QVGame game = makeWell({"....", "..2.", "....", "1..."});
  game.clearGravity = QV_GRAV_CASCADE;
  // The check normally stores the kind of collapse. It is skipped here, and QVGame_collapseStep
  // chooses by this field, so it is set by hand.
  game.collapseKind = QV_COLLAPSE_LABELS;
  game.state = QV_STATE_CLEARING;
  QVGame_startCascadeGravity(&game);
  // The block falls from row 2 to row 1, so redrawing starts at row 1. The next step takes it to
  // row 0 and redraws everything visible.
  EXPECT_EQ(QVGame_collapseStep(&game), QV_REDRAW_VISIBLE_ROWS & ~1u);
  // The set-up has already raised the landing event for the block on the floor. Without the reset
  // the check below would pass before the other block lands.
  game.events = 0;
  EXPECT_EQ(QVGame_collapseStep(&game), QV_REDRAW_VISIBLE_ROWS);
  EXPECT_TRUE(game.events & QV_EVENT_LAND);
  EXPECT_EQ(QVGame_collapseStep(&game), 0u);
  EXPECT_EQ(game.state, QV_STATE_CHECK);
  EXPECT_EQ(drawWell(game, 4), (Rows{"....", "....", "....", "1.2."}));
}

// ---- Column gravity (square gluing after a T-spin) -----------------------------------------

const Rows T_SPIN_CLEAR = {"aa..", ".a..", "bbbb", "c..."};

// A last rotation together with square gluing selects column gravity, whatever clear gravity is
// passed in. Row 1 is full; one block rests under it and three hang above it.
QVGame startTSpinClear(uint8_t gravity) {
  QVGame game = makeWell(T_SPIN_CLEAR, "a6b1c3");
  game.gluing = QV_GLUE_SQUARE;
  game.clearGravity = gravity;
  game.lastRotation = 1;
  game.checkRows = 1u << 1;
  return game;
}

TEST(ClearColumnGravity, EveryBlockTurnsGreyAndFallsInItsColumn) {
  QVGame game = startTSpinClear(QV_GRAV_CASCADE);
  const QVRedraw redraw = QVGame_checkLines(&game);
  // Turning blocks grey can change any row, so the check asks for all of them, not just the
  // emptied row and its neighbours.
  EXPECT_EQ(redraw & QV_REDRAW_ROWS, QV_REDRAW_ROWS);
  // Column gravity first sets the timer to its own 5 frames and the clear delay is added on top,
  // giving 15.
  EXPECT_EQ(game.timer, 5 + CLEAR_DELAY);
  EXPECT_EQ(game.collapseKind, QV_COLLAPSE_LABELS);
  for (const auto& row : game.cells) {
    for (uint8_t cell : row) {
      if (cell != 0) {
        EXPECT_EQ(cell, QV_COLOR_GARBAGE << 4);
      }
    }
  }
  runClear(&game);
  EXPECT_EQ(drawWell(game, 4), (Rows{"....", "....", "##..", "##.."}));
}

TEST(ClearColumnGravity, DelayWrapsLikeTheSignedTimer) {
  QVGame game = startTSpinClear(QV_GRAV_NAIVE);
  // 5 + 125 is 130, which does not fit a signed byte and wraps to 130 - 256 = -126.
  game.clearDelay = 125;
  QVGame_checkLines(&game);
  EXPECT_EQ(game.timer, -126);
}

// With naive gravity, losing the rotation flag would make QVGame_collapseKindFor answer naive for
// the rest of the fall. The collapse has to go on by the kind stored at the check, or the labelled
// blocks would stop where they are.
TEST(ClearColumnGravity, HoldDuringTheCollapseKeepsEveryBlock) {
  QVGame game = startTSpinClear(QV_GRAV_NAIVE);
  QVGame_checkLines(&game);
  game.chainLines = 1;  // as scored by the check
  // Counted after the check has emptied its row. The four blocks left complete no further row, so
  // the number must not change from here on.
  const int blocks = countBlocks(game);
  game.timer = 0;
  // One step before the flag is reset puts the hold in the middle of the fall, with some blocks
  // moved and others still labelled.
  QVGame_collapseStep(&game);
  game.lastRotation = 0;  // what a hold while lines clear does
  QVGame copy = game;     // a snapshot taken in the middle of the clear

  runClear(&game);
  EXPECT_EQ(countBlocks(game), blocks);
  EXPECT_EQ(drawWell(game, 4), (Rows{"....", "....", "##..", "##.."}));
  // After the hold the clear counts as a plain single.
  EXPECT_EQ(game.clearCounts[0], 1);
  EXPECT_EQ(game.clearCounts[4], 0);

  // Labels and collapse kind are part of the record, so a plain copy can go on from the middle of
  // a fall and end the same way.
  runClear(&copy);
  EXPECT_EQ(copy.cells, game.cells);
  EXPECT_EQ(copy.state, game.state);
}

TEST(ClearColumnGravity, KindIsSetForTheClearOnlyAndNaiveOtherwise) {
  QVGame game = startTSpinClear(QV_GRAV_NAIVE);
  QVGame missed = game;
  missed.checkRows = 1u << 3;  // a row with gaps: nothing clears
  QVGame_checkLines(&missed);
  EXPECT_EQ(missed.state, QV_STATE_ENTRY);
  EXPECT_EQ(missed.collapseKind, QV_COLLAPSE_NAIVE) << "a check without full rows sets up no collapse";

  QVGame_checkLines(&game);
  EXPECT_EQ(game.collapseKind, QV_COLLAPSE_LABELS);
  EXPECT_EQ(QVGame_impliedCollapseKind(&game), QV_COLLAPSE_LABELS);
  game.lastRotation = 0;  // a hold: the one record that does not say its kind
  EXPECT_EQ(QVGame_impliedCollapseKind(&game), QV_COLLAPSE_NAIVE);
  while (game.state == QV_STATE_CLEARING) QVGame_collapseStep(&game);
  EXPECT_EQ(game.collapseKind, QV_COLLAPSE_NAIVE) << "the end of the clear";
  EXPECT_EQ(QVGame_impliedCollapseKind(&game), QV_COLLAPSE_NAIVE);
}

// ---- Cascade labels in wide wells ------------------------------------------------------------

class ClearCascadeWide : public testing::TestWithParam<int> {};

// The well holds 239 blocks at width 10, but 263 and 287 at widths 11 and 12, so there the piece
// numbers pass 255 and start again at 1. They must skip 0, which would mark a falling block as
// resting.
TEST_P(ClearCascadeWide, FullWellOfLoneBlocksIsLabelledAndGrounded) {
  const int width = GetParam();
  Rows rows(QV_WELL_ROWS, std::string(width, '3'));
  rows.back()[0] = '.';  // the first column has nothing under it
  QVGame game = makeWell(rows);
  QVGame_startCascadeGravity(&game);
  for (int row = 0; row < QV_WELL_ROWS; ++row) {
    for (int column = game.leftWall; column < game.rightWall; ++column) {
      const bool falls = column == game.leftWall && row > 0;
      EXPECT_EQ(game.labels[row][column] != 0, falls) << "row " << row << " column " << column;
    }
  }
}

TEST_P(ClearCascadeWide, ClearInAFullWellFinishes) {
  const int width = GetParam();
  // Row 0 full, every row above with one hole, the holes on a diagonal.
  Rows rows;
  for (int row = QV_WELL_ROWS - 1; row >= 0; --row) {
    std::string line(width, '4');
    // The hole moves one column per row and starts again at the left after `width` rows, so no two
    // neighbouring rows have their hole in the same column and blocks drop into the holes below.
    if (row > 0) line[row % width] = '.';
    rows.push_back(line);
  }
  QVGame game = makeWell(rows);
  game.clearGravity = QV_GRAV_CASCADE;
  game.checkRows = 1;
  const int blocks = countBlocks(game);
  int lines = 0;
  // Played by hand instead of with runClear, because one check may clear several rows here and the
  // test needs the number of rows, not of links.
  for (int frame = 0; frame < 1000 && game.state != QV_STATE_ENTRY; ++frame) {
    game.timer = 0;
    if (game.state == QV_STATE_CHECK) {
      QVGame_checkLines(&game);
      // The last check finds nothing and sets clearedRows to 0, so it adds no lines.
      lines += QVBits_countOnes(game.clearedRows);
    } else {
      QVGame_collapseStep(&game);
    }
  }
  ASSERT_EQ(game.state, QV_STATE_ENTRY);
  EXPECT_GT(lines, 1);  // the fall completed more rows
  EXPECT_EQ(countBlocks(game), blocks - lines * width);
  // The blocks have no joins, so none can be held up from the side: under cascade a block above
  // row 0 must have one directly below it.
  for (int row = 1; row < QV_WELL_ROWS; ++row) {
    for (int column = game.leftWall; column < game.rightWall; ++column) {
      if (game.cells[row][column] != 0) {
        EXPECT_NE(game.cells[row - 1][column], 0) << "floating block at row " << row;
      }
    }
  }
}

// Width 11 puts the block at row 23, column 2, and width 12 at row 21, column 3. Numbers go to
// pieces, not to cells, so this one gets 1; a count of cells would reach 256 here, which is 0 in a
// byte and means resting.
TEST(ClearCascade, LoneBlockPastThe255thCellFalls) {
  for (const int width : {11, 12}) {
    // The 256th cell of the plane, counted from the bottom left.
    const int row = 255 / width;
    const int column = 255 % width;
    Rows rows(row + 1, std::string(width, '.'));
    rows.front()[column] = '6';
    QVGame game = makeWell(rows);
    game.clearGravity = QV_GRAV_CASCADE;
    game.collapseKind = QV_COLLAPSE_LABELS;
    game.state = QV_STATE_CLEARING;
    QVGame_startCascadeGravity(&game);
    EXPECT_NE(game.labels[row][game.leftWall + column], 0) << "width " << width;
    runClear(&game);
    // Colour 6 without joins: the block reached the floor unchanged.
    EXPECT_EQ(game.cells[0][game.leftWall + column], 0x60) << "width " << width;
  }
}

std::string widthName(const testing::TestParamInfo<int>& info) { return "Width" + std::to_string(info.param); }

INSTANTIATE_TEST_SUITE_P(Widths, ClearCascadeWide, testing::Values(10, 11, 12), widthName);

// ---- Squares --------------------------------------------------------------------------------

struct SquareCase {
  const char* name;
  Rows well;
  const char* colors;
  Rows expected;
};

class ClearSquares : public testing::TestWithParam<SquareCase> {};

// Through the check itself, which decides the order of gold and silver.
TEST_P(ClearSquares, FormGoldBeforeSilverTopLeftFirst) {
  const SquareCase& c = GetParam();
  QVGame game = makeWell(c.well, c.colors);
  game.gluing = QV_GLUE_SQUARE;
  const uint32_t rows = QVGame_checkLines(&game) & QV_REDRAW_ROWS;
  const int height = static_cast<int>(c.well.size());
  EXPECT_EQ(drawWell(game, height), c.expected);
  EXPECT_EQ(rows != 0, (game.events & QV_EVENT_SQUARE) != 0);
}

// Four two-by-two pieces. Their letters differ even where the colours are equal, so their joins
// stay inside the 4x4 area and none crosses its edge.
const Rows FOUR_OS = {"aabb..", "aabb..", "ccdd..", "ccdd.."};

void PrintTo(const SquareCase& c, std::ostream* os) {
  *os << c.name << ": " << rowsText(c.well) << " colours \"" << c.colors << "\" -> " << rowsText(c.expected);
}

// In HalfAPieceDoesNotQualify the last piece has a third block in its bottom row, and the join
// leading to it crosses the right edge of the area. In HigherWins rows 1 to 4 are tried before
// rows 0 to 3, and in LeftWins the area at the first column before the one beside it. The square
// formed first leaves too few ordinary blocks for the other.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClearSquares,
    testing::Values(
        SquareCase{"OneColourIsGold", FOUR_OS, "a4b4c4d4", {"gggg..", "gggg..", "gggg..", "gggg.."}},
        SquareCase{"MixedIsSilver", FOUR_OS, "a4b4c4d2", {"ssss..", "ssss..", "ssss..", "ssss.."}},
        SquareCase{"HalfAPieceDoesNotQualify", {"aabb..", "aabb..", "ccdd..", "ccddd."}, "a4b4c4d4",
                   {"4444..", "4444..", "4444..", "44444."}},
        SquareCase{"GreyBlockDoesNotQualify", {"1111..", "1111..", "1111..", "11#1.."}, "",
                   {"1111..", "1111..", "1111..", "11#1.."}},
        SquareCase{"HigherWins", {"1111..", "1111..", "1111..", "1111..", "1111.."}, "",
                   {"gggg..", "gggg..", "gggg..", "gggg..", "1111.."}},
        SquareCase{"LeftWins", {"11111.", "11111.", "11111.", "11111."}, "",
                   {"gggg1.", "gggg1.", "gggg1.", "gggg1."}},
        SquareCase{"GoldBeforeAHigherSilver", {"2222..", "1111..", "1111..", "1111..", "1111.."}, "",
                   {"2222..", "gggg..", "gggg..", "gggg..", "gggg.."}}),
    caseName<SquareCase>);

TEST(ClearSquare, JoinsEveryBlockInsideAndNothingOutside) {
  QVGame game = makeWell(FOUR_OS, "a4b4c4d4");
  EXPECT_EQ(QVGame_formSquares(&game, false), 0xFu);
  constexpr uint8_t U = QV_CONNECT_UP, R = QV_CONNECT_RIGHT, D = QV_CONNECT_DOWN, L = QV_CONNECT_LEFT;
  // Listed from the bottom row up, unlike the drawings. Blocks in the middle have all four joins,
  // so the borders of the four old pieces are gone, and edge blocks lack just the join that would
  // lead outside.
  const std::array<std::array<uint8_t, 4>, 4> joins = {{
      {U | R, U | R | L, U | R | L, U | L},
      {U | R | D, 0xF, 0xF, U | D | L},
      {U | R | D, 0xF, 0xF, U | D | L},
      {R | D, R | D | L, R | D | L, D | L},
  }};
  for (int row = 0; row < 4; ++row) {
    for (int dx = 0; dx < 4; ++dx) EXPECT_EQ(game.cells[row][game.leftWall + dx] & 0xF, joins[row][dx]);
  }
}

TEST(ClearSquare, OlderSquareBlocksDoNotJoinANewOne) {
  QVGame game = makeWell({"1111...", "1111...", "1111...", "1111..."});
  ASSERT_NE(QVGame_formSquares(&game, false), 0u);
  for (int row = 0; row < 4; ++row) {
    // Three new columns beside the square, so an area of four columns has to take in at least one
    // of the square's. Those have a colour outside 1 to 7 and rule it out.
    for (int dx = 4; dx < 7; ++dx) game.cells[row][game.leftWall + dx] = 0x20;
  }
  EXPECT_EQ(QVGame_formSquares(&game, false) | QVGame_formSquares(&game, true), 0u);
}

TEST(ClearSquare, FormingHoldsTheCheckForAClearDelay) {
  // Row 0 is full from the start, but forming the square comes first and the check returns before
  // it looks for full rows.
  QVGame game = makeWell({"aabb..", "aabb..", "ccdd..", "ccdd11"}, "a4b4c4d4");
  game.gluing = QV_GLUE_SQUARE;
  game.checkRows = 3u;
  EXPECT_EQ(QVGame_checkLines(&game) & QV_REDRAW_ROWS, 0xFu);
  EXPECT_EQ(game.state, QV_STATE_CHECK);
  EXPECT_EQ(game.timer, CLEAR_DELAY);
  EXPECT_EQ(game.clearedRows, 0u);
  // The locked rows wait for the next check, which forms nothing new and
  // clears the full row.
  EXPECT_EQ(game.checkRows, 3u);
  game.timer = 0;
  QVGame_checkLines(&game);
  EXPECT_EQ(game.clearedRows, 1u);
  EXPECT_EQ(game.state, QV_STATE_CLEARING);
}

struct BonusCase {
  const char* name;
  uint8_t gluing;
  bool mixed;
  // Handed straight to the removal, which empties these rows without testing whether they are
  // full.
  uint32_t rows;
  int32_t bonus;
  Rows expected;
};

class ClearSquareBonus : public testing::TestWithParam<BonusCase> {};

// A square with a two-block piece beside it that crosses row 0.
TEST_P(ClearSquareBonus, PaysPerSquareRowAndGreysBrokenPieces) {
  const BonusCase& c = GetParam();
  // The 2 in the bottom row rules out gold, so the mixed well can form just a silver square.
  QVGame game = makeWell({"1111..", "1111..", "1111..", c.mixed ? "1112e." : "1111e5"}, "e7");
  game.cells[1][game.leftWall + 4] = 0x70 | QV_CONNECT_DOWN;  // the piece's upper block
  game.cells[0][game.leftWall + 4] |= QV_CONNECT_UP;
  QVGame_formSquares(&game, false);
  QVGame_formSquares(&game, true);
  game.gluing = c.gluing;
  game.score = 100;
  // A square pays in each removed row through its one block without a right join: 1000 for gold in
  // one row, 2000 in two. The two-block piece loses its lower half and the upper one turns grey.
  // Without square gluing nothing is paid and the upper block keeps its colour 7.
  const QVRedraw redraw = QVGame_removeRows(&game, c.rows);
  EXPECT_EQ(game.score, 100 + c.bonus);
  EXPECT_EQ((redraw & QV_REDRAW_SCORE) != 0, c.bonus != 0);
  EXPECT_EQ(drawWell(game, 4), c.expected);
}

void PrintTo(const BonusCase& c, std::ostream* os) {
  *os << c.name << ": gluing " << int(c.gluing) << (c.mixed ? " mixed" : " one colour") << " rows 0x" << std::hex
      << c.rows << std::dec << " -> bonus " << c.bonus << ", " << rowsText(c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClearSquareBonus,
    testing::Values(BonusCase{"GoldRow", QV_GLUE_SQUARE, false, 1u, 1000, {"gggg..", "gggg..", "gggg#.", "......"}},
                    BonusCase{"SilverRow", QV_GLUE_SQUARE, true, 1u, 500, {"ssss..", "ssss..", "ssss#.", "......"}},
                    BonusCase{"GoldTwoRows", QV_GLUE_SQUARE, false, 3u, 2000, {"gggg..", "gggg..", "......", "......"}},
                    BonusCase{"NoGluingNoBonus", QV_GLUE_OFF, false, 1u, 0, {"gggg..", "gggg..", "gggg7.", "......"}}),
    caseName<BonusCase>);

// ---- Sticky gluing --------------------------------------------------------------------------

TEST(ClearGlue, JoinsNeighboursOnceByColourWhenAsked) {
  constexpr uint8_t U = QV_CONNECT_UP, R = QV_CONNECT_RIGHT, D = QV_CONNECT_DOWN, L = QV_CONNECT_LEFT;
  struct Case {
    bool byColor;
    std::array<uint8_t, 4> joins;  // row 1 left, row 1 right, row 0 left, row 0 right
  };
  for (const Case& c : {Case{false, {R | D, L | D, U | R, U | L}}, Case{true, {D, 0, U | R, L}}}) {
    QVGame game = makeWell({"12", "11"});
    // By colour, too, both rows are touched: the bottom pair joins sideways and the left column
    // joins upwards. The 2 stays alone.
    EXPECT_EQ(QVGame_glueBlocks(&game, c.byColor), 3u);
    const int left = game.leftWall;
    const std::array<uint8_t, 4> joins = {
        static_cast<uint8_t>(game.cells[1][left] & 0xF), static_cast<uint8_t>(game.cells[1][left + 1] & 0xF),
        static_cast<uint8_t>(game.cells[0][left] & 0xF), static_cast<uint8_t>(game.cells[0][left + 1] & 0xF)};
    EXPECT_EQ(joins, c.joins) << "byColor " << c.byColor;
    // A pair that already points at each other is passed over, so a second call touches no row.
    EXPECT_EQ(QVGame_glueBlocks(&game, c.byColor), 0u);
    EXPECT_EQ(game.events, 0u);
  }
}

TEST(ClearGlue, CompletesAOneSidedJoin) {
  QVGame game = makeWell({"....", "12.."});
  // The left block points right but its neighbour does not point back. A pair counts as joined
  // only with both bits set, so gluing fills in the missing one.
  game.cells[0][game.leftWall] |= QV_CONNECT_RIGHT;
  EXPECT_EQ(QVGame_glueBlocks(&game, false), 1u);
  EXPECT_EQ(game.cells[0][game.leftWall + 1] & QV_CONNECT_LEFT, QV_CONNECT_LEFT);
}

TEST(ClearGlue, StickyGluingMakesAPieceFallAsOne) {
  // Glued into the row below, the pair no longer falls apart.
  for (const uint8_t gluing : {QV_GLUE_OFF, QV_GLUE_STICKY}) {
    // Gluing runs before the full row is removed, so the top pair is joined sideways by the time
    // cascade numbers the pieces. Removing the row cuts the joins downwards, and the pair falls
    // one row until its right half rests on the 5.
    QVGame game = makeWell({"12..", "3333", ".5..", "45.."});
    game.gluing = gluing;
    game.clearGravity = QV_GRAV_CASCADE;
    game.checkRows = 1u << 2;
    runClear(&game);
    const Rows expected = gluing == QV_GLUE_OFF ? Rows{"....", ".2..", "15..", "45.."}
                                                : Rows{"....", "12..", ".5..", "45.."};
    EXPECT_EQ(drawWell(game, 4), expected) << "gluing " << int{gluing};
  }
}

// ---- End of a piece -------------------------------------------------------------------------

struct EndCase {
  uint8_t gravity;
  uint8_t garbage;
  int8_t chainLines;
  uint8_t lastRotation;
  // Index into clearCounts.
  int countEntry;  // -1: none
  int8_t garbageRows;
};

TEST(ClearEndPiece, CountsTheClearAndQueuesDerbyGarbage) {
  // Under naive gravity the entry is the number of lines, at most 4, plus 4 after a T-spin, minus
  // 1: six lines with a T-spin give 4 + 4 - 1 = 7. Other gravities ignore the T-spin and count up
  // to 8 lines, so nine also give 7. Derby garbage grows by the lines cleared when there are at
  // most 3 and no T-spin.
  const EndCase cases[] = {
      {QV_GRAV_NAIVE, QV_GARBAGE_OFF, 0, 1, -1, 0},
      {QV_GRAV_NAIVE, QV_GARBAGE_OFF, 1, 0, 0, 0},
      {QV_GRAV_NAIVE, QV_GARBAGE_OFF, 2, 1, 5, 0},
      {QV_GRAV_NAIVE, QV_GARBAGE_OFF, 6, 0, 3, 0},
      {QV_GRAV_NAIVE, QV_GARBAGE_OFF, 6, 1, 7, 0},
      {QV_GRAV_CASCADE, QV_GARBAGE_OFF, 3, 1, 2, 0},
      {QV_GRAV_CASCADE, QV_GARBAGE_OFF, 9, 0, 7, 0},
      {QV_GRAV_STICKY, QV_GARBAGE_OFF, 8, 0, 7, 0},
      {QV_GRAV_NAIVE, QV_GARBAGE_HOME_RUN_DERBY, 0, 0, -1, 0},
      {QV_GRAV_NAIVE, QV_GARBAGE_HOME_RUN_DERBY, 1, 0, 0, 1},
      {QV_GRAV_NAIVE, QV_GARBAGE_HOME_RUN_DERBY, 3, 0, 2, 3},
      {QV_GRAV_NAIVE, QV_GARBAGE_HOME_RUN_DERBY, 4, 0, 3, 0},
      {QV_GRAV_NAIVE, QV_GARBAGE_HOME_RUN_DERBY, 2, 1, 5, 0},
      {QV_GRAV_CASCADE, QV_GARBAGE_HOME_RUN_DERBY, 2, 0, 1, 2},
      {QV_GRAV_NAIVE, QV_GARBAGE_LEVEL_1, 2, 0, 1, 0},
  };
  for (const EndCase& c : cases) {
    QVGame game{};
    game.clearGravity = c.gravity;
    game.garbage = c.garbage;
    game.chainLines = c.chainLines;
    game.lastRotation = c.lastRotation;
    // Starts above 0 to show that new garbage is added to what is already waiting.
    game.garbagePending = 1;
    // Above 127 on purpose: stored in the signed timer, 200 becomes 200 - 256 = -56.
    game.entryDelay = 200;
    QVGame_endPiece(&game);
    SCOPED_TRACE(testing::Message() << "gravity " << int{c.gravity} << " garbage " << int{c.garbage} << " lines "
                                    << int{c.chainLines} << " t-spin " << int{c.lastRotation});
    for (int i = 0; i < QV_CLEAR_COUNTS; ++i) EXPECT_EQ(game.clearCounts[i], i == c.countEntry ? 1 : 0) << i;
    EXPECT_EQ(game.garbagePending, 1 + c.garbageRows);
    EXPECT_EQ(game.state, QV_STATE_ENTRY);
    EXPECT_EQ(game.timer, -56);  // the entry delay as a signed byte
  }
}

// ---- Item attack ----------------------------------------------------------------------------

TEST(ClearItemAttack, CutsPiecesIntoVerticalStrips) {
  QVGame game = makeWell({"aab.", "abbb", "cccc"});
  // The low bits hold both horizontal joins. An attack that ignored the walls would turn this byte
  // into 0x10.
  game.cells[0][0] = 0x1A;  // outside the walls: not the well's business
  const QVGame before = game;
  QVGame_applyItemAttack(&game);
  for (int row = 0; row < QV_WELL_ROWS; ++row) {
    for (int column = game.leftWall; column < game.rightWall; ++column) {
      const uint8_t cell = game.cells[row][column];
      EXPECT_EQ(cell & (QV_CONNECT_LEFT | QV_CONNECT_RIGHT), 0);
      EXPECT_EQ(cell & ~(QV_CONNECT_LEFT | QV_CONNECT_RIGHT),
                before.cells[row][column] & ~(QV_CONNECT_LEFT | QV_CONNECT_RIGHT));
    }
  }
  EXPECT_EQ(game.cells[0][0], 0x1A);
}

TEST(ClearItemAttack, CutStripsFallOnTheirOwn) {
  for (const bool attacked : {false, true}) {
    // The three-block piece falls one row and is then held by the 1 under its left end. Cut into
    // strips, its other two blocks no longer hang from that end and reach the floor.
    QVGame game = makeWell({"aaa.", "bbbb", "1..."}, "a5");
    if (attacked) QVGame_applyItemAttack(&game);
    game.clearGravity = QV_GRAV_CASCADE;
    game.checkRows = 1u << 1;
    runClear(&game);
    const Rows expected = attacked ? Rows{"....", "5...", "155."} : Rows{"....", "555.", "1..."};
    EXPECT_EQ(drawWell(game, 3), expected) << "attacked " << attacked;
  }
}

// ---- Label plane and piece helpers ------------------------------------------------------------

void setLabels(QVGame* game, const Rows& rows) {
  // Writes just the drawn rows, as single digits, with '.' for 0. Labels elsewhere keep their
  // values, and the cells are not touched.
  const int height = static_cast<int>(rows.size());
  for (int row = 0; row < height; ++row) {
    const std::string& line = rows[height - 1 - row];
    for (size_t i = 0; i < line.size(); ++i) {
      game->labels[row][game->leftWall + i] = line[i] == '.' ? 0 : static_cast<uint8_t>(line[i] - '0');
    }
  }
}

Rows drawLabels(const QVGame& game, int height) {
  Rows out;
  for (int row = height - 1; row >= 0; --row) {
    std::string line;
    for (int column = game.leftWall; column < game.rightWall; ++column) {
      const uint8_t label = game.labels[row][column];
      // Readable for labels up to 9; a larger one comes out as some other character.
      line += label == 0 ? '.' : static_cast<char>('0' + label);
    }
    out.push_back(line);
  }
  return out;
}

TEST(ClearLabelPlane, FloodFillsOneFourConnectedRegion) {
  QVGame game = makeWell({"....", "....", "....", "...."});
  // The fill runs down the left column, along row 1 and up the third column. The 7 in row 0
  // touches the region only at a corner, with the 2 above it, so it stays.
  setLabels(&game, {"7.7.", "7.77", "7772", "...7"});
  game.labels[1][game.leftWall - 1] = 7;  // beyond the wall: outside the fill
  QVGame_floodLabel(&game, game.leftWall, 3, 7, 9);
  EXPECT_EQ(drawLabels(game, 4), (Rows{"9.9.", "9.99", "9992", "...7"}));
  EXPECT_EQ(game.labels[1][game.leftWall - 1], 7);

  QVGame_relabel(&game, game.leftWall + 3, 1, 2);  // same label: nothing to do
  EXPECT_EQ(drawLabels(game, 4), (Rows{"9.9.", "9.99", "9992", "...7"}));
  QVGame_relabel(&game, game.leftWall + 3, 1, 0);
  EXPECT_EQ(drawLabels(game, 4), (Rows{"9.9.", "9.99", "999.", "...7"}));
}

TEST(ClearLabelPlane, GroundingReleasesOnlyWhatRests) {
  QVGame game = makeWell({"1...", "1.1.", "1.1.", "1..."});
  // Splits the left column into two regions, so that one has to wait for the other. Below the 4
  // the label is 0 as well, but the cell is empty, and a region needs a resting block under it.
  setLabels(&game, {"3...", "3.4.", "5.4.", "5..."});
  QVGame_groundRegions(&game);
  // 5 rests on the floor, 3 on 5 once it is grounded; 4 hangs.
  EXPECT_EQ(drawLabels(game, 4), (Rows{"....", "..4.", "..4.", "...."}));
  EXPECT_TRUE(game.events & QV_EVENT_LAND);
}

TEST(ClearLabelPlane, LabelPieceFollowsJoinsIntoBlocksOnly) {
  QVGame game = makeWell({"aa1.", ".a..", "bbbb"});
  const int left = game.leftWall;
  game.cells[1][left] = 0;                         // the join below (row 2, left) points at nothing
  game.cells[2][left + 1] |= QV_CONNECT_RIGHT;     // one-sided join into the lone block
  game.cells[1][left + 3] = 0x10 | QV_CONNECT_RIGHT;  // join through the right wall
  game.cells[1][left + 3 + 1] = 0x10;              // a byte beyond the wall
  game.cells[2][left] |= QV_CONNECT_DOWN;
  // A join is followed from the cell it leaves, whether or not the neighbour points back, so the
  // lone 1 gets the label too. The join down from the first cell leads to an empty cell and ends
  // there.
  QVGame_labelPiece(&game, left, 2, 5);
  EXPECT_EQ(drawLabels(game, 3), (Rows{"555.", ".5..", "...."}));
  QVGame_labelPiece(&game, left + 3, 1, 6);
  EXPECT_EQ(game.labels[1][left + 3], 6);
  EXPECT_EQ(game.labels[1][left + 4], 0);
  QVGame_labelPiece(&game, left, 0, 0);  // 0 is no label
  EXPECT_EQ(game.labels[0][left], 0);
}

TEST(ClearBreakPiece, GreysTheWholePieceAndStopsAtEmptyCells) {
  QVGame game = makeWell({"a2..", "aa..", "4..."}, "a6");
  const int left = game.leftWall;
  game.cells[1][left + 1] |= QV_CONNECT_RIGHT | QV_CONNECT_DOWN;  // joins pointing at nothing
  game.cells[0][left] |= QV_CONNECT_LEFT | QV_CONNECT_DOWN;       // at the wall and the floor
  // The result is the set of rows in which a block turned grey: rows 1 and 2, so 6.
  EXPECT_EQ(QVGame_breakPiece(&game, left, 2), 6u);
  // The lone block touching the piece is not joined to it and keeps its colour.
  EXPECT_EQ(drawWell(game, 3), (Rows{"#2..", "##..", "4..."}));
  EXPECT_EQ(game.cells[1][left + 2], 0);
  EXPECT_EQ(game.cells[0][left + 1], 0);
  EXPECT_EQ(game.cells[2][left] & 0xF, QV_CONNECT_DOWN);  // joins kept
  EXPECT_EQ(QVGame_breakPiece(&game, left, 2), 0u);        // already grey
  EXPECT_EQ(QVGame_breakPiece(&game, left + 3, 0), 0u);    // empty
  // The joins at the wall and the floor lead out of the well and are dropped, so just row 0 is
  // reported.
  EXPECT_EQ(QVGame_breakPiece(&game, left, 0), 1u);
  EXPECT_EQ(game.cells[0][left - 1], 0);
}

}  // namespace
