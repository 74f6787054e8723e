/*
 * Builds the seven-item Play menu by picking names and descriptions from release 0.41's tables
 * through one index list, which keeps the two paired. The functions convert between item places,
 * menu results and the shared gimmick byte.
 */
#include "releases/r036/ui/options/play_menu_items036.h"

#include <cstddef>

#include "releases/r041/ui/options/play041.h"

namespace {

// Release 0.41's items and descriptions that release 0.36 has: all but
// Drill Attack.
constexpr std::array<int, QV_PLAY_ITEMS_036> QV_ITEMS_OF_041 = {0, 1, 2, 4, 5, 6, 7};

}  // namespace

const std::array<const char*, QV_PLAY_ITEMS_036> QV_PLAY_ITEM_NAMES_036 = [] {
  std::array<const char*, QV_PLAY_ITEMS_036> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = QV_PLAY_ITEM_NAMES_041[QV_ITEMS_OF_041[i]];
  return names;
}();

const std::array<std::array<const char*, 2>, QV_PLAY_ITEMS_036> QV_PLAY_DESCRIPTIONS_036 = [] {
  std::array<std::array<const char*, 2>, QV_PLAY_ITEMS_036> lines{};
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = QV_PLAY_DESCRIPTIONS_041[QV_ITEMS_OF_041[i]];
  return lines;
}();

int QVPlayMenu036_startItem(int start) {
  const int item = start < 0 ? start + QV_PLAY_ITEMS_036 : start;
  return item < 0 ? 0 : item >= QV_PLAY_ITEMS_036 ? QV_PLAY_ITEMS_036 - 1 : item;
}

uint8_t QVPlayMenu036_gimmickOfChoice(int choice) {
  if (choice >= 0 && choice < QV_PLAY_GIMMICKS_036) return QVGimmick_from036(static_cast<uint8_t>(choice));
  return QVPlayMenu041_gimmickOfChoice(choice);
}

int QVPlayMenu036_startOfGimmick(uint8_t gimmick) {
  const int start = QVPlayMenu041_startOfGimmick(gimmick);
  // A negative start counts from the menu's end and is no gimmick, so it skips the conversion.
  if (start < 0) return start;
  const uint8_t stored = QVGimmick_to036(gimmick);
  // A gimmick without a number below 5 gives 7, which QVPlayMenu036_startItem holds to item 6,
  // "Back".
  return stored < QV_PLAY_GIMMICKS_036 ? stored : QV_PLAY_ITEMS_036;
}
