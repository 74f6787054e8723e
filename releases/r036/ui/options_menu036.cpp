/*
 * Plugs release 0.36's options into the shared scrolling list through a table of callbacks. The
 * list hands each callback a plain span of values. Drawing reads that span directly, while saving
 * and the can-save check first copy it into a full QVOptions036, the form the settings writer
 * takes.
 */
#include "releases/r036/ui/options_menu036.h"

#include <algorithm>

#include "files/files.h"
#include "releases/r036/ui/options/input036.h"
#include "releases/r036/ui/options/menu036.h"
#include "releases/r036/ui/options/settings036.h"

namespace {

void QVOptions036_drawSlotRow(std::span<const int32_t> options, uint32_t slot, uint32_t row, int32_t value,
                              uint32_t flags) {
  const QVOptionDef036* def = QVOptions036_def(row);
  // A row without a definition has no label, so its slot is left untouched.
  if (!def) return;
  const char* reason = QVOptions036_findOverride(options, row);
  // Nothing in the value column for an index the option cannot hold.
  const char* text = !QVOptionDef036_inRange(*def, value) ? "" : reason ? reason : QVOptionDef036_text(*def, value);
  QVScrollMenu_drawSlot(slot, def->label, text, reason != nullptr, flags & QV_MENU041_ROW_SELECTED);
}

QVOptions036 QVOptions036_of(std::span<const int32_t> values) {
  QVOptions036 options{};
  // The smaller size bounds the copy: a short span leaves the remaining options at zero, a long
  // one loses its tail.
  std::copy_n(values.begin(), std::min(values.size(), options.size()), options.begin());
  return options;
}

int QVOptions036_saveOf(std::span<const int32_t> values, const char* path) {
  const QVOptions036 options = QVOptions036_of(values);
  return QVIni036_save(&options, path);
}

int QVOptions036_canSaveOf(std::span<const int32_t> values, const char* path) {
  const QVOptions036 options = QVOptions036_of(values);
  return QVFile_canReplace(path, QVIni036_format(&options));
}

}  // namespace

const QVScrollMenuScreen QV_OPTIONS_MENU_SCREEN_036 = {
    .list = &QV_SCROLL_MENU_LIST_036,
    .readMenuKeys = QVInput036_readMenuKeys,
    .drawRow = QVOptions036_drawSlotRow,
    .save = QVOptions036_saveOf,
    .canSave = QVOptions036_canSaveOf,
};

void QVOptions036_runMenu(QVOptions036* options, const char* settingsPath) {
  QVScrollMenu_run(QV_OPTIONS_MENU_SCREEN_036, *options, settingsPath);
}

void QVOptions036_drawMenuRow(std::span<const int32_t> options, uint32_t row, int32_t value, uint32_t flags,
                              uint32_t first) {
  // Both are unsigned, so a row above the first visible one would wrap: row 2 with first 3 gives
  // slot 4294967295.
  if (row < first) return;
  QVOptions036_drawSlotRow(options, row - first, row, value, flags);
}
