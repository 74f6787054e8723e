/*
 * Builds release 0.41's result report by appending to one string: outcome and date, settings,
 * controls, play figures, grade line and score. The settings get their names through a lookup
 * handed in by the caller, wrapped so that a missing name becomes empty text. Times, rates and the
 * grade line come from shared helpers, the last steered by this release's grade rules. Nothing
 * here clears the string, so the order of the calls is the order of the lines. Writing the report
 * to the scores file is a separate step.
 */
#include "releases/r041/screens/result041.h"

#include "core/game.h"
#include "files/files.h"
#include "files/text.h"
#include "result/result.h"
#include "result/time_stats.h"
#include "runner/control.h"
#include "runner/view.h"

namespace {

// A gimmick past the table (only a damaged record holds one) has no name.
const char* QVReport_gimmickName041(uint8_t gimmick) {
  return gimmick < QV_GIMMICK_NAMES_041.size() ? QV_GIMMICK_NAMES_041[gimmick] : "";
}

bool QVReport_showsLevel041(uint8_t speedCurve) {
  return speedCurve == QV_CURVE_RHYTHM_20G || speedCurve == QV_CURVE_MASTER || speedCurve == QV_CURVE_DEATH;
}

// Carries the lookup through the report's parts and turns a missing name into empty text, so these
// names never put a null behind a %s.
struct QVReportNames041 {
  QVValueNames041 lookup;
  const char* operator()(QVReportOption041 option, int32_t value) const {
    return QVValueNames041_find(lookup, option, value);
  }
};

void QVReport_appendRules041(std::string* dst, const QVPlayerView* view, const QVReportNames041& name) {
  const QVGame* game = view->game;
  // The width is the gap between the walls: 1 and 11 give 10.
  QVText_appendf(dst, "(Well: %dx%d%s, Enter: %s, Speed: %s, ARE: %d ms, Randomizer: %s of %s)\n",
                 game->rightWall - game->leftWall, game->wellHeight, view->hideBlocks ? " invisible" : "",
                 game->enterAbove ? "Above" : "Below", name(QV_OPT041_SPEED_CURVE, game->speedCurve),
                 QVFrames_toMs041(game->maxEntryDelay), name(QV_OPT041_RANDOMIZER, game->randomizer),
                 name(QV_OPT041_PIECE_SET, game->pieceSet));
  // This parenthesis stays open across the optional parts (kick limit, "initial", lock text) and
  // is closed after the deep drop's name.
  QVText_appendf(dst, "(Hold: %s, Rotation: %s", name(QV_OPT041_HOLD, game->holdMode),
                 name(QV_OPT041_ROTATION, game->rotationSystem));
  // Unlimited (255) prints nothing.
  if (game->floorKickLimit <= 19) QVText_appendf(dst, " %d FK", game->floorKickLimit);
  if (view->control->initialRotation) dst->append(" initial");
  dst->append(", Lock: ");
  QVResult_appendLock041(dst, game, name(QV_OPT041_LOCKDOWN, game->lockdown));
  QVText_appendf(dst, ", Deep: %s)\n", name(QV_OPT041_DEEP_DROP, game->deepDrop));
  QVText_appendf(dst, "(Line clear: %d ms %s, Gluing: %s, Drop score: %s, T-spin: %s, Garbage: %s)\n",
                 QVFrames_toMs041(game->clearDelay), name(QV_OPT041_CLEAR_GRAVITY, game->clearGravity),
                 name(QV_OPT041_GLUING, game->gluing), name(QV_OPT041_DROP_SCORING, game->dropScoring),
                 name(QV_OPT041_TSPIN, game->tspinMode), name(QV_OPT041_GARBAGE, game->garbage));
}

void QVReport_appendControls041(std::string* dst, const QVPlayerView* view, const QVReportNames041& name) {
  const QVControlState* control = view->control;
  // The soft drop speed counts from 0 for a row a step, shown as a plain
  // number of G.
  QVText_appendf(dst, "(DAS: %d ms %s, Soft drop: %dG %s, Hard drop: %s, Shadow: %s, Next: %d)\n",
                 QVFrames_toMs041(control->dasDelay), name(QV_OPT041_SIDEWAYS_SPEED, control->dasSpeed),
                 control->softDropSpeed + 1, name(QV_OPT041_SOFT_DROP, control->softDropLock),
                 name(QV_OPT041_HARD_DROP, control->hardDropLock), name(QV_OPT041_SHADOW, view->shadowStyle),
                 view->previewCount);
}

void QVReport_appendPlay041(std::string* dst, const QVPlayerView* view, const QVTimeStats& whole,
                            const QVTimeStats& active) {
  const QVGame* game = view->game;
  dst->append("\nPlayed for ");
  QVTimeStats_appendClock(dst, whole);
  dst->append(" (active ");
  QVTimeStats_appendClock(dst, active);
  QVText_appendf(dst, ")\nPlayed %d %s (", game->pieces, QVResult_pieceWord(game));
  QVHundredths_append(dst, whole.rateA);
  dst->append(" per minute,\n");
  QVHundredths_append(dst, active.rateA);
  QVText_appendf(dst, " per active minute)\nPressed %u keys (", view->control->keyPresses);
  QVHundredths_append(dst, QVResult_keysPerPiece(game, view->control));
  QVText_appendf(dst, " per tetromino)\n\nMade %u lines\n", static_cast<unsigned>(game->lines));
}

void QVReport_appendClears041(std::string* dst, const QVGame* game) {
  // The slots change meaning with the clear gravity: 4 to 6 count chains of five to seven lines in
  // the first branch, but T clears under the naive gravity, where slot 7 is not printed at all.
  const auto& n = game->clearCounts;
  if (game->clearGravity != QV_GRAV_NAIVE) {
    QVText_appendf(dst, "(single: %u; double: %u; triple: %u; quad: %u; ", unsigned{n[0]}, unsigned{n[1]},
                   unsigned{n[2]}, unsigned{n[3]});
    QVText_appendf(dst, "x5: %u; x6: %u; x7: %u; x8+: %u)\n", unsigned{n[4]}, unsigned{n[5]}, unsigned{n[6]},
                   unsigned{n[7]});
  } else {
    QVText_appendf(dst, "(single: %u; double: %u; triple: %u; home run: %u; ", unsigned{n[0]}, unsigned{n[1]},
                   unsigned{n[2]}, unsigned{n[3]});
    QVText_appendf(dst, "T single: %u; T double: %u; T triple: %u)\n", unsigned{n[4]}, unsigned{n[5]},
                   unsigned{n[6]});
  }
}

bool QVGrade_anyHole041(const QVGame*, int, int) { return true; }

bool QVGrade_noBlocksGrade041(std::string*, uint32_t) { return false; }

}  // namespace

// The zigzag count and the grade line both take this table, so they judge holes alike.
const QVGradeRules QV_GRADE_RULES_041 = {
    .holeCounts = QVGrade_anyHole041,
    .appendBlocksGrade = QVGrade_noBlocksGrade041,
};

// A frame is 50/3 ms at 60 a second. Multiplying first keeps the fraction until the division cuts
// it: 10 frames give 500 / 3 = 166, where 50 / 3 taken first would give 160.
int QVFrames_toMs041(int frames) { return frames * 50 / 3; }

void QVResult_appendLock041(std::string* dst, const QVGame* game, const char* lockdownName) {
  // Tested first because a lock that never comes has neither a time nor a lockdown name to show.
  // Below that, 0 prints the name alone and 30 prints "500 ms " before it.
  if (game->lockDelaySetting >= QV_LOCK_DELAY_NEVER) {
    dst->append("Never");
    return;
  }
  if (game->lockDelaySetting != 0) QVText_appendf(dst, "%d ms ", QVFrames_toMs041(game->lockDelaySetting));
  dst->append(lockdownName);
}

const char* QVValueNames041_find(QVValueNames041 names, int option, int32_t value) {
  const char* name = names ? names(option, value) : nullptr;
  return name ? name : "";
}

void QVResult_appendOutcome041(std::string* dst, const QVPlayerView* view, std::time_t when, const char* gimmickName) {
  const QVGame* game = view->game;
  // A countdown used up, at 0 or below, is what marks the game as cleared.
  QVText_appendf(dst, "%s %s", view->control->countdown <= 0 ? "Cleared" : "Stopped", gimmickName);
  if (QVReport_showsLevel041(game->speedCurve)) QVText_appendf(dst, " at level %d", game->level);
  dst->append("\non ");
  QVResult_appendDate(dst, when);
  QVText_appendf(dst, "%s\n", game->fromSavedState ? " from saved state" : "");
}

void QVResult_appendPlayLines041(std::string* dst, const QVPlayerView* view) {
  const QVGame* game = view->game;
  // Both runs share the pieces and garbage and differ only in the frames: 130 pieces are 32.03 a
  // minute over 14610 frames and 37.14 over 12600 active ones. The garbage rate below is taken
  // from the whole time.
  QVTimeStats whole, active;
  QVTimeStats_compute(game->frames, game->pieces, game->garbageSent, &whole);
  QVTimeStats_compute(static_cast<uint32_t>(game->activeFrames), game->pieces, game->garbageSent, &active);
  QVReport_appendPlay041(dst, view, whole, active);
  QVReport_appendClears041(dst, game);
  QVText_appendf(dst, "Sent %u garbage (", unsigned{game->garbageSent});
  QVHundredths_append(dst, whole.rateB);
  dst->append(" per minute)\n");
}

unsigned QVResult_countZigzagRows041(const QVGame* game) {
  return QVResult_countZigzagRowsWith(game, &QV_GRADE_RULES_041);
}

void QVResult_buildReportAt041(std::string* dst, const QVPlayerView* view, std::time_t when, QVValueNames041 names) {
  const QVReportNames041 name{names};
  const QVGame* game = view->game;
  dst->append("Result:\n\n");
  QVResult_appendOutcome041(dst, view, when, QVReport_gimmickName041(game->gimmick));
  QVReport_appendRules041(dst, view, name);
  QVReport_appendControls041(dst, view, name);
  QVResult_appendPlayLines041(dst, view);
  QVResult_appendGradeLineWith(dst, game, &QV_GRADE_RULES_041);
  // The grade line is left without a line end, so the first newline here closes it and the second
  // makes the empty line.
  QVText_appendf(dst, "\n\n%s score: %d\n", name(QV_OPT041_SCORING, game->lineScoring), game->score);
}

void QVResult_buildReport041(std::string* dst, const QVPlayerView* view, QVValueNames041 names) {
  // The clock is read here alone, so the dated version can be given a fixed time.
  QVResult_buildReportAt041(dst, view, std::time(nullptr), names);
}

// Adds no separator: the report's own last newline puts the next one on a fresh line.
void QVResult_appendToScoresFile041(std::string_view report) { QVFile_append(QV_SCORES_FILE, report); }
