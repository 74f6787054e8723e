#include "result/result.h"

#include "files/text.h"
#include "options/table.h"
#include "options/texts.h"
#include "runner/control.h"
#include "runner/view.h"

namespace {

// The options summary shows every time in milliseconds, truncated.
int QVFrames_toMilliseconds(int frames) { return frames * 50 / 3; }

// The name of the value an option row has for a field.
void QVResult_appendValueName(std::string* dst, QVOpt row, int value) {
  QVFourCC_appendName(dst, QVOptions_valueCode(row, value));
}

constexpr std::array<const char*, 2> QV_DEEP_DROP_WORDS = {"Off", "On"};

void QVSummary_appendRules(std::string* dst, const QVPlayerView* view) {
  const QVGame* game = view->game;
  QVText_appendf(dst, "Options\n\nWell: %dx%d%s, Enter: %s\nSpeed: ", game->rightWall - game->leftWall,
                 game->wellHeight, view->hideBlocks ? " invisible" : "", game->enterAbove ? "Above" : "Below");
  QVResult_appendValueName(dst, QV_OPT_SPDC, game->speedCurve);
  QVText_appendf(dst, ", ARE: %d ms\nRandomizer: ", QVFrames_toMilliseconds(game->maxEntryDelay));
  QVResult_appendValueName(dst, QV_OPT_RAND, game->randomizer);
  dst->append(" of ");
  QVResult_appendValueName(dst, QV_OPT_PIEC, game->pieceSet);
  dst->append("\nHold: ");
  QVResult_appendValueName(dst, QV_OPT_HOLD, game->holdMode);
  dst->append(", Rotation: ");
  QVResult_appendValueName(dst, QV_OPT_ROTS, game->rotationSystem);
  // Limits up to 19 are counts; the unlimited setting prints nothing.
  if (game->floorKickLimit <= 19) QVText_appendf(dst, " %d FK", game->floorKickLimit);
  if (view->control->initialRotation) dst->append("+initial");
}

void QVSummary_appendLocking(std::string* dst, const QVGame* game) {
  dst->append("\nLock: ");
  if (game->lockDelaySetting >= QV_LOCK_DELAY_NEVER) {
    dst->append("Never");
  } else {
    // 0 is the speed curve's own delay: the lockdown alone says it.
    if (game->lockDelaySetting != 0) {
      QVText_appendf(dst, "%d ms ", QVFrames_toMilliseconds(game->lockDelaySetting));
    }
    QVResult_appendValueName(dst, QV_OPT_LOCK, game->lockdown);
  }
  QVText_appendf(dst, ", Deep: %s\n", QV_DEEP_DROP_WORDS[game->deepDrop != 0]);
  QVText_appendf(dst, "Line clear: %d ms ", QVFrames_toMilliseconds(game->clearDelay));
  QVResult_appendValueName(dst, QV_OPT_GRAV, game->clearGravity);
  dst->append(", Gluing: ");
  QVResult_appendValueName(dst, QV_OPT_GLUE, game->gluing);
  dst->append("\nDrop score: ");
  QVResult_appendValueName(dst, QV_OPT_DSCO, game->dropScoring);
  dst->append(", T-spin: ");
  QVResult_appendValueName(dst, QV_OPT_TSPN, game->tspinMode);
  dst->append("\nGarbage: ");
  QVResult_appendValueName(dst, QV_OPT_GARB, game->garbage);
}

void QVSummary_appendControls(std::string* dst, const QVPlayerView* view) {
  const QVControlState* control = view->control;
  QVText_appendf(dst, ", DAS: %d ms ", QVFrames_toMilliseconds(control->dasDelay));
  QVResult_formatSpeed(dst, control->dasSpeed);
  // The soft drop setting counts from 0 for a whole row a step.
  dst->append("\nSoft drop: ");
  QVResult_formatSpeed(dst, control->softDropSpeed + 1);
  dst->append(" ");
  QVResult_appendValueName(dst, QV_OPT_SFDL, control->softDropLock);
  dst->append(", Hard drop: ");
  QVResult_appendValueName(dst, QV_OPT_HRDL, control->hardDropLock);
  dst->append("\nShadow: ");
  QVResult_appendValueName(dst, QV_OPT_TLS, view->shadowStyle);
  QVText_appendf(dst, ", Next: %d\n", view->previewCount);
}

}  // namespace

size_t QVResult_formatSpeed(std::string* dst, int framesPerCell) {
  if (framesPerCell == 0) return QVText_appendf(dst, "Instant");
  if (framesPerCell == 1) return QVText_appendf(dst, "1G");
  return QVText_appendf(dst, "1/%dG", framesPerCell);
}

size_t QVResult_buildOptionsSummary(std::string* dst, const QVPlayerView* view) {
  const size_t start = dst->size();
  QVSummary_appendRules(dst, view);
  QVSummary_appendLocking(dst, view->game);
  QVSummary_appendControls(dst, view);
  return dst->size() - start;
}
