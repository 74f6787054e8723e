// Release 0.41's options into a player's records, one table row per option.
#include "core/game.h"
#include "releases/r041/ui/options/options041.h"
#include "runner/control.h"

namespace {

// Release 0.41 stores unlimited floor kicks as 255.
constexpr uint8_t QV_FLOOR_KICKS_UNLIMITED_041 = 255;
constexpr int32_t QV_FLOOR_KICKS_MAX_041 = 5;

// Where an option's value goes when it is copied as is; options with a
// conversion of their own, or read elsewhere, have no target here.
struct QVApplyTarget041 {
  uint8_t QVGame::*game = nullptr;
  uint8_t QVControlState::*control = nullptr;
  uint8_t QVPlayerView::*view = nullptr;
  uint8_t QVDisplay::*display = nullptr;
};

constexpr QVApplyTarget041 G(uint8_t QVGame::*field) { return {.game = field}; }
constexpr QVApplyTarget041 C(uint8_t QVControlState::*field) { return {.control = field}; }
constexpr QVApplyTarget041 V(uint8_t QVPlayerView::*field) { return {.view = field}; }
constexpr QVApplyTarget041 D(uint8_t QVDisplay::*field) { return {.display = field}; }
constexpr QVApplyTarget041 ELSEWHERE = {};

constexpr std::array<QVApplyTarget041, QV_OPTION_COUNT_041> QV_APPLY_TARGETS_041 = {{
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
  const QVApplyTarget041& target = QV_APPLY_TARGETS_041[option];
  if (target.game && game) game->*target.game = value;
  if (target.control && view->control) view->control->*target.control = value;
  if (target.view) view->*target.view = value;
  if (target.display && view->display) view->display->*target.display = value;
}

}  // namespace

void QVOptions041_applyAll(QVPlayerView* view, const QVOptions041* options) {
  for (uint32_t option = 0; option < QV_OPTION_COUNT_041; ++option) {
    const int32_t value = (*options)[option];
    // Every range lies within a byte; a value outside its range is none
    // the menu or the settings file gives, and would be cut.
    if (!QVOptionDef041_inRange(*QVOptions041_def(option), value)) continue;
    QVOptions041_applyOne(view, option, static_cast<uint8_t>(value));
  }
  if (QVControlState* control = view->control) {
    control->dasDelay = QVOptions_repeatDelay(control->dasDelay, control->dasSpeed);
  }
}
