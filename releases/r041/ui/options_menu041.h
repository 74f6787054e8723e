// Release 0.41's options menu: all 40 options in one scrolling list of 15
// small rows with a scroll bar, the selected option's description below,
// paced on the 60 Hz tick. It saves the settings file when it ends. The
// scrolling list's screen takes any release's list (QVScrollMenuScreen).
#pragma once

#include <cstdint>
#include <span>

#include "releases/r041/ui/options/menu041.h"
#include "releases/r041/ui/options/options041.h"
#include "runner/input.h"

// Flags of QVOptions041_drawMenuRow.
inline constexpr uint32_t QV_MENU041_ROW_SELECTED = 0x1;

// What a release's scrolling options menu reads, draws and saves.
struct QVScrollMenuScreen {
  const QVScrollMenuList* list;
  uint32_t (*readMenuKeys)(QVInput* input);
  // One row into a slot 0..14, flags as QV_MENU041_ROW_SELECTED.
  void (*drawRow)(std::span<const int32_t> options, uint32_t slot, uint32_t row, int32_t value, uint32_t flags);
  int (*save)(std::span<const int32_t> options, const char* path);
  // 1 when save would keep them now, tried without touching the file.
  int (*canSave)(std::span<const int32_t> options, const char* path);
};

// Runs a release's menu on gameInput and tickCount until it is left,
// changing the options in place, then saves them to settingsPath. The
// frame says "(Saved to qv.ini)" only when the save can be kept, and else
// that it cannot; a save that then fails is reported as every save is.
void QVScrollMenu_run(const QVScrollMenuScreen& form, std::span<int32_t> options, const char* settingsPath);
// After the next retrace: the scroll bar and the 15 rows from first.
void QVScrollMenu_drawList(const QVScrollMenuScreen& form, std::span<const int32_t> options, uint32_t first,
                           uint32_t selection);
// One slot as every release's list shows it: textColor on bgColor, grey
// when overridden; selected on hiliteColor (light grey when overridden)
// and framed unless overridden. The label at x 88, the value at x 280.
void QVScrollMenu_drawSlot(uint32_t slot, const char* label, const char* value, bool overridden, bool selected);

extern const QVScrollMenuScreen QV_OPTIONS_MENU_SCREEN_041;

// Runs the menu on gameInput and tickCount until Back, OK or a close
// request, changing the options in place, then writes them to the
// settings file at settingsPath (the program passes QV_INI_NAME_041).
void QVOptions041_runMenu(QVOptions041* options, const char* settingsPath);
// One option into a slot 0..14; a selected one also fills the help strip.
void QVOptions041_drawMenuRow(const QVOptions041* options, uint32_t slot, uint32_t option, int32_t value,
                              uint32_t flags);
// After the next retrace: the scroll bar and the 15 rows from first.
void QVOptions041_drawMenuList(const QVOptions041* options, uint32_t first, uint32_t selection);
