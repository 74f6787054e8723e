/*
 * Turns a finished game into the text of its result report. The undated call supplies the current
 * time to the dated one, which appends to the caller's string in a fixed order: outcome, settings,
 * play lines, blocks left, score. Wording for the settings and the scoring rule comes from the
 * lookup that the caller passes as names.
 */
#include "releases/r036/screens/result036.h"

#include "core/game.h"
#include "files/text.h"
#include "releases/r036/rules036.h"
#include "result/time_stats.h"
#include "runner/control.h"
#include "runner/view.h"

namespace {

void QVReport_appendRules036(std::string* dst, const QVPlayerView* view, QVValueNames036 names) {
  const QVGame* game = view->game;
  const auto name = [names](QVOpt036 option, int32_t value) {
    // A value the lookup has no name for prints as nothing: rotation system 200 gives "(rot=,
    // lock=".
    return QVValueNames041_find(names, option, value);
  };
  QVText_appendf(dst, "(rot=%s, lock=", name(QV_OPT036_ROTATION, game->rotationSystem));
  // The lock text is appended by its own call, so the line is built in three steps whose order
  // fixes the wording.
  QVResult_appendLock041(dst, game, name(QV_OPT036_LOCKDOWN, game->lockdown));
  QVText_appendf(dst, ", rnd=%s, spin=%s, speed=%s)\n", name(QV_OPT036_RANDOMIZER, game->randomizer),
                 name(QV_OPT036_TSPIN, game->tspinMode), name(QV_OPT036_SPEED_CURVE, game->speedCurve));
  const QVControlState* control = view->control;
  // Delays are kept in frames and shown in milliseconds: 6 frames print as 100 ms, 11 as 183 ms.
  QVText_appendf(dst, "(grav=%s, drop=%s, are=%d ms, das=%d ms %s, shadow=%s, next=%d pieces)\n",
                 name(QV_OPT036_CLEAR_GRAVITY, game->clearGravity), name(QV_OPT036_DROP_SCORING, game->dropScoring),
                 QVFrames_toMs041(game->maxEntryDelay), QVFrames_toMs041(control->dasDelay),
                 name(QV_OPT036_SIDEWAYS_SPEED, control->dasSpeed), name(QV_OPT036_SHADOW, view->shadowStyle),
                 view->previewCount);
}

}  // namespace

const char* QVGimmick_name036(uint8_t gimmick) {
  const uint8_t stored = QVGimmick_to036(gimmick);
  // The table has five names, so a converted number of 5 or more gives null.
  return stored < QV_GIMMICK_NAMES_036.size() ? QV_GIMMICK_NAMES_036[stored] : nullptr;
}

void QVResult_buildReportAt036(std::string* dst, const QVPlayerView* view, std::time_t when, QVValueNames036 names) {
  const QVGame* game = view->game;
  const char* gimmick = QVGimmick_name036(game->gimmick);
  // Two empty lines open the page and part the entries of the scores file.
  dst->append("\n\n");
  // Null becomes an empty string here, which leaves the outcome as "Stopped " with nothing after
  // it.
  QVResult_appendOutcome041(dst, view, when, gimmick ? gimmick : "");
  QVReport_appendRules036(dst, view, names);
  QVResult_appendPlayLines041(dst, view);
  QVText_appendf(dst, "Left %u blocks behind\n\n", QVResult_countBlocks(game));
  QVText_appendf(dst, "%s score: %d\n", QVValueNames041_find(names, QV_OPT036_SCORING, game->lineScoring),
                 game->score);
}

void QVResult_buildReport036(std::string* dst, const QVPlayerView* view, QVValueNames036 names) {
  QVResult_buildReportAt036(dst, view, std::time(nullptr), names);
}
