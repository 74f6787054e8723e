// The grade read off the shape of the stack: a zigzag of single holes
// ("rows of >") or one column left empty to the top ("rectum").
#pragma once

#include <cstddef>
#include <string>

struct QVGame;

// What a release's grade line reads off the stack beyond the zigzag and
// the rectum.
struct QVGradeRules {
  bool coveredHoles;  // a zigzag row counts only when the cell above its hole is filled
  bool secretGrades;  // 110 and 111 blocks left earn a grade of their own
};
// Release 0.45's.
inline constexpr QVGradeRules QV_GRADE_RULES = {.coveredHoles = true, .secretGrades = true};

// Rows from the bottom, each full but for one hole (covered, when the
// rules ask), the hole moving one column per row and turning back at the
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
// rectum, else the secret grades (when the rules have them) of 110 and 111 blocks, else the blocks
// left behind.
void QVResult_appendGradeLineWith(std::string* dst, const QVGame* game, const QVGradeRules* rules);
void QVResult_appendGradeLine(std::string* dst, const QVGame* game);
