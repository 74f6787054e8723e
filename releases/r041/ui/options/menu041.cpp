#include "releases/r041/ui/options/menu041.h"

#include <algorithm>

#include "runner/input.h"

namespace {

constexpr uint32_t LAST_OPTION = QV_OPTION_COUNT_041 - 1;
// How far below the first visible row the selection may stand.
constexpr int64_t QV_SCROLL_ABOVE = 6;
constexpr int64_t QV_SCROLL_BELOW = 7;

void requestRedraw(QVOptionsMenu041* menu, QVMenuRedraw041 level) {
  menu->redraw = std::max<uint8_t>(menu->redraw, level);
}

void moveSelection(QVOptionsMenu041* menu, uint32_t pressed, unsigned* sounds) {
  if (pressed & QV_MENU_UP) {
    menu->repeat.lastDirection = QV_MENU_UP;
    menu->selection = menu->selection == 0 ? LAST_OPTION : menu->selection - 1;
    *sounds |= QV_MENU041_SOUND_MOVE;
  }
  if (pressed & QV_MENU_DOWN) {
    menu->repeat.lastDirection = QV_MENU_DOWN;
    menu->selection = menu->selection == LAST_OPTION ? 0 : menu->selection + 1;
    *sounds |= QV_MENU041_SOUND_MOVE;
  }
}

// Right, then Left, on the option now selected, unless another option
// overrides it.
void changeValue(QVOptionsMenu041* menu, QVOptions041* options, uint32_t pressed, unsigned* sounds) {
  const uint32_t option = menu->selection;
  if (QVOptions041_findOverride(options, option)) return;
  const QVOptionDef041& def = *QVOptions041_def(option);
  for (const auto& [key, step] : {std::pair{QV_MENU_RIGHT, 1}, std::pair{QV_MENU_LEFT, -1}}) {
    if (!(pressed & key)) continue;
    menu->repeat.lastDirection = key;
    (*options)[option] = QVMenu_stepValue((*options)[option], def.min, def.min + def.count - 1, step);
    *sounds |= QV_MENU041_SOUND_CHANGE;
    requestRedraw(menu, QV_MENU041_REDRAW_LIST);
  }
}

}  // namespace

uint32_t QVScrollList_follow(uint32_t first, uint32_t selection, uint32_t rows, uint32_t visible) {
  int64_t top = first;
  const int64_t selected = selection;
  if (selected - QV_SCROLL_ABOVE < top) {
    top = selected - QV_SCROLL_ABOVE;
  } else if (selected - QV_SCROLL_BELOW > top) {
    top = selected - QV_SCROLL_BELOW;
  }
  const int64_t lastFirst = rows > visible ? int64_t{rows} - visible : 0;
  return static_cast<uint32_t>(std::clamp<int64_t>(top, 0, lastFirst));
}

QVScrollThumb QVScrollList_thumb(uint32_t first, uint32_t rows, uint32_t visible, int trackTop, int trackLength) {
  if (rows == 0) return {trackTop, trackTop + trackLength - 1};
  const int64_t length = trackLength;
  return {trackTop + static_cast<int>(first * length / rows),
          trackTop - 1 + static_cast<int>((first * length + visible * length) / rows)};
}

QVOptionsMenu041 QVOptionsMenu041_open() {
  return {0, 0, QV_MENU041_REDRAW_LIST, -1, ~0u, {0, 0, 0}, 0, false};
}

unsigned QVOptionsMenu041_handleKeys(QVOptionsMenu041* menu, QVOptions041* options, uint32_t keys, bool tab,
                                     bool quit) {
  uint32_t pressed = keys & ~menu->previousKeys;
  menu->previousKeys = keys;
  if (tab) pressed |= QV_MENU_DOWN;
  // One poll per tick, so the poll count is the repeat's clock; a repeat
  // acts as a new press, so it also wraps round the list.
  pressed |= QVMenuRepeat_take(&menu->repeat, keys, ++menu->polls);
  const uint32_t before = menu->selection;
  unsigned sounds = 0;

  moveSelection(menu, pressed, &sounds);
  changeValue(menu, options, pressed, &sounds);
  if (quit || (pressed & (QV_MENU_BACK | QV_MENU_OK))) {
    menu->done = true;
    sounds |= QV_MENU041_SOUND_LEAVE;
  }
  if (menu->selection != before) {
    const uint32_t first = QVScrollList_follow(menu->first, menu->selection, QV_OPTION_COUNT_041,
                                               QV_OPTIONS_VISIBLE_041);
    if (first == menu->first) {
      menu->unselectRow = static_cast<int32_t>(before);
      requestRedraw(menu, QV_MENU041_REDRAW_ROW);
    } else {
      menu->first = first;
      requestRedraw(menu, QV_MENU041_REDRAW_LIST);
    }
  }
  return sounds;
}
