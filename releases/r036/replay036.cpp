/*
 * Describes the 0.36 replay header as a table of offsets, widths and accessors, which the shared
 * replay code uses both to write a game and to read one back. Fields that the shared record holds
 * in the same form are bound to their member directly; events, gimmick, randomizer and squares
 * pass through small converters. Create and open just hand this layout to the shared functions, so
 * a change of format belongs in the table.
 */
#include "releases/r036/replay036.h"

#include <array>

#include "releases/r036/randomizer036.h"
#include "releases/r036/rules036.h"

namespace {

using G = QVGame;

// The swap is its own inverse, so reading and writing share it. A lone section bit changes place,
// while both bits set or both clear stay as they are.
uint32_t getEvents(const QVGame* game, int) { return QVEvents_swapSection036(game->events); }
void setEvents(QVGame* game, int, uint32_t value) { game->events = QVEvents_swapSection036(value); }

// The stored gimmick numbers differ from the shared ones: Items is stored as 3 and Baboo! as 4.
uint32_t getGimmick(const QVGame* game, int) { return QVGimmick_to036(game->gimmick); }
void setGimmick(QVGame* game, int, uint32_t value) { game->gimmick = QVGimmick_from036(static_cast<uint8_t>(value)); }

// Goes through the rules' setter because the piece set is not stored and has to follow from the
// mode byte.
void setRandomizer(QVGame* game, int, uint32_t value) { QVGame_setRandomizer036(game, static_cast<uint8_t>(value)); }
// The header has a squares byte where the record has a gluing mode; 1 stands for QV_GLUE_SQUARE.
uint32_t getSquares(const QVGame* game, int) { return QVGame_squares036(game); }
void setSquares(QVGame* game, int, uint32_t value) { QVGame_setSquares036(game, value); }

// The arguments are the offset, the bytes per element and, for arrays, the element count. The
// table starts at 4, after the version word, and each entry begins where the one before it ends:
// the 14 memory bytes at 601 run to 614, and bagCount follows at 615. Changing a width or an order
// here makes existing files unreadable.
constexpr std::array QV_REPLAY_FIELDS_036 = std::to_array<QVReplayField>({
    QVReplayField_plane<&G::cells>(4),
    QVReplayField_plane<&G::labels>(292),
    QVReplayField_value<&G::clearedRows>(580, 4),
    {584, 4, 1, getEvents, setEvents},
    QVReplayField_value<&G::checkRows>(588, 4),
    QVReplayField_array<&G::queue>(592, 1, QV_QUEUE_LENGTH),
    QVReplayField_array<&G::randomizerMemory>(601, 1, QV_RANDOMIZER_MEMORY_036),
    QVReplayField_value<&G::bagCount>(615, 1),
    QVReplayField_array<&G::clearCounts>(616, 2, QV_CLEAR_COUNTS),
    QVReplayField_value<&G::y>(632, 4),
    QVReplayField_value<&G::state>(636, 1),
    QVReplayField_value<&G::timer>(637, 1),
    QVReplayField_value<&G::orientation>(638, 1),
    QVReplayField_value<&G::x>(639, 1),
    QVReplayField_value<&G::landingRow>(640, 1),
    QVReplayField_value<&G::holdUsed>(641, 1),
    QVReplayField_value<&G::lastRotation>(642, 1),
    QVReplayField_value<&G::chainLines>(643, 1),
    QVReplayField_value<&G::canRotate>(644, 1),
    QVReplayField_value<&G::score>(645, 4),
    QVReplayField_value<&G::lines>(649, 4),
    QVReplayField_value<&G::frames>(653, 4),
    QVReplayField_value<&G::activeFrames>(657, 4),
    QVReplayField_value<&G::holdPiece>(661, 2),
    QVReplayField_value<&G::backToBack>(663, 1),
    QVReplayField_value<&G::garbagePending>(664, 1),
    QVReplayField_value<&G::holeColumn>(665, 1),
    QVReplayField_value<&G::pieces>(666, 2),
    QVReplayField_value<&G::garbageSent>(668, 2),
    {670, 1, 1, getGimmick, setGimmick},
    QVReplayField_value<&G::level>(671, 4),
    QVReplayField_value<&G::beatCounter>(675, 4),
    QVReplayField_value<&G::tempoCounter>(679, 4),
    QVReplayField_value<&G::spareWord>(683, 4),
    QVReplayField_value<&G::seed>(687, 4),
    QVReplayField_value<&G::gravity>(691, 4),
    QVReplayField_value<&G::speedCurve>(695, 1),
    QVReplayField_value<&G::spareByte>(696, 1),
    QVReplayField_value<&G::entryDelay>(697, 1),
    QVReplayField_value<&G::maxEntryDelay>(698, 1),
    QVReplayField_value<&G::lockdown>(699, 1),
    QVReplayField_value<&G::lockDelay>(700, 1),
    QVReplayField_value<&G::clearDelay>(701, 1),
    QVReplayField_value<&G::wellHeight>(702, 1),
    QVReplayField_value<&G::enterAbove>(703, 1),
    QVReplayField_value<&G::leftWall>(704, 1),
    QVReplayField_value<&G::rightWall>(705, 1),
    {706, 1, 1, QVReplayField_getValue<&G::randomizer>, setRandomizer},
    QVReplayField_value<&G::rotationSystem>(707, 1),
    QVReplayField_value<&G::holeChange>(708, 1),
    QVReplayField_value<&G::tspinMode>(709, 1),
    QVReplayField_value<&G::clearGravity>(710, 1),
    {711, 1, 1, getSquares, setSquares},
    QVReplayField_value<&G::lineScoring>(712, 1),
    QVReplayField_value<&G::lockDelaySetting>(713, 1),
    QVReplayField_value<&G::floorKicks>(714, 1),
    QVReplayField_value<&G::floorKickLimit>(715, 1),
    QVReplayField_value<&G::clearDelaySetting>(716, 1),
    QVReplayField_value<&G::garbage>(717, 1),
    QVReplayField_value<&G::holdMode>(718, 1),
});
// The last field is one byte at 718, which brings the end to the header size of 719.
static_assert(QVReplayLayout_isContiguous(QV_REPLAY_FIELDS_036, QV_REPLAY_HEADER_SIZE_036));

}  // namespace

// findInvalidField is the range check a decoded header must pass before the caller's game is
// changed.
const QVReplayLayout QV_REPLAY_LAYOUT_036 = {
    .version = QV_REPLAY_VERSION_036,
    .headerSize = QV_REPLAY_HEADER_SIZE_036,
    .fields = QV_REPLAY_FIELDS_036,
    .findInvalidField = QVGame_findInvalidField036,
};

QVReplay* QVReplay_create036(const char* path, const QVGame* game) {
  return QVReplay_createWith(&QV_REPLAY_LAYOUT_036, path, game);
}

// Settings without a place in the header, such as dropScoring, are not restored from the file, so
// the caller sets them in the game beforehand.
QVReplay* QVReplay_open036(const char* path, QVGame* game) { return QVReplay_openWith(&QV_REPLAY_LAYOUT_036, path, game); }
