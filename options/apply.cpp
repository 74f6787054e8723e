/*
 * Carries option values into the records a player's view points to. QVOptions_applyAll hands the
 * rule rows to QVOptions_applyToPlayer, which checks each value's range, stores it through a table
 * of member pointers or a conversion, and raises the sideways delay once all rows are in. It then
 * applies the PC rows itself, one of them into the global pauseOnSwitch. QVOptions_applyEach
 * follows the same pattern for 32-bit option lists, with the range check and the store supplied by
 * the caller. The override rules are only looked up and never change what is applied.
 */
#include "options/apply.h"

#include "core/game.h"
#include "runner/control.h"

namespace {

constexpr QVApplyTarget G(uint8_t QVGame::*field) { return QVApplyTarget_game(field); }
constexpr QVApplyTarget C(uint8_t QVControlState::*field) { return QVApplyTarget_control(field); }
constexpr QVApplyTarget V(uint8_t QVPlayerView::*field) { return QVApplyTarget_view(field); }
// Rows with a conversion of their own have no target.
constexpr QVApplyTarget CONVERTED = {};

// Indexed by row number, so the order must match the QV_OPT_ rows. The three CONVERTED rows (1, 10
// and 26) are handled in the switch of QVOptions_applyRow; without a case there, such a row would
// store nothing.
constexpr std::array<QVApplyTarget, QV_RULE_OPTION_COUNT> QV_APPLY_TARGETS = {{
    G(&QVGame::gimmick),           CONVERTED,                     G(&QVGame::wellHeight),
    G(&QVGame::enterAbove),        G(&QVGame::speedCurve),        G(&QVGame::maxEntryDelay),
    G(&QVGame::pieceSet),          G(&QVGame::randomizer),        G(&QVGame::holdMode),
    G(&QVGame::rotationSystem),    CONVERTED,                     G(&QVGame::lockdown),
    G(&QVGame::lockDelaySetting),  G(&QVGame::deepDrop),          G(&QVGame::clearDelaySetting),
    G(&QVGame::clearGravity),      G(&QVGame::gluing),            G(&QVGame::lineScoring),
    G(&QVGame::dropScoring),       G(&QVGame::tspinMode),         G(&QVGame::garbage),
    C(&QVControlState::dasDelay),  C(&QVControlState::dasSpeed),  C(&QVControlState::initialShift),
    C(&QVControlState::initialRotation), C(&QVControlState::allowDiagonal), CONVERTED,
    C(&QVControlState::softDropLock), C(&QVControlState::hardDropLock), V(&QVPlayerView::shadowStyle),
    V(&QVPlayerView::hideBlocks),  V(&QVPlayerView::previewCount), V(&QVPlayerView::smoothGravity),
}};

// Expects a row below QV_RULE_OPTION_COUNT and a value already found in range, since it indexes
// the table and converts without checks of its own. A missing game or control record skips the
// row.
void QVOptions_applyRow(QVPlayerView* view, uint32_t row, uint8_t value) {
  QVGame* game = view->game;
  QVControlState* control = view->control;
  switch (row) {
    case QV_OPT_PFW:
      if (game) QVOptions_applyWellWidth(game, value);
      return;
    case QV_OPT_UPKL:
      // 0 to 5 are stored as they are; 6 becomes QV_FLOOR_KICKS_UNLIMITED.
      if (game) game->floorKickLimit = value == QV_UPKL_UNLIMITED ? QV_FLOOR_KICKS_UNLIMITED : value;
      return;
    case QV_OPT_SFDS:
      // 1..3 index the soft-drop step table from 0.
      if (control) control->softDropSpeed = static_cast<uint8_t>(value - 1);
      return;
    default:
      break;
  }
  QVApplyTarget_store(QV_APPLY_TARGETS[row], view, value);
}

}  // namespace

std::atomic<uint8_t> pauseOnSwitch{QV_DEFAULT_OPTIONS[QV_OPT_LIDP]};

// Order matters, as the first rule that holds gives the reason: with classic lockdown and the
// Death curve, "sfdl" shows the lockdown text. The rule by which lockdown locks "sldt" also has to
// stay ahead of its reverse, so that lockdown is the row left free when both hold.
const std::array<QVOverride, 12> QV_OVERRIDES = {{
    {QV_OPT_LOCK, QV_LOCK_CLASSIC, QV_OPT_SFDL, "Lockdown is immediate"},
    {QV_OPT_LOCK, QV_LOCK_CLASSIC, QV_OPT_HRDL, "Lockdown is immediate"},
    {QV_OPT_LOCK, QV_LOCK_CLASSIC, QV_OPT_SLDT, "Lockdown is immediate"},
    {QV_OPT_SLDT, QV_LOCK_DELAY_NEVER, QV_OPT_LOCK, "Lockdown is manual"},
    {QV_OPT_SPDC, QV_CURVE_DEATH, QV_OPT_SFDS, "Death: pieces land instantly"},
    {QV_OPT_SPDC, QV_CURVE_RHYTHM_20G, QV_OPT_SFDS, "Rhythm: pieces land instantly"},
    {QV_OPT_SPDC, QV_CURVE_DEATH, QV_OPT_SRPH, "Death: pieces land instantly"},
    {QV_OPT_SPDC, QV_CURVE_RHYTHM_20G, QV_OPT_SRPH, "Rhythm: pieces land instantly"},
    {QV_OPT_SPDC, QV_CURVE_DEATH, QV_OPT_SFDL, "Death: pieces land instantly"},
    {QV_OPT_SPDC, QV_CURVE_RHYTHM_20G, QV_OPT_SFDL, "Rhythm: pieces land instantly"},
    {QV_OPT_SPDC, QV_CURVE_DEATH, QV_OPT_HRDL, "Death: pieces land instantly"},
    {QV_OPT_SPDC, QV_CURVE_RHYTHM_20G, QV_OPT_HRDL, "Rhythm: pieces land instantly"},
}};

void QVApplyTarget_store(const QVApplyTarget& target, QVPlayerView* view, uint8_t value) {
  // A member pointer left at its default tests false, so only the fields named in the target are
  // written. The view itself must not be null.
  if (target.game && view->game) view->game->*target.game = value;
  if (target.control && view->control) view->control->*target.control = value;
  if (target.view) view->*target.view = value;
  if (target.display && view->display) view->display->*target.display = value;
}

void QVOptions_applyEach(QVPlayerView* view, std::span<const int32_t> options,
                         bool (*inRange)(uint32_t option, int32_t value),
                         void (*applyOne)(QVPlayerView* view, uint32_t option, uint8_t value)) {
  // The range is tested on the full 32-bit value, before the cast: 300 would otherwise arrive as
  // 44.
  for (uint32_t option = 0; option < options.size(); ++option) {
    // Every release's ranges lie within a byte.
    if (inRange(option, options[option])) applyOne(view, option, static_cast<uint8_t>(options[option]));
  }
  if (QVControlState* control = view->control) {
    control->dasDelay = QVOptions_repeatDelay(control->dasDelay, control->dasSpeed);
  }
}

void QVOptions_applyWellWidth(QVGame* game, uint8_t width) {
  // Integer division puts the odd column on the right: width 9 gives leftWall 1 and rightWall 10,
  // width 10 gives 1 and 11.
  game->leftWall = static_cast<uint8_t>((QV_WELL_COLUMNS - width) / 2);
  game->rightWall = static_cast<uint8_t>(game->leftWall + width);
}

void QVOptions_setDefaults(QVOptions* options) {
  for (uint32_t row = 0; row < QV_RULE_OPTION_COUNT; ++row) (*options)[row] = QV_OPTION_DEFS[row].defaultValue;
}

void QVOptions_applyToPlayer(QVPlayerView* view, std::span<const uint8_t> values) {
  // Both bounds are needed: a short array applies just the rows it has, and a full QVOptions has
  // PC rows after the rule rows, which must not reach the target table.
  for (uint32_t row = 0; row < QV_RULE_OPTION_COUNT && row < values.size(); ++row) {
    uint8_t value = values[row];
    if (value == QV_OPTION_UNCHANGED || !QVOptionDef_inRange(QV_OPTION_DEFS[row], value)) continue;
    QVOptions_applyRow(view, row, value);
  }
  // Whichever of the two was just set.
  if (QVControlState* control = view->control) {
    // Waits until the loop is over because it needs the final delay and speed. It runs even if no
    // row was applied, so a stored delay of 5 with speed 9 becomes 9.
    control->dasDelay = QVOptions_repeatDelay(control->dasDelay, control->dasSpeed);
  }
}

void QVOptions_applyAll(QVPlayerView* view, const QVOptions* options) {
  QVOptions_applyToPlayer(view, *options);
  const QVOptions& values = *options;
  auto inRange = [&](QVOpt row) { return QVOptionDef_inRange(QV_OPTION_DEFS[row], values[row]); };
  if (view->display && inRange(QV_OPT_INPV)) view->display->inWellPreviews = values[QV_OPT_INPV];
  if (inRange(QV_OPT_MBLR)) view->dropTrails = values[QV_OPT_MBLR];
  // One value for the whole program: applying options to another player replaces it.
  if (inRange(QV_OPT_LIDP)) pauseOnSwitch.store(values[QV_OPT_LIDP]);
}

const char* QVOptions_findOverride(const QVOptions* options, uint32_t row) {
  return QVOverrides_find(std::span<const QVOverride>(QV_OVERRIDES), *options, row);
}
