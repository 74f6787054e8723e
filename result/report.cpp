/*
 * Builds the text report of a finished or stopped game by appending to the caller's string. The
 * outcome comes first, then the play figures, the grade line and the score, all read from the
 * view's game and control state, which stay unchanged. The caller may give the time to print,
 * which makes the text repeatable, or leave it to the current clock.
 */
#include "result/result.h"

#include <span>

#include "files/text.h"
#include "result/grade.h"
#include "result/time_stats.h"
#include "result/value_name.h"
#include "runner/control.h"
#include "runner/view.h"

namespace {

void QVReport_appendOutcome(std::string* dst, const QVPlayerView* view, std::time_t when) {
  const QVGame* game = view->game;
  // The countdown reaches 0 only when the gimmick's goal was met.
  QVText_appendf(dst, "Result:\n\n%s ", view->control->countdown <= 0 ? "Cleared" : "Stopped");
  QVResult_appendValueName(dst, QV_OPT_GIMM, game->gimmick);
  QVText_appendf(dst, " at level %d\n", game->level);
  // A time the runtime cannot date leaves the line without its date.
  std::string date;
  // The date goes to a string of its own first, so that "on " is written only once there is a date
  // to follow it.
  if (QVResult_appendDate(&date, when)) dst->append("on ").append(date);
  if (game->fromSavedState) dst->append(" from saved state");
  dst->append("\n");
}

void QVReport_appendPlay(std::string* dst, const QVPlayerView* view) {
  const QVGame* game = view->game;
  QVTimeStats whole, active;
  // The same counts are set against all frames and then against the active ones: 130 pieces in
  // 14610 frames give 32.03 a minute, in 12600 active frames 37.14.
  QVTimeStats_compute(game->frames, game->pieces, game->garbageSent, &whole);
  QVTimeStats_compute(static_cast<uint32_t>(game->activeFrames), game->pieces, game->garbageSent, &active);
  QVText_appendf(dst, "Played %d %s in ", game->pieces, QVResult_pieceWord(game));
  QVTimeStats_appendClock(dst, whole);
  dst->append(" (");
  QVHundredths_append(dst, whole.rateA);
  dst->append("/min)\n(active time only: ");
  QVTimeStats_appendClock(dst, active);
  dst->append(", ");
  QVHundredths_append(dst, active.rateA);
  QVText_appendf(dst, "/min)\nPressed %u keys (", view->control->keyPresses);
  QVHundredths_append(dst, QVResult_keysPerPiece(game, view->control));
  QVText_appendf(dst, "/piece)\n\nMade %u lines\n(", static_cast<unsigned>(game->lines));
  std::span<const char* const> names = game->clearGravity == QV_GRAV_NAIVE ? QV_CLEAR_NAMES : QV_CHAIN_NAMES;
  // A null name ends the list early, so a table with fewer names than there are counters leaves
  // the remaining counts unprinted.
  for (size_t i = 0; i < names.size() && names[i]; ++i) {
    QVText_appendf(dst, "%s%s: %u", i > 0 ? "; " : "", names[i], unsigned{game->clearCounts[i]});
  }
  QVText_appendf(dst, ")\nSent %u garbage (", unsigned{game->garbageSent});
  QVHundredths_append(dst, whole.rateB);
  dst->append(" per minute)\n");
}

}  // namespace

size_t QVResult_buildReportAt(std::string* dst, const QVPlayerView* view, std::time_t when) {
  const size_t start = dst->size();
  QVReport_appendOutcome(dst, view, when);
  QVReport_appendPlay(dst, view);
  // The grade line comes without a newline; the two appended next end it and leave a blank line
  // before the score.
  QVResult_appendGradeLine(dst, view->game);
  dst->append("\n\n");
  QVResult_appendValueName(dst, QV_OPT_LSCO, view->game->lineScoring);
  QVText_appendf(dst, " score: %d\n", view->game->score);
  return dst->size() - start;
}

size_t QVResult_buildReport(std::string* dst, const QVPlayerView* view) {
  return QVResult_buildReportAt(dst, view, std::time(nullptr));
}
