/*
 * Builds the options summary by running three appenders in a fixed order over one string: rules,
 * locking, then controls. The order matters because they share line breaks: the rules end without
 * a newline, the locking text starts with one, and the garbage line it leaves open is finished by
 * the controls with the DAS values. Settings that have an option row take their wording from that
 * row, while times, sizes and speeds are formatted here.
 */
#include "result/result.h"

#include "files/text.h"
#include "result/value_name.h"
#include "runner/control.h"
#include "runner/view.h"

namespace {

// The options summary shows every time in milliseconds, truncated.
int QVFrames_toMilliseconds(int frames) { return frames * 50 / 3; }

// The text before a value, then the name that the option row gives the
// field's value.
void QVSummary_appendNamed(std::string* dst, const char* before, QVOpt row, int value) {
  dst->append(before);
  QVResult_appendValueName(dst, row, value);
}

// Indexed by deepDrop != 0, so a non-zero setting of whatever size reads On.
constexpr std::array<const char*, 2> QV_DEEP_DROP_WORDS = {"Off", "On"};

void QVSummary_appendRules(std::string* dst, const QVPlayerView* view) {
  const QVGame* game = view->game;
  // The right wall is exclusive: walls at 4 and 8 make a well 4 wide.
  QVText_appendf(dst, "Options\n\nWell: %dx%d%s, Enter: %s\n", game->rightWall - game->leftWall, game->wellHeight,
                 view->hideBlocks ? " invisible" : "", game->enterAbove ? "Above" : "Below");
  QVSummary_appendNamed(dst, "Speed: ", QV_OPT_SPDC, game->speedCurve);
  QVText_appendf(dst, ", ARE: %d ms\n", QVFrames_toMilliseconds(game->maxEntryDelay));
  QVSummary_appendNamed(dst, "Randomizer: ", QV_OPT_RAND, game->randomizer);
  QVSummary_appendNamed(dst, " of ", QV_OPT_PIEC, game->pieceSet);
  QVSummary_appendNamed(dst, "\nHold: ", QV_OPT_HOLD, game->holdMode);
  QVSummary_appendNamed(dst, ", Rotation: ", QV_OPT_ROTS, game->rotationSystem);
  // Limits up to 19 are counts; the unlimited setting prints nothing.
  if (game->floorKickLimit <= 19) QVText_appendf(dst, " %d FK", game->floorKickLimit);
  // The line stays open here; the lock text that follows starts with the newline.
  if (view->control->initialRotation) dst->append("+initial");
}

void QVSummary_appendLocking(std::string* dst, const QVGame* game) {
  // Settings above the never value read as Never too, and the lockdown name is left out with them.
  if (game->lockDelaySetting >= QV_LOCK_DELAY_NEVER) {
    dst->append("\nLock: Never");
  } else {
    dst->append("\nLock: ");
    // 0 is the speed curve's own delay: the lockdown alone says it.
    if (game->lockDelaySetting != 0) {
      QVText_appendf(dst, "%d ms ", QVFrames_toMilliseconds(game->lockDelaySetting));
    }
    QVSummary_appendNamed(dst, "", QV_OPT_LOCK, game->lockdown);
  }
  QVText_appendf(dst, ", Deep: %s\n", QV_DEEP_DROP_WORDS[game->deepDrop != 0]);
  // At 60 frames a second a delay of 10 gives 10 * 50 / 3 = 166 ms.
  QVText_appendf(dst, "Line clear: %d ms ", QVFrames_toMilliseconds(game->clearDelay));
  QVSummary_appendNamed(dst, "", QV_OPT_GRAV, game->clearGravity);
  QVSummary_appendNamed(dst, ", Gluing: ", QV_OPT_GLUE, game->gluing);
  QVSummary_appendNamed(dst, "\nDrop score: ", QV_OPT_DSCO, game->dropScoring);
  QVSummary_appendNamed(dst, ", T-spin: ", QV_OPT_TSPN, game->tspinMode);
  QVSummary_appendNamed(dst, "\nGarbage: ", QV_OPT_GARB, game->garbage);
}

void QVSummary_appendControls(std::string* dst, const QVPlayerView* view) {
  const QVControlState* control = view->control;
  QVText_appendf(dst, ", DAS: %d ms ", QVFrames_toMilliseconds(control->dasDelay));
  QVResult_formatSpeed(dst, control->dasSpeed);
  // The soft drop setting counts from 0 for a whole row a step.
  dst->append("\nSoft drop: ");
  // A stored 0 is passed as 1 and reads 1G, a stored 2 as 3 and reads 1/3G; the DAS speed goes in
  // unshifted, so its 0 reads Instant.
  QVResult_formatSpeed(dst, control->softDropSpeed + 1);
  QVSummary_appendNamed(dst, " ", QV_OPT_SFDL, control->softDropLock);
  QVSummary_appendNamed(dst, ", Hard drop: ", QV_OPT_HRDL, control->hardDropLock);
  QVSummary_appendNamed(dst, "\nShadow: ", QV_OPT_TLS, view->shadowStyle);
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
