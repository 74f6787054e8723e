/*
 * Reads and writes the options as key=value lines, driven by one table that gives each key its
 * option row and its reader. On reading, QVIni036_setKey looks up each line's key and hands the
 * value to the text, flag or small-number setter. The sideways delay is corrected once all lines
 * are in. Writing walks the same table and appends the skin line, so both directions agree on keys
 * and forms.
 */
#include "releases/r036/ui/options/settings036.h"

#include <cstring>

#include "files/files.h"
#include "options/ini.h"

namespace {

constexpr uint8_t TEXT = QV_INI036_TEXT;
constexpr uint8_t FLAG = QV_INI036_FLAG;
constexpr uint8_t SMALL = QV_INI036_SMALL;

// Stores an index that names one of the row's choices; every other is
// refused.
void QVIni036_store(QVOptions036* options, uint32_t option, int64_t index) {
  const QVOptionDef036* def = QVOptions036_def(option);
  // The range is checked on the 64-bit value before the narrowing cast. An option past the list
  // has no definition and is dropped as well.
  if (def && QVOptionDef036_inRange(*def, index)) (*options)[option] = static_cast<int32_t>(index);
}

void QVIni036_apply(QVOptions036* options, const QVIniKey036& key, const char* value) {
  switch (key.reader) {
    case TEXT:
      QVIni036_setNamedOption(options, key.option, value);
      return;
    case FLAG:
      QVIni036_setFlagOption(options, key.option, value);
      return;
    default:
      QVIni036_setSmallOption(options, key.option, value);
      return;
  }
}

}  // namespace

// Reading finds a row by its key, so the order matters only for the written file. The array's size
// is fixed at 38: a row left out would leave an entry with a null key, which neither the
// comparison nor the writer can take.
const std::array<QVIniKey036, QV_OPTION_COUNT_036> QV_INI_KEYS_036 = {{
    {"Width", QV_OPT036_WIDTH, TEXT},
    {"Height", QV_OPT036_HEIGHT, TEXT},
    {"EnterAbove", QV_OPT036_ENTER_ABOVE, FLAG},
    {"Rotation", QV_OPT036_ROTATION, TEXT},
    {"FloorKick", QV_OPT036_FLOOR_KICKS, TEXT},
    {"Lockdown", QV_OPT036_LOCKDOWN, TEXT},
    {"LockDelay", QV_OPT036_LOCK_DELAY, TEXT},
    {"LineDelay", QV_OPT036_CLEAR_DELAY, TEXT},
    {"Hold", QV_OPT036_HOLD, TEXT},
    {"Randomizer", QV_OPT036_RANDOMIZER, TEXT},
    {"ClearGravity", QV_OPT036_CLEAR_GRAVITY, TEXT},
    {"SpeedCurve", QV_OPT036_SPEED_CURVE, TEXT},
    {"TSpin", QV_OPT036_TSPIN, TEXT},
    {"Square", QV_OPT036_SQUARES, FLAG},
    {"ARE", QV_OPT036_ENTRY_DELAY, TEXT},
    {"Scoring", QV_OPT036_SCORING, TEXT},
    {"DropScoring", QV_OPT036_DROP_SCORING, TEXT},
    {"Garbage", QV_OPT036_GARBAGE, TEXT},
    {"DAS", QV_OPT036_SIDEWAYS_SPEED, SMALL},
    {"DASDelay", QV_OPT036_DAS_DELAY, SMALL},
    {"InitialDAS", QV_OPT036_INITIAL_SHIFT, FLAG},
    {"IRS", QV_OPT036_INITIAL_ROTATION, FLAG},
    {"8Way", QV_OPT036_DIAGONAL, FLAG},
    {"SoftSpeed", QV_OPT036_SOFT_SPEED, SMALL},
    {"SoftDrop", QV_OPT036_SOFT_DROP, SMALL},
    {"HardDrop", QV_OPT036_HARD_DROP, SMALL},
    {"NextPieces", QV_OPT036_NEXT, SMALL},
    {"NextAbove", QV_OPT036_NEXT_ABOVE, SMALL},
    {"Shadow", QV_OPT036_SHADOW, TEXT},
    {"HidePF", QV_OPT036_HIDE_BLOCKS, FLAG},
    {"SmoothGravity", QV_OPT036_SMOOTH_GRAVITY, FLAG},
    {"ShiftScale", QV_OPT036_SHIFT_SCALE, FLAG},
    {"Trails", QV_OPT036_TRAILS, FLAG},
    {"NextPos", QV_OPT036_NEXT_POS, TEXT},
    {"Side", QV_OPT036_SIDE, TEXT},
    {"AutoPause", QV_OPT036_AUTO_PAUSE, FLAG},
    {"AutoRecord", QV_OPT036_AUTO_RECORD, FLAG},
    {"Windowed", QV_OPT036_WINDOWED, FLAG},
}};

void QVIni036_setNamedOption(QVOptions036* options, uint32_t option, const char* value) {
  const QVOptionDef036* def = QVOptions036_def(option);
  // The row's count ends the search, not the list's length: "Never" at index 18 is found for the
  // lock delay, while the line-clear delay stops after 17.
  for (int32_t index = 0; def && QVOptionDef036_inRange(*def, index); ++index) {
    if (std::strcmp(def->values[static_cast<size_t>(index)], value) == 0) {
      (*options)[option] = index;
      return;
    }
  }
}

void QVIni036_setFlagOption(QVOptions036* options, uint32_t option, const char* value) {
  const int32_t number = QVIni_parseInteger(value);
  // 3 is stored as 1 and -1 changes nothing. A word such as "no" parses as 0 and so switches the
  // option off.
  if (number >= 0) QVIni036_store(options, option, number > 0 ? 1 : 0);
}

void QVIni036_setSmallOption(QVOptions036* options, uint32_t option, const char* value) {
  QVIni036_store(options, option, QVIni_parseInteger(value));
}

void QVIni036_setKey(QVOptions036* options, const std::string& key, const std::string& value) {
  // The skin is no option row; its path is kept globally, outside the options.
  if (key == "Skin") {
    QVIni_setSkin(value);
    return;
  }
  for (const QVIniKey036& entry : QV_INI_KEYS_036) {
    if (key == entry.key) {
      QVIni036_apply(options, entry, value.c_str());
      return;
    }
  }
}

void QVIni036_readFile(QVOptions036* options, FILE* file) {
  QVIni_readKeys(file, QV_INI_SIZE_MAX, QV_INI_NAME_036,
                 [options](const std::string& key, const std::string& value) { QVIni036_setKey(options, key, value); });
  // Done after the last line because the two keys may come in either order: DASDelay=0 followed by
  // DAS=5 ends with both at 5.
  int32_t& delay = (*options)[QV_OPT036_DAS_DELAY];
  delay = QVOptions_repeatDelay(delay, (*options)[QV_OPT036_SIDEWAYS_SPEED]);
}

int QVIni036_load(QVOptions036* options, const char* path) {
  QVFile file = QVFile_openForReading(path, QV_INI_SIZE_MAX);
  // A file that could not be opened leaves the options alone. The result is 0 either way, so it
  // tells the caller nothing.
  if (file) QVIni036_readFile(options, file.get());
  return 0;
}

std::string QVIni036_format(const QVOptions036* options) {
  std::string text;
  for (const QVIniKey036& entry : QV_INI_KEYS_036) {
    const int32_t index = (*options)[entry.option];
    text += entry.key;
    text += '=';
    if (entry.reader == TEXT) {
      // An index that names no text (none the menu or the reader gives)
      // leaves the value empty, which reads back as nothing.
      const char* name = QVOptionDef036_text(*QVOptions036_def(entry.option), index);
      text += name ? name : "";
    } else {
      text += std::to_string(index);
    }
    text += '\n';
  }
  QVIni_appendSkinLine(&text);
  return text;
}

int QVIni036_save(const QVOptions036* options, const char* path) {
  return QVFile_replace(path, QVIni036_format(options));
}
