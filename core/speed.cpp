/*
 * Turns a game's level into gravity and delays. QVSpeed_start settles the curve and the first
 * level; then QVSpeed_updateForPiece raises the level for a dealt piece and reads the matching
 * table step, while QVSpeed_advanceByLines raises it for cleared lines, which shows in the speed
 * once QVSpeed_applyLevel next runs. Rhythm curves have no step table: their level holds the
 * tempo, which QVSpeed_updateRhythm adds to a beat counter. The game's own delay settings are
 * applied last, so they override the curve.
 */
#include "core/speed.h"

namespace {

// ---- The curve tables ----------------------------------------------------------
// Columns: first level, gravity (1/2048 row), entry delay, DAS cap, lock delay,
// clear delay.

constexpr std::array<QVSpeedStep, 1> ZERO_STEPS = {{
    {0, 0, -1, -1, -1, -1},
}};

// Gravity stops rising at level 600 with 40960 / 2048 = 20 rows; from there on only the lock delay
// shrinks, from 40 down to 6.
constexpr std::array<QVSpeedStep, 34> EXPONENTIAL_STEPS = {{
    {0, 34, -1, -1, 40, -1},       {30, 48, -1, -1, 40, -1},      {60, 68, -1, -1, 40, -1},
    {90, 97, -1, -1, 40, -1},      {120, 136, -1, -1, 40, -1},    {150, 195, -1, -1, 40, -1},
    {180, 273, -1, -1, 40, -1},    {210, 390, -1, -1, 40, -1},    {240, 546, -1, -1, 40, -1},
    {270, 780, -1, -1, 40, -1},    {300, 1092, -1, -1, 40, -1},   {330, 1560, -1, -1, 40, -1},
    {360, 2184, -1, -1, 40, -1},   {390, 3120, -1, -1, 40, -1},   {420, 4369, -1, -1, 40, -1},
    {450, 6241, -1, -1, 40, -1},   {480, 8738, -1, -1, 40, -1},   {510, 12483, -1, -1, 40, -1},
    {540, 17476, -1, -1, 40, -1},  {570, 24966, -1, -1, 40, -1},  {600, 40960, -1, -1, 40, -1},
    {630, 40960, -1, -1, 30, -1},  {660, 40960, -1, -1, 24, -1},  {690, 40960, -1, -1, 20, -1},
    {720, 40960, -1, -1, 17, -1},  {750, 40960, -1, -1, 15, -1},  {780, 40960, -1, -1, 13, -1},
    {810, 40960, -1, -1, 12, -1},  {840, 40960, -1, -1, 11, -1},  {870, 40960, -1, -1, 10, -1},
    {900, 40960, -1, -1, 9, -1},   {930, 40960, -1, -1, 8, -1},   {960, 40960, -1, -1, 7, -1},
    {990, 40960, -1, -1, 6, -1},
}};

// The gravity falls back at 200 and again at 450.
constexpr std::array<QVSpeedStep, 33> MASTER_STEPS = {{
    {0, 32, 25, 16, 30, 40},       {30, 48, 25, 16, 30, 40},      {35, 64, 25, 16, 30, 40},
    {40, 80, 25, 16, 30, 40},      {50, 96, 25, 16, 30, 40},      {60, 128, 25, 16, 30, 40},
    {70, 256, 25, 16, 30, 40},     {80, 384, 25, 16, 30, 40},     {90, 512, 25, 16, 30, 40},
    {100, 640, 25, 16, 30, 40},    {120, 768, 25, 16, 30, 40},    {140, 896, 25, 16, 30, 40},
    {160, 1024, 25, 16, 30, 40},   {170, 1152, 25, 16, 30, 40},   {200, 32, 25, 16, 30, 40},
    {220, 256, 25, 16, 30, 40},    {230, 512, 25, 16, 30, 40},    {233, 768, 25, 16, 30, 40},
    {236, 1024, 25, 16, 30, 40},   {239, 1280, 25, 16, 30, 40},   {243, 1536, 25, 16, 30, 40},
    {247, 1792, 25, 16, 30, 40},   {251, 2048, 25, 16, 30, 40},   {300, 4096, 25, 16, 30, 40},
    {330, 6144, 25, 16, 30, 40},   {360, 8192, 25, 16, 30, 40},   {400, 10240, 25, 16, 30, 40},
    {450, 6144, 25, 16, 30, 40},   {500, 40960, 25, 10, 30, 25},  {600, 40960, 25, 10, 30, 16},
    {700, 40960, 16, 10, 30, 12},  {800, 40960, 12, 10, 30, 6},   {900, 40960, 12, 8, 17, 6},
}};

// A clear delay of 0 is a real zero, unlike -1, which would take the entry delay instead.
constexpr std::array<QVSpeedStep, 6> DEATH_STEPS = {{
    {0, 40960, 18, 12, 30, 8},   {100, 40960, 14, 12, 26, 0}, {200, 40960, 14, 11, 22, 0},
    {300, 40960, 8, 10, 18, 6},  {400, 40960, 7, 8, 15, 5},   {500, 40960, 6, 8, 15, 4},
}};

// A lock delay of 0 does not set zero: QVSpeed_applyLevel skips it and leaves the lock delay in
// force.
constexpr std::array<QVSpeedStep, 15> NES_STEPS = {{
    {0, 42, 10, -1, 0, 30},     {10, 47, 10, -1, 0, 30},    {20, 53, 10, -1, 0, 30},
    {30, 62, 10, -1, 0, 30},    {40, 73, 10, -1, 0, 30},    {50, 89, 10, -1, 0, 30},
    {60, 113, 10, -1, 0, 30},   {70, 157, 10, -1, 0, 30},   {80, 256, 10, -1, 0, 30},
    {90, 341, 10, -1, 0, 30},   {100, 409, 10, -1, 0, 30},  {130, 512, 10, -1, 0, 30},
    {160, 682, 10, -1, 0, 30},  {190, 1024, 10, -1, 0, 30}, {290, 2048, 10, -1, 0, 30},
}};

// The entry delay of 0 is used as it stands, since it is never above maxEntryDelay; only -1 means
// no limit from the curve.
constexpr std::array<QVSpeedStep, 18> GAME_BOY_STEPS = {{
    {0, 38, 0, -1, 0, 90},     {10, 41, 0, -1, 0, 90},    {20, 45, 0, -1, 0, 90},
    {30, 49, 0, -1, 0, 90},    {40, 55, 0, -1, 0, 90},    {50, 62, 0, -1, 0, 90},
    {60, 73, 0, -1, 0, 90},    {70, 93, 0, -1, 0, 90},    {80, 120, 0, -1, 0, 90},
    {90, 186, 0, -1, 0, 90},   {100, 204, 0, -1, 0, 90},  {110, 227, 0, -1, 0, 90},
    {120, 256, 0, -1, 0, 90},  {130, 292, 0, -1, 0, 90},  {140, 341, 0, -1, 0, 90},
    {160, 409, 0, -1, 0, 90},  {180, 512, 0, -1, 0, 90},  {200, 682, 0, -1, 0, 90},
}};

// N is deduced from the table, so the step count cannot drift from it. The curve keeps only a
// pointer to the steps, so the array must outlive it.
template <std::size_t N>
constexpr QVSpeedCurve makeCurve(std::array<char, 32> name, QVCurveKind kind, uint8_t sectionLength,
                                 const std::array<QVSpeedStep, N>& steps) {
  // The count is stored in a uint8_t, and the step search needs at least one step.
  static_assert(N > 0 && N <= 255);
  return {name, kind, sectionLength, static_cast<uint8_t>(N), steps.data()};
}

// The step search relies on ascending first levels starting at 0, and the
// section arithmetic on a non-zero section length.
template <std::size_t N>
constexpr bool isWellFormed(const std::array<QVSpeedStep, N>& steps) {
  if (steps[0].firstLevel != 0) return false;
  for (std::size_t i = 1; i < N; ++i) {
    // Equal first levels are refused too, as the search could never return the earlier of the two.
    if (steps[i].firstLevel <= steps[i - 1].firstLevel) return false;
  }
  return true;
}
// A new table has to be added here by name to be checked; one out of order then fails to compile.
static_assert(isWellFormed(ZERO_STEPS) && isWellFormed(EXPONENTIAL_STEPS) && isWellFormed(MASTER_STEPS) &&
              isWellFormed(DEATH_STEPS) && isWellFormed(NES_STEPS) && isWellFormed(GAME_BOY_STEPS));

// The kind decides what raises the level: LINES cleared lines only, PIECES dealt pieces only,
// PIECES_LINES both. The number after it is the section length in levels.
constexpr QVSpeedCurve ZERO = makeCurve({"Zero"}, QV_CURVE_KIND_LINES, 10, ZERO_STEPS);
constexpr QVSpeedCurve EXPONENTIAL = makeCurve({"Exponential"}, QV_CURVE_KIND_PIECES, 60, EXPONENTIAL_STEPS);
constexpr QVSpeedCurve MASTER = makeCurve({"Master"}, QV_CURVE_KIND_PIECES_LINES, 100, MASTER_STEPS);
constexpr QVSpeedCurve DEATH = makeCurve({"Death"}, QV_CURVE_KIND_PIECES_LINES, 100, DEATH_STEPS);
constexpr QVSpeedCurve NES = makeCurve({"NES"}, QV_CURVE_KIND_LINES, 10, NES_STEPS);
constexpr QVSpeedCurve GAME_BOY = makeCurve({"Game Boy"}, QV_CURVE_KIND_LINES, 10, GAME_BOY_STEPS);

void raiseSection(QVGame* game, int crossed) {
  if (crossed) game->events |= QV_EVENT_SECTION;
}

}  // namespace

bool QVSpeed_isRhythm(uint8_t curve) { return curve == QV_CURVE_RHYTHM_0G || curve == QV_CURVE_RHYTHM_20G; }

// A setting of 0 keeps the value the curve chose. Lock settings from QV_LOCK_DELAY_NEVER upwards
// all become 127. Running this twice gives the same result as running it once.
void QVSpeed_applyDelaySettings(QVGame* game) {
  if (game->lockDelaySetting >= QV_LOCK_DELAY_NEVER) {
    game->lockDelay = 127;
  } else if (game->lockDelaySetting != 0) {
    game->lockDelay = game->lockDelaySetting;
  }
  if (game->clearDelaySetting != 0) game->clearDelay = game->clearDelaySetting;
}

void QVSpeed_startRhythm(QVGame* game) {
  game->beatCounter = 0;
  game->level = QV_TEMPO_START;
  game->tempoCounter = 0;
}

void QVSpeed_updateRhythmForPiece(QVGame* game) {
  // Takes back one beat at most, and only past the credit limit, so any remainder carries over to
  // the next beat.
  if (game->beatCounter > QV_BEAT_CREDIT_LIMIT) game->beatCounter -= QV_BEAT_LENGTH;
  // One beat in steps. A tempo of 0 has no beat to measure, so the lock
  // delay in force stays rather than dividing by zero.
  if (game->level != 0) game->lockDelay = static_cast<uint8_t>(QV_BEAT_LENGTH / game->level);
  // Also ends the drop gravity that QVSpeed_rhythmBeat may have set for the piece before.
  game->gravity = game->speedCurve == QV_CURVE_RHYTHM_20G ? QV_GRAVITY_20G : 0;
}

// Indexed by speedCurve, so the order must follow the curve values. A null entry has no step
// table, and the callers here then leave the level alone. DEATH and GAME_BOY stand twice because
// curves that share a table can still start at different levels, as set in QVSpeed_start.
const std::array<const QVSpeedCurve*, QV_CURVE_COUNT> QV_SPEED_CURVES = {
    &ZERO, nullptr, &EXPONENTIAL, nullptr, &MASTER, &DEATH, &DEATH, &NES, &GAME_BOY, &GAME_BOY};

const QVSpeedCurve* QVSpeed_getCurve(const QVGame* game) {
  // A replay may carry any byte here.
  if (game->speedCurve >= QV_CURVE_COUNT) return nullptr;
  return QV_SPEED_CURVES[game->speedCurve];
}

int QVSpeedCurve_findStep(const QVSpeedCurve* curve, uint32_t level) {
  // Last step whose first level is at most `level`; the first step otherwise.
  int low = 0;
  int high = curve->stepCount - 1;
  while (low < high) {
    // Rounds up so that low = middle always makes progress; rounding down would loop forever once
    // high is low + 1. For level 250 in DEATH_STEPS, middle is 3 (300, too high), then 1 (100),
    // then 2 (200), and step 2 is returned.
    int middle = (low + high + 1) / 2;
    if (curve->steps[middle].firstLevel <= level) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return low;
}

void QVSpeed_start(QVGame* game) {
  // A gimmick may force its own curve; a negative entry keeps the chosen one. This must come
  // first, because the gravity and level below depend on the curve.
  if (game->gimmick < QV_GIMMICK_CURVES.size()) {
    int8_t forced = QV_GIMMICK_CURVES[game->gimmick];
    if (forced >= 0) game->speedCurve = static_cast<uint8_t>(forced);
  }
  game->gravity = game->speedCurve < QV_CURVE_COUNT ? QV_CURVE_START_GRAVITY[game->speedCurve] : 0;
  switch (game->speedCurve) {
    case QV_CURVE_RHYTHM_0G:
    case QV_CURVE_RHYTHM_20G:
      QVSpeed_startRhythm(game);
      break;
    case QV_CURVE_EXPONENTIAL:
    case QV_CURVE_MASTER:
    case QV_CURVE_DEATH:
      // Read as unsigned, -1 is 4294967295. With a section of 100 its remainder is 95, so
      // QVSpeed_advanceByPiece lets it wrap to 0. A section of 64 would leave 63 and hold the
      // level at -1.
      game->level = -1;  // the first piece brings it to 0
      break;
    case QV_CURVE_DEATH_300:
      // The first piece makes this 301. Starting at 299 would not work like -1 does, since a piece
      // cannot cross into the next section.
      game->level = 300;
      break;
    case QV_CURVE_GAME_BOY_HEART:
      game->level = 100;
      break;
    default:
      game->level = 0;
      break;
  }
}

int QVSpeed_advanceByPiece(QVGame* game) {
  const QVSpeedCurve* curve = QVSpeed_getCurve(game);
  if (!curve) return 0;
  uint32_t section = curve->sectionLength;
  uint32_t level = static_cast<uint32_t>(game->level);
  switch (curve->kind) {
    case QV_CURVE_KIND_PIECES_LINES:
      // Pieces never cross a section: the last level waits for lines.
      if (level % section + 1 < section) game->level = static_cast<int32_t>(level + 1);
      return 0;
    case QV_CURVE_KIND_PIECES:
      game->level = static_cast<int32_t>(level + 1);
      // Reports a crossing: with a section of 60, going from 59 to 60 gives 1 > 0. The wrap from
      // -1 to 0 reports none.
      return (level + 1) / section > level / section ? 1 : 0;
    default:
      return 0;
  }
}

int QVSpeed_advanceByLines(QVGame* game, int lines) {
  const QVSpeedCurve* curve = QVSpeed_getCurve(game);
  if (!curve) return 0;
  if (curve->kind != QV_CURVE_KIND_PIECES_LINES && curve->kind != QV_CURVE_KIND_LINES) return 0;
  uint32_t section = curve->sectionLength;
  uint32_t level = static_cast<uint32_t>(game->level);
  uint32_t next = level + static_cast<uint32_t>(lines);
  game->level = static_cast<int32_t>(next);
  // Lines can cross a section where pieces stop: 98 plus 4 lines is 102, and 102 / 100 = 1 is
  // above 98 / 100 = 0. The result is 1 however many sections are crossed.
  return next / section > level / section ? 1 : 0;
}

void QVSpeed_applyLevel(QVGame* game, uint8_t* dasDelay) {
  const QVSpeedCurve* curve = QVSpeed_getCurve(game);
  if (!curve) return;
  const QVSpeedStep& step = curve->steps[QVSpeedCurve_findStep(curve, static_cast<uint32_t>(game->level))];
  game->gravity = step.gravity * QV_GRAVITY_TABLE_SCALE;
  // An entry delay of -1 becomes 255 here, so the comparison below falls to maxEntryDelay unless
  // that is larger still.
  uint8_t stepEntryDelay = static_cast<uint8_t>(step.entryDelay);
  game->entryDelay = stepEntryDelay < game->maxEntryDelay ? stepEntryDelay : game->maxEntryDelay;
  // The lowered delay stays for the rest of the game.
  if (dasDelay && step.dasCap > 0 && *dasDelay > step.dasCap) *dasDelay = static_cast<uint8_t>(step.dasCap);
  if (step.lockDelay > 0) game->lockDelay = static_cast<uint8_t>(step.lockDelay);
  // Needs the entry delay worked out above, since a negative clear delay copies it.
  game->clearDelay = step.clearDelay < 0 ? game->entryDelay : static_cast<uint8_t>(step.clearDelay);
  QVSpeed_applyDelaySettings(game);
}

void QVSpeed_updateForPiece(QVGame* game, uint8_t* dasDelay) {
  // Defaults for the curves that set neither delay: the rhythm curves and those without a table.
  game->entryDelay = game->maxEntryDelay;
  game->clearDelay = game->maxEntryDelay;
  if (QVSpeed_isRhythm(game->speedCurve)) {
    QVSpeed_updateRhythmForPiece(game);
  } else {
    // The level must advance before it is looked up: one still at -1 would read as 4294967295 and
    // select the last, fastest step.
    raiseSection(game, QVSpeed_advanceByPiece(game));
    QVSpeed_applyLevel(game, dasDelay);
  }
  // Needed for rhythm curves, whose beat-long lock delay a setting must override, and for unknown
  // curves, where QVSpeed_applyLevel returns before applying the settings.
  QVSpeed_applyDelaySettings(game);
}

void QVSpeed_rhythmBeat(QVGame* game) {
  // Counters wrap rather than overflow whatever tempo a replay carries.
  game->beatCounter = static_cast<int32_t>(static_cast<uint32_t>(game->beatCounter) + static_cast<uint32_t>(game->level));
  // Stays true on later steps until QVSpeed_updateRhythmForPiece takes a beat off the counter, so
  // a piece that is still falling when the beat comes is dropped and then locked once it has
  // landed.
  if (game->beatCounter >= 0) {
    if (game->state == QV_STATE_LANDED) {
      game->timer = 0;  // locks at the next step
    } else if (game->state == QV_STATE_FALLING) {
      game->gravity = QV_BEAT_DROP_GRAVITY;
    }
  }
}

void QVSpeed_updateRhythm(QVGame* game) {
  // The tempo is read once, so this step's beat and tempo count both use the value from before a
  // rise.
  const uint32_t tempo = static_cast<uint32_t>(game->level);
  QVSpeed_rhythmBeat(game);
  game->tempoCounter += tempo;
  if (game->tempoCounter >= QV_TEMPO_PERIOD) {
    // Subtracting the period instead of clearing the counter keeps the excess, so rises do not
    // drift later over time.
    game->tempoCounter -= QV_TEMPO_PERIOD;
    game->level = static_cast<int32_t>(tempo + QV_TEMPO_RISE);
    game->events |= QV_EVENT_SECTION;
  }
}
