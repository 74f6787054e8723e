// The time and rates of a game, and the figures every release's result
// text is made of: the clock, rates with two decimals, the date, keys per
// piece and the blocks left.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

struct QVGame;
struct QVControlState;

struct QVTimeStats {
  uint32_t rateA;    // the first count per minute, times 100
  uint32_t rateB;    // the second count per minute, times 100
  uint32_t minutes;  // whole minutes, not limited to 59
  uint8_t seconds;   // 0..59
  uint8_t frames;    // sixtieths of a second left over, 0..59
};

inline constexpr uint32_t QV_FRAMES_PER_SECOND = 60;
inline constexpr uint32_t QV_FRAMES_PER_MINUTE = 3600;

// Rates of 0 for no frames.
void QVTimeStats_compute(uint32_t frameCount, uint32_t firstCount, uint32_t secondCount, QVTimeStats* out);
// The leftover frames in hundredths of a second (59 frames: 98).
constexpr uint32_t QVTimeStats_hundredths(const QVTimeStats& stats) { return stats.frames * 5u / 3u; }

// "m:ss.hh".
void QVTimeStats_appendClock(std::string* dst, const QVTimeStats& stats);
// A figure in hundredths as "u.hh", the decimals truncated.
void QVHundredths_append(std::string* dst, uint32_t hundredths);

// "yyyy-mm-dd at hh:mm" in local time; nothing when the runtime cannot
// turn the time into a local date. 1 when a date was added.
int QVResult_appendDate(std::string* dst, std::time_t when);
// Key presses per piece in hundredths; 666 when no piece was dealt.
uint32_t QVResult_keysPerPiece(const QVGame* game, const QVControlState* control);
// "piece"/"pieces" with the all-pieces set, else "tetromino"/"tetrominoes".
const char* QVResult_pieceWord(const QVGame* game);
// Non-zero cells in all 24 rows, those above the ceiling too.
uint32_t QVResult_countBlocks(const QVGame* game);
