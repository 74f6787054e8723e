/*
 * Turns frame and event counts into rates kept as whole hundredths and the elapsed time into a
 * clock, and writes both with two decimals. QVTimeStats_compute fills the record that the clock
 * text is later made from; the remaining figures are read straight from the game, its controls or
 * the given time.
 */
#include "result/time_stats.h"

#include "core/game.h"
#include "files/text.h"
#include "runner/control.h"

namespace {

// Per minute, times 100: 3600 frames a minute times 100.
constexpr uint64_t QV_RATE_SCALE = 360000;

uint32_t QVRate_perMinute(uint32_t count, uint32_t frameCount) {
  // The scale is 64-bit, so the product does not wrap at 32 bits; 40 in 7200 frames give 2000, or
  // 20.00 a minute.
  return frameCount == 0 ? 0 : static_cast<uint32_t>(count * QV_RATE_SCALE / frameCount);
}

}  // namespace

void QVTimeStats_compute(uint32_t frameCount, uint32_t firstCount, uint32_t secondCount, QVTimeStats* out) {
  out->rateA = QVRate_perMinute(firstCount, frameCount);
  out->rateB = QVRate_perMinute(secondCount, frameCount);
  out->minutes = frameCount / QV_FRAMES_PER_MINUTE;
  // 3725 frames are 1 minute, 2 seconds and 5 frames, shown as 1:02.08.
  out->seconds = static_cast<uint8_t>(frameCount / QV_FRAMES_PER_SECOND % 60);
  out->frames = static_cast<uint8_t>(frameCount % QV_FRAMES_PER_SECOND);
}

void QVTimeStats_appendClock(std::string* dst, const QVTimeStats& stats) {
  QVText_appendf(dst, "%u:%02u.%02u", stats.minutes, unsigned{stats.seconds}, QVTimeStats_hundredths(stats));
}

void QVHundredths_append(std::string* dst, uint32_t hundredths) {
  QVText_appendf(dst, "%u.%02u", hundredths / 100, hundredths % 100);
}

int QVResult_appendDate(std::string* dst, std::time_t when) {
  std::tm local{};
  if (!localtime_r(&when, &local)) return 0;
  // tm_year is an int offset from 1900: added in 64 bits so that no year
  // the runtime accepts overflows.
  QVText_appendf(dst, "%04lld-%02d-%02d at %02d:%02d", static_cast<long long>(local.tm_year) + 1900,
                 local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
  return 1;
}

uint32_t QVResult_keysPerPiece(const QVGame* game, const QVControlState* control) {
  if (game->pieces == 0) return 666;
  // 5 presses over 2 pieces give 250, read as 2.50.
  return control->keyPresses * 100u / game->pieces;
}

uint32_t QVResult_countBlocks(const QVGame* game) {
  uint32_t count = 0;
  for (const auto& row : game->cells) {
    // The comparison adds 0 or 1, whatever value the cell holds.
    for (uint8_t cell : row) count += cell != 0;
  }
  return count;
}

const char* QVResult_pieceWord(const QVGame* game) {
  const bool one = game->pieces == 1;
  if (game->pieceSet == QV_PIECES_ALL) return one ? "piece" : "pieces";
  return one ? "tetromino" : "tetrominoes";
}
