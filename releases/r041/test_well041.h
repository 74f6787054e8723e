// A small fixture for release 0.41's rule tests: an empty well 10 wide and
// 20 high with a piece falling at a chosen place.
#pragma once

#include <initializer_list>
#include <utility>

#include "core/game.h"

inline QVGame QVTest041_well(uint8_t rotationSystem, uint8_t kind, int x, int row, int orientation) {
  QVGame game{};
  game.leftWall = 1;
  game.rightWall = 11;
  game.wellHeight = 20;
  game.rotationSystem = rotationSystem;
  game.floorKickLimit = 255;
  game.queue[0] = kind;
  game.x = static_cast<int8_t>(x);
  game.y = QVRow_toFixed(row) | 0x8000;
  game.orientation = static_cast<uint8_t>(orientation);
  game.state = QV_STATE_FALLING;
  game.holdPiece = -1;
  return game;
}

inline void QVTest041_block(QVGame* game, std::initializer_list<std::pair<int, int>> cells) {
  for (auto [column, row] : cells) game->cells[row][column] = 0x80;
}
