/*
 * Draws and runs a scrolling options menu straight on Allegro's screen, for whichever list a form
 * of callbacks describes. Each pass of the loop paints what is asked for, reads held and typed
 * keys, lets QVScrollMenu_handleKeys change the options and the menu state, plays the sounds it
 * returns and waits on tickCount. The menu state carries paint requests from one step to the next,
 * and each is reset once painted; the shared redrawAll forces a full repaint. The last functions
 * fit release 0.41's fixed array to the spans the loop works on.
 */
#include "releases/r041/ui/options_menu041.h"

#include <allegro.h>

#include <algorithm>

#include "files/files.h"
#include "frontend/globals.h"
#include "frontend/media/skin.h"
#include "frontend/media/sound.h"
#include "frontend/platform.h"
#include "frontend/render/render.h"
#include "frontend/screens/screen_lock.h"
#include "releases/r041/ui/options/input041.h"
#include "releases/r041/ui/options/menu041.h"
#include "releases/r041/ui/options/settings041.h"

namespace {

constexpr int SLOT_LEFT = 80;
constexpr int SLOT_RIGHT = 479;
constexpr int SLOT_TOP = 100;
constexpr int SLOT_HEIGHT = 24;
constexpr int NAME_X = 88;
constexpr int VALUE_X = 280;
constexpr int HELP_TOP = 484;
constexpr int BAR_LEFT = 480;
constexpr int BAR_RIGHT = 503;
constexpr int BAR_TOP = 100;
constexpr int BAR_BOTTOM = 459;
constexpr int BAR_BOX = 24;
// The track is what the two end boxes leave free: 124 to 435, so 312 pixels. The whole bar, 100 to
// 459, is as tall as the 15 slots of 24 pixels beside it.
constexpr int TRACK_TOP = BAR_TOP + BAR_BOX;
constexpr int TRACK_LENGTH = BAR_BOTTOM - BAR_BOX - TRACK_TOP + 1;
constexpr int PACE_MS = 5;
constexpr int SCANCODE_TAB = 64;
constexpr int SCANCODE_PRINT_SCREEN = 92;
constexpr int VOLUME = 128;
constexpr int VOLUME_CHANGE = 96;

int slotTop(uint32_t slot) { return SLOT_TOP + SLOT_HEIGHT * static_cast<int>(slot); }

// The last line says whether leaving will keep the options.
void drawFrame(bool savable) {
  QVScreenLock lock;
  clear_to_color(screen, bgColor);
  textout_ex(screen, bigFont, "QUARVEN > Options", 16, 32, textColor, -1);
  textout_ex(screen, bigFont, "Up/Down: select; Left/Right change; Rotate: exit", 16, 522, textColor, -1);
  textout_ex(screen, bigFont, savable ? "(Saved to qv.ini)" : "(Not saved: qv.ini cannot be written)", 16, 552,
             textColor, -1);
}

void drawScrollBar(uint32_t first, uint32_t rows) {
  rectfill(screen, BAR_LEFT, BAR_TOP, BAR_RIGHT, BAR_BOTTOM, makecol(204, 204, 204));
  rect(screen, BAR_LEFT, BAR_TOP, BAR_RIGHT, BAR_TOP + BAR_BOX - 1, 0);
  rect(screen, BAR_LEFT, BAR_BOTTOM - BAR_BOX + 1, BAR_RIGHT, BAR_BOTTOM, 0);
  const QVScrollThumb thumb =
      QVScrollList_thumb(first, rows, QV_OPTIONS_VISIBLE_041, TRACK_TOP, TRACK_LENGTH);
  rectfill(screen, BAR_LEFT, thumb.top, BAR_RIGHT, thumb.bottom, makecol(102, 102, 102));
}

// The keyboard buffer: whether a Tab was typed; Print Screen saves a
// screenshot at once; every other key is dropped.
bool takeTypedKeys() {
  bool tab = false;
  // A negative code means the buffer is empty. Each poll drains it completely, so no typed key
  // waits for a later poll, and two Tabs in one poll count as one.
  for (int scancode = QVInput_readKey(&gameInput); scancode >= 0; scancode = QVInput_readKey(&gameInput)) {
    if (scancode == SCANCODE_TAB) tab = true;
    if (scancode == SCANCODE_PRINT_SCREEN) QVRender_saveScreenshot();
  }
  return tab;
}

void playSounds(unsigned sounds) {
  if (sounds & QV_MENU041_SOUND_MOVE) QVSound_play("shift_wav", VOLUME);
  if (sounds & QV_MENU041_SOUND_CHANGE) QVSound_play("rotate_wav", VOLUME_CHANGE);
  if (sounds & QV_MENU041_SOUND_LEAVE) QVSound_play("line_wav", VOLUME);
}

void drawRequested(const QVScrollMenuScreen& form, QVScrollMenu* menu, std::span<const int32_t> options,
                   bool savable) {
  // The exchange reads and clears the flag in one step, so a request raised while the frame is
  // being drawn survives for the next pass. The frame clears the whole screen, which is why the
  // list must follow even if only a row was asked for.
  if (redrawAll.exchange(0)) {
    drawFrame(savable);
    menu->redraw = QV_MENU041_REDRAW_LIST;
  }
  if (menu->redraw == QV_MENU041_REDRAW_LIST) {
    QVScrollMenu_drawList(form, options, menu->first, menu->selection);
  } else if (menu->redraw == QV_MENU041_REDRAW_ROW && menu->selection < options.size()) {
    form.drawRow(options, menu->selection - menu->first, menu->selection, options[menu->selection],
                 QV_MENU041_ROW_SELECTED);
  }
  menu->redraw = QV_MENU041_REDRAW_NONE;
}

// Waits for the next tick, so that each poll has one; a clock that jumped
// ahead is not caught up poll by poll.
void waitForTick(uint32_t* nextTick) {
  while (static_cast<int32_t>(tickCount.load() - *nextTick) < 0) rest(PACE_MS);
  *nextTick += 1;
}

// Release 0.41's own row and file on the list's values.
QVOptions041 QVOptions041_of(std::span<const int32_t> values) {
  QVOptions041 options{};
  // A shorter list leaves the remaining options zero, and a longer one is cut at the array's size.
  std::copy_n(values.begin(), std::min(values.size(), options.size()), options.begin());
  return options;
}

void QVOptions041_drawRowOf(std::span<const int32_t> values, uint32_t slot, uint32_t option, int32_t value,
                            uint32_t flags) {
  const QVOptions041 options = QVOptions041_of(values);
  QVOptions041_drawMenuRow(&options, slot, option, value, flags);
}

int QVOptions041_saveOf(std::span<const int32_t> values, const char* path) {
  const QVOptions041 options = QVOptions041_of(values);
  return QVIni041_save(&options, path);
}

int QVOptions041_canSaveOf(std::span<const int32_t> values, const char* path) {
  const QVOptions041 options = QVOptions041_of(values);
  // Tried with the very text a save of these values would write.
  return QVFile_canReplace(path, QVIni041_format(&options));
}

}  // namespace

const QVScrollMenuScreen QV_OPTIONS_MENU_SCREEN_041 = {
    .list = &QV_SCROLL_MENU_LIST_041,
    .readMenuKeys = QVInput041_readMenuKeys,
    .drawRow = QVOptions041_drawRowOf,
    .save = QVOptions041_saveOf,
    .canSave = QVOptions041_canSaveOf,
};

void QVScrollMenu_run(const QVScrollMenuScreen& form, std::span<int32_t> options, const char* settingsPath) {
  QVScrollMenu menu = QVScrollMenu_open();
  // Asked once, with the options as they are on opening; later full redraws repeat this answer.
  // The save at the end is tried whatever it says.
  const bool savable = form.canSave(options, settingsPath) != 0;
  uint32_t nextTick = tickCount.load();
  // Drops keys typed before the menu opened, so that an old Tab does not act on it.
  QVInput_clearKeys(&gameInput);
  redrawAll.store(1);
  while (!menu.done) {
    drawRequested(form, &menu, options, savable);
    const uint32_t keys = form.readMenuKeys(&gameInput);
    const bool tab = takeTypedKeys();
    const bool quit = gameInput.quitRequest.load() != 0;
    playSounds(QVScrollMenu_handleKeys(&menu, *form.list, options, keys, tab, quit));
    // The row that lost the selection is repainted plain here, while the newly selected one is
    // painted by drawRequested on the next pass. -1 means there is none, so the test must come
    // before the conversion to unsigned.
    if (menu.unselectRow >= 0) {
      const auto row = static_cast<uint32_t>(menu.unselectRow);
      QVVideo_waitRetrace();
      form.drawRow(options, row - menu.first, row, options[row], 0);
      menu.unselectRow = -1;
    }
    waitForTick(&nextTick);
  }
  form.save(options, settingsPath);
}

void QVScrollMenu_drawList(const QVScrollMenuScreen& form, std::span<const int32_t> options, uint32_t first,
                           uint32_t selection) {
  const uint32_t rows = std::min<uint32_t>(form.list->rows, static_cast<uint32_t>(options.size()));
  // The wait comes before the lock, so the screen is not held during it. The row drawer may lock
  // again inside this one, as QVScrollMenu_drawSlot does, so the lock has to nest.
  QVVideo_waitRetrace();
  QVScreenLock lock;
  drawScrollBar(first, form.list->rows);
  for (uint32_t slot = 0; slot < QV_OPTIONS_VISIBLE_041; ++slot) {
    const uint32_t row = first + slot;
    if (row != selection && row < rows) form.drawRow(options, slot, row, options[row], 0);
  }
  // The selected row is drawn last, and only when it lies in the window: with first 25, that is
  // rows 25 to 39.
  if (selection < rows && selection >= first && selection - first < QV_OPTIONS_VISIBLE_041) {
    form.drawRow(options, selection - first, selection, options[selection], QV_MENU041_ROW_SELECTED);
  }
}

void QVScrollMenu_drawSlot(uint32_t slot, const char* label, const char* value, bool overridden, bool selected) {
  if (slot >= QV_OPTIONS_VISIBLE_041) return;
  const int color = overridden ? makecol(128, 128, 128) : textColor;
  const int background = !selected ? bgColor : overridden ? makecol(204, 204, 204) : hiliteColor;
  QVScreenLock lock;
  const int top = slotTop(slot);
  const int bottom = top + SLOT_HEIGHT - 1;
  const int textY = top + (SLOT_HEIGHT - text_height(smallFont)) / 2;
  // The fill wipes the slot's earlier text and frame. The value is drawn after the label on an
  // opaque background, so it covers whatever part of a label runs past the 192 pixels between the
  // two columns.
  rectfill(screen, SLOT_LEFT, top, SLOT_RIGHT, bottom, background);
  textout_ex(screen, smallFont, label, NAME_X, textY, color, background);
  textout_ex(screen, smallFont, value, VALUE_X, textY, color, background);
  if (selected && !overridden) rect(screen, SLOT_LEFT, top, SLOT_RIGHT, bottom, textColor);
}

void QVOptions041_runMenu(QVOptions041* options, const char* settingsPath) {
  QVScrollMenu_run(QV_OPTIONS_MENU_SCREEN_041, *options, settingsPath);
}

void QVOptions041_drawMenuList(const QVOptions041* options, uint32_t first, uint32_t selection) {
  QVScrollMenu_drawList(QV_OPTIONS_MENU_SCREEN_041, *options, first, selection);
}

void QVOptions041_drawMenuRow(const QVOptions041* options, uint32_t slot, uint32_t option, int32_t value,
                              uint32_t flags) {
  // The value shown is the one passed in; the array serves only to find out whether another option
  // overrides this one.
  const QVOptionDef041* def = QVOptions041_def(option);
  if (!def || slot >= QV_OPTIONS_VISIBLE_041) return;
  const char* reason = QVOptions041_findOverride(options, option);
  const bool selected = flags & QV_MENU041_ROW_SELECTED;
  QVNameText valueText{};
  // The range is tested before the override, so an overridden option with a value out of range
  // gets a grey row with an empty value.
  if (!QVOptionDef041_inRange(*def, value)) {
    // Nothing to show for a value the option cannot hold.
  } else if (reason) {
    QVNameText_set(&valueText, "overridden");
  } else {
    // The formatter counts options from 1, the menu from 0.
    QVOptions041_formatValue(&valueText, option + 1, value);
  }
  QVScrollMenu_drawSlot(slot, def->name, valueText.data(), reason != nullptr, selected);
  // Plain rows stop here, so repainting them leaves the selected option's description standing in
  // the help strip.
  if (!selected) return;
  const int color = reason ? makecol(128, 128, 128) : textColor;
  QVScreenLock lock;
  rectfill(screen, SLOT_LEFT, HELP_TOP, SLOT_RIGHT, HELP_TOP + SLOT_HEIGHT - 1, bgColor);
  textout_ex(screen, smallFont, def->description, NAME_X, HELP_TOP + (SLOT_HEIGHT - text_height(smallFont)) / 2,
             color, bgColor);
}
