// Release 0.36's options into a player's records: most indexes are the
// value itself; sizes, delays and the sideways delay are converted.
#include "core/game.h"
#include "releases/r036/rules036.h"
#include "releases/r036/ui/options/options036.h"
#include "runner/control.h"

namespace {

constexpr uint8_t QV_FLOOR_KICKS_UNLIMITED_036 = 255;
constexpr uint8_t QV_FLOOR_KICKS_MAX_036 = 5;
// Index 0 of a size list is its smallest size.
constexpr uint8_t QV_WIDTH_MIN_036 = 4;
constexpr uint8_t QV_HEIGHT_MIN_036 = 8;
// Index 0 of "Max sideways delay" is one frame.
constexpr uint8_t QV_DAS_DELAY_MIN_036 = 1;

// Options with a conversion of their own, or read elsewhere.
constexpr QVApplyTarget ELSEWHERE = {};

constexpr std::array<QVApplyTarget, QV_OPTION_COUNT_036> QV_APPLY_TARGETS_036 = {{
    ELSEWHERE,  // the width sets both walls
    ELSEWHERE,  // the height counts from 8
    QVApplyTarget_game(&QVGame::enterAbove),
    QVApplyTarget_game(&QVGame::speedCurve),
    ELSEWHERE,  // delays in frames
    ELSEWHERE,  // the randomizer also names its piece set
    QVApplyTarget_game(&QVGame::holdMode),
    QVApplyTarget_game(&QVGame::rotationSystem),
    ELSEWHERE,  // floor kicks: unlimited has a value of its own
    QVApplyTarget_game(&QVGame::lockdown),
    ELSEWHERE,
    ELSEWHERE,
    QVApplyTarget_game(&QVGame::clearGravity),
    ELSEWHERE,  // squares are square gluing
    QVApplyTarget_game(&QVGame::lineScoring),
    QVApplyTarget_game(&QVGame::dropScoring),
    QVApplyTarget_game(&QVGame::tspinMode),
    QVApplyTarget_game(&QVGame::garbage),
    QVApplyTarget_control(&QVControlState::dasSpeed),
    ELSEWHERE,  // the sideways delay counts from one frame
    QVApplyTarget_control(&QVControlState::initialShift),
    QVApplyTarget_control(&QVControlState::initialRotation),
    QVApplyTarget_control(&QVControlState::allowDiagonal),
    QVApplyTarget_control(&QVControlState::softDropSpeed),
    QVApplyTarget_control(&QVControlState::softDropLock),
    QVApplyTarget_control(&QVControlState::hardDropLock),
    QVApplyTarget_view(&QVPlayerView::previewCount),
    QVApplyTarget_display(&QVDisplay::inWellPreviews),
    QVApplyTarget_view(&QVPlayerView::shadowStyle),
    QVApplyTarget_view(&QVPlayerView::hideBlocks),
    QVApplyTarget_view(&QVPlayerView::smoothGravity),
    QVApplyTarget_view(&QVPlayerView::dropTrails),
    QVApplyTarget_display(&QVDisplay::shiftScale),
    ELSEWHERE,  // the playfield position places the well when a game is prepared
    QVApplyTarget_display(&QVDisplay::nextPos),
    ELSEWHERE,  // pauseOnSwitch
    ELSEWHERE,  // read by main
    ELSEWHERE,  // read by main
}};

void QVOptions036_applyGame(QVGame* game, uint32_t option, uint8_t index) {
  switch (option) {
    case QV_OPT036_WIDTH:
      QVOptions_applyWellWidth(game, static_cast<uint8_t>(index + QV_WIDTH_MIN_036));
      return;
    case QV_OPT036_HEIGHT:
      game->wellHeight = static_cast<uint8_t>(index + QV_HEIGHT_MIN_036);
      return;
    case QV_OPT036_ENTRY_DELAY:
      game->maxEntryDelay = QV_DELAY_FRAMES_036[index];
      return;
    case QV_OPT036_LOCK_DELAY:
      game->lockDelaySetting = QV_DELAY_FRAMES_036[index];
      return;
    case QV_OPT036_CLEAR_DELAY:
      game->clearDelaySetting = QV_DELAY_FRAMES_036[index];
      return;
    case QV_OPT036_RANDOMIZER:
      QVGame_setRandomizer036(game, index);
      return;
    case QV_OPT036_FLOOR_KICKS:
      game->floorKickLimit = index > QV_FLOOR_KICKS_MAX_036 ? QV_FLOOR_KICKS_UNLIMITED_036 : index;
      return;
    case QV_OPT036_SQUARES:
      QVGame_setSquares036(game, index);
      return;
    default:
      return;
  }
}

void QVOptions036_applyOne(QVPlayerView* view, uint32_t option, uint8_t index) {
  if (view->game) QVOptions036_applyGame(view->game, option, index);
  if (option == QV_OPT036_DAS_DELAY && view->control) {
    view->control->dasDelay = static_cast<uint8_t>(index + QV_DAS_DELAY_MIN_036);
  }
  if (option == QV_OPT036_AUTO_PAUSE) pauseOnSwitch.store(index);
  QVApplyTarget_store(QV_APPLY_TARGETS_036[option], view, index);
}

bool QVOptions036_holds(uint32_t option, int32_t index) {
  return QVOptionDef036_inRange(*QVOptions036_def(option), index);
}

}  // namespace

void QVOptions036_applyAll(QVPlayerView* view, const QVOptions036* options) {
  // An index outside its list is none the menu or the settings file gives,
  // and would read past the delays.
  QVOptions_applyEach(view, *options, QVOptions036_holds, QVOptions036_applyOne);
}
