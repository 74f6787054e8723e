// Release 0.41's options into a player's records, one table row per option.
#include "core/game.h"
#include "releases/r041/ui/options/options041.h"
#include "runner/control.h"

namespace {

// Release 0.41 stores unlimited floor kicks as 255.
constexpr uint8_t QV_FLOOR_KICKS_UNLIMITED_041 = 255;
constexpr int32_t QV_FLOOR_KICKS_MAX_041 = 5;

constexpr QVApplyTarget G(uint8_t QVGame::*field) { return QVApplyTarget_game(field); }
constexpr QVApplyTarget C(uint8_t QVControlState::*field) { return QVApplyTarget_control(field); }
constexpr QVApplyTarget V(uint8_t QVPlayerView::*field) { return QVApplyTarget_view(field); }
constexpr QVApplyTarget D(uint8_t QVDisplay::*field) { return QVApplyTarget_display(field); }
// Options with a conversion of their own, or read elsewhere, have no target.
constexpr QVApplyTarget ELSEWHERE = {};

constexpr std::array<QVApplyTarget, QV_OPTION_COUNT_041> QV_APPLY_TARGETS_041 = {{
    ELSEWHERE,  // the width sets both walls
    G(&QVGame::wellHeight),
    G(&QVGame::enterAbove),
    G(&QVGame::speedCurve),
    G(&QVGame::maxEntryDelay),
    G(&QVGame::pieceSet),
    G(&QVGame::randomizer),
    G(&QVGame::holdMode),
    G(&QVGame::rotationSystem),
    ELSEWHERE,  // floor kicks: unlimited has a value of its own
    G(&QVGame::lockdown),
    G(&QVGame::lockDelaySetting),
    G(&QVGame::deepDrop),
    G(&QVGame::clearDelaySetting),
    G(&QVGame::clearGravity),
    G(&QVGame::gluing),
    G(&QVGame::lineScoring),
    G(&QVGame::dropScoring),
    G(&QVGame::tspinMode),
    G(&QVGame::garbage),
    C(&QVControlState::dasDelay),
    C(&QVControlState::dasSpeed),
    C(&QVControlState::initialShift),
    C(&QVControlState::initialRotation),
    C(&QVControlState::allowDiagonal),
    C(&QVControlState::softDropSpeed),
    C(&QVControlState::softDropLock),
    C(&QVControlState::hardDropLock),
    V(&QVPlayerView::shadowStyle),
    V(&QVPlayerView::hideBlocks),
    V(&QVPlayerView::previewCount),
    V(&QVPlayerView::smoothGravity),
    D(&QVDisplay::inWellPreviews),
    V(&QVPlayerView::dropTrails),
    D(&QVDisplay::shiftScale),
    ELSEWHERE,  // the playfield position places the well when a game is prepared
    D(&QVDisplay::nextPos),
    ELSEWHERE,  // pauseOnSwitch
    ELSEWHERE,  // read by main
    ELSEWHERE,  // read by main
}};

void QVOptions041_applyOne(QVPlayerView* view, uint32_t option, uint8_t value) {
  QVGame* game = view->game;
  switch (option) {
    case QV_OPT041_WIDTH:
      if (game) QVOptions_applyWellWidth(game, value);
      return;
    case QV_OPT041_FLOOR_KICKS:
      if (game) game->floorKickLimit = value > QV_FLOOR_KICKS_MAX_041 ? QV_FLOOR_KICKS_UNLIMITED_041 : value;
      return;
    case QV_OPT041_AUTO_PAUSE:
      pauseOnSwitch.store(value);
      return;
    default:
      break;
  }
  QVApplyTarget_store(QV_APPLY_TARGETS_041[option], view, value);
}

bool QVOptions041_holds(uint32_t option, int32_t value) {
  return QVOptionDef041_inRange(*QVOptions041_def(option), value);
}

}  // namespace

void QVOptions041_applyAll(QVPlayerView* view, const QVOptions041* options) {
  // A value outside its range is none the menu or the settings file gives,
  // and would be cut.
  QVOptions_applyEach(view, *options, QVOptions041_holds, QVOptions041_applyOne);
}
