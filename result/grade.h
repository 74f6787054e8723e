// The grade read off the shape of the stack: a zigzag of single holes
// ("rows of >") or one column left empty to the top ("rectum").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct QVGame;

// What a release's grade line reads off the stack beyond the zigzag and
// the rectum, as operations the release assembles from the blocks below.
struct QVGradeRules {
  // Whether the empty hole of a zigzag row, the row full besides it, lets
  // the row count.
  bool (*holeCounts)(const QVGame* game, int row, int hole);
  // Appends a grade of the release's own for the blocks left, between the
  // rectum and the blocks left behind: true, or false where it has none.
  bool (*appendBlocksGrade)(std::string* dst, uint32_t blocks);
};

// The cell above the hole is filled.
bool QVGrade_holeCovered(const QVGame* game, int row, int hole);
// The secret grades of 110 and 111 blocks left.
bool QVGrade_appendEleventy(std::string* dst, uint32_t blocks);

// Release 0.45's: covered holes and the secret grades.
inline constexpr QVGradeRules QV_GRADE_RULES = {
    .holeCounts = QVGrade_holeCovered,
    .appendBlocksGrade = QVGrade_appendEleventy,
};

// Rows from the bottom, each full but for one hole that the rules let
// count, the hole moving one column per row and turning back at the
// walls; 0..wellHeight.
unsigned QVResult_countZigzagRowsWith(const QVGame* game, const QVGradeRules* rules);
unsigned QVResult_countZigzagRows(const QVGame* game);
// Full rows beside the leftmost column of the bottom row that is empty,
// when that column is empty to the top; 0..wellHeight.
unsigned QVResult_countRectumRows(const QVGame* game);
// "GM" for 100 and more, "S1".."S90" for 10..99, else 10 - n. Appends it
// and returns the characters added.
size_t QVResult_formatGrade(std::string* dst, int n);
// The report's grade line, without a newline: the zigzag, else the
// rectum, else the rules' grade of the blocks left, else the blocks left
// behind.
void QVResult_appendGradeLineWith(std::string* dst, const QVGame* game, const QVGradeRules* rules);
void QVResult_appendGradeLine(std::string* dst, const QVGame* game);
