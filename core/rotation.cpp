#include "core/rotation.h"

namespace {

constexpr uint8_t O(int dx, int dy) { return QVOffset_make(dx, dy); }

//                                         I        J        L        O  S        T        Z        I2 I3       L3
constexpr std::array<uint8_t, QV_PIECE_KINDS> NO_OFFSETS = {};
constexpr std::array<uint8_t, QV_PIECE_KINDS> JLT_UP = {0, O(0, 1), O(0, 1), 0, 0, O(0, 1), 0, 0, 0, 0};
constexpr std::array<uint8_t, QV_PIECE_KINDS> TENGEN_OFFSETS = {O(1, 0), O(1, 1), O(1, 1), 0, O(1, 0), O(1, 1), O(1, 0), 0, O(1, 0), 0};
constexpr std::array<uint8_t, QV_PIECE_KINDS> NES_OFFSETS = {0, O(1, 1), O(1, 1), 0, O(1, 0), O(1, 1), O(1, 0), 0, 0, 0};

constexpr std::array<uint8_t, QV_PIECE_KINDS> FLAT = {};
constexpr std::array<uint8_t, QV_PIECE_KINDS> JLT_DOWN = {0, 2, 2, 0, 0, 2, 0, 0, 0, 2};

constexpr std::array<int8_t, QV_PIECE_KINDS> NONE = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

}  // namespace

const std::array<QVRotationSystem, QV_ROTS_COUNT> QV_ROTATION_SYSTEMS = {{
    {0, NO_OFFSETS, FLAT, NONE, NONE, nullptr, 0},              // SRS
    {1, JLT_UP, JLT_DOWN, NONE, NONE, nullptr, 0},              // Sega 1988
    {1, JLT_UP, JLT_DOWN, NONE, NONE, nullptr, 0},              // Arika
    {1, TENGEN_OFFSETS, JLT_DOWN, NONE, NONE, nullptr, 0},      // Tengen
    {1, NES_OFFSETS, JLT_DOWN, NONE, NONE, nullptr, 0},         // NES
    {1, JLT_UP, JLT_DOWN, NONE, NONE, nullptr, 0},              // Game Boy
    {0, NO_OFFSETS, FLAT, NONE, NONE, nullptr, 0},              // OST M4
    {0, NES_OFFSETS, JLT_DOWN, NONE, NONE, nullptr, 0},         // Climbing
}};

int QVGame_rotate(QVGame* game, int target, int kickTable, bool allTests) {
  (void)kickTable;
  (void)allTests;
  const int y0 = QVRow_of(game->y);
  if (QVGame_collides(game, game->x, y0, target)) return 0;
  game->orientation = static_cast<uint8_t>(target);
  game->events |= QV_EVENT_ROTATE;
  return 1;
}
