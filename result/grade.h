// The grade read off the shape of the stack: a zigzag of single holes
// ("rows of >") or one column left empty to the top ("rectum").
#pragma once

#include <cstddef>
#include <string>

struct QVGame;

// Rows from the bottom, each full but for one covered hole, the hole
// moving one column per row and turning back at the walls; 0..wellHeight.
unsigned QVResult_countZigzagRows(const QVGame* game);
// Full rows beside the leftmost column of the bottom row that is empty,
// when that column is empty to the top; 0..wellHeight.
unsigned QVResult_countRectumRows(const QVGame* game);
// "GM" for 100 and more, "S1".."S90" for 10..99, else 10 - n. Appends it
// and returns the characters added.
size_t QVResult_formatGrade(std::string* dst, int n);
// The report's grade line, without a newline: the zigzag, else the
// rectum, else the secret grades of 110 and 111 blocks, else the blocks
// left behind.
void QVResult_appendGradeLine(std::string* dst, const QVGame* game);
