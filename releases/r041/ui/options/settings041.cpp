/*
 * Reads and writes an options array as named text lines, with one key table serving both
 * directions. On loading, the shared parser finds the key of a line, and the reader kind in the
 * table picks how the text becomes a value; a refused value leaves the option as it was. The
 * sideways delay is raised to the speed once the whole file is read. Keys absent from the file
 * keep what the array held, so callers fill it before loading.
 */
#include "releases/r041/ui/options/settings041.h"

#include <cstring>

#include "files/files.h"
#include "options/ini.h"

namespace {

constexpr uint8_t NUMBER = QV_INI041_NUMBER;
constexpr uint8_t NAMED = QV_INI041_NAMED;
constexpr uint8_t FLAG = QV_INI041_FLAG;
constexpr uint8_t SMALL = QV_INI041_SMALL;

// Stores a value that lies in the option's range; every other is refused.
void QVIni041_store(QVOptions041* options, uint32_t option, int64_t value) {
  // The check runs on the 64-bit value before it is narrowed: 4294967304 is refused as a width,
  // where casting first would have made it 8.
  const QVOptionDef041* def = QVOptions041_def(option);
  if (def && QVOptionDef041_inRange(*def, value)) (*options)[option] = static_cast<int32_t>(value);
}

// The sideways delay and speed are read by their own "small number" rule,
// which takes any text as a number.
void QVIni041_setSmallOption(QVOptions041* options, uint32_t option, const char* value) {
  // Text without a number counts as 0, so DAS=x stores speed 0, while DASDelay=x is refused
  // because 0 lies outside that option's range.
  QVIni041_store(options, option, QVIni_parseInteger(value));
}

void QVIni041_apply(QVOptions041* options, const QVIniNamedKey& key, const char* value) {
  switch (key.reader) {
    case NUMBER:
      QVIni041_setNumberOption(options, key.option, value);
      return;
    case NAMED:
      QVIni041_setNamedOption(options, key.option, value);
      return;
    case FLAG:
      QVIni041_setFlagOption(options, key.option, value);
      return;
    default:
      QVIni041_setSmallOption(options, key.option, value);
      return;
  }
}

}  // namespace

// The order is that of the written file, not of QVOpt041. A NAMED key needs a plain row with
// names, since the named reader matches nothing else.
const std::array<QVIniNamedKey, QV_OPTION_COUNT_041> QV_INI_KEYS_041 = {{
    {"Width", QV_OPT041_WIDTH, NUMBER},
    {"Height", QV_OPT041_HEIGHT, NUMBER},
    {"EnterAbove", QV_OPT041_ENTER_ABOVE, FLAG},
    {"Rotation", QV_OPT041_ROTATION, NAMED},
    {"FloorKick", QV_OPT041_FLOOR_KICKS, NAMED},
    {"Lockdown", QV_OPT041_LOCKDOWN, NAMED},
    {"LockDelay", QV_OPT041_LOCK_DELAY, NUMBER},
    {"LineDelay", QV_OPT041_CLEAR_DELAY, NUMBER},
    {"Hold", QV_OPT041_HOLD, NAMED},
    {"PieceSet", QV_OPT041_PIECE_SET, NAMED},
    {"Randomizer", QV_OPT041_RANDOMIZER, NAMED},
    {"ClearGravity", QV_OPT041_CLEAR_GRAVITY, NAMED},
    {"SpeedCurve", QV_OPT041_SPEED_CURVE, NAMED},
    {"TSpin", QV_OPT041_TSPIN, NAMED},
    {"Gluing", QV_OPT041_GLUING, NAMED},
    {"BottomBlocks", QV_OPT041_DEEP_DROP, FLAG},
    {"ARE", QV_OPT041_ENTRY_DELAY, NUMBER},
    {"Scoring", QV_OPT041_SCORING, NAMED},
    {"DropScoring", QV_OPT041_DROP_SCORING, NAMED},
    {"Garbage", QV_OPT041_GARBAGE, NAMED},
    {"DAS", QV_OPT041_SIDEWAYS_SPEED, SMALL},
    {"DASDelay", QV_OPT041_DAS_DELAY, SMALL},
    {"InitialDAS", QV_OPT041_INITIAL_SHIFT, FLAG},
    {"IRS", QV_OPT041_INITIAL_ROTATION, FLAG},
    {"8Way", QV_OPT041_DIAGONAL, FLAG},
    {"SoftSpeed", QV_OPT041_SOFT_SPEED, SMALL},
    {"SoftDrop", QV_OPT041_SOFT_DROP, SMALL},
    {"HardDrop", QV_OPT041_HARD_DROP, SMALL},
    {"NextPieces", QV_OPT041_NEXT, SMALL},
    {"NextAbove", QV_OPT041_NEXT_ABOVE, SMALL},
    {"Shadow", QV_OPT041_SHADOW, NAMED},
    {"HidePF", QV_OPT041_HIDE_BLOCKS, FLAG},
    {"SmoothGravity", QV_OPT041_SMOOTH_GRAVITY, FLAG},
    {"ShiftScale", QV_OPT041_SHIFT_SCALE, FLAG},
    {"Trails", QV_OPT041_TRAILS, FLAG},
    {"NextPos", QV_OPT041_NEXT_POS, NAMED},
    {"Side", QV_OPT041_SIDE, NAMED},
    {"AutoPause", QV_OPT041_AUTO_PAUSE, FLAG},
    {"AutoRecord", QV_OPT041_AUTO_RECORD, FLAG},
    {"Windowed", QV_OPT041_WINDOWED, FLAG},
}};

void QVIni041_setNumberOption(QVOptions041* options, uint32_t option, const char* value) {
  // Without this check, text would be taken as 0 and LockDelay=x would select the lowest value. An
  // empty value, -5 and +8 are refused too; "10 rows" passes and reads as 10.
  if (value[0] < '0' || value[0] > '9') return;
  QVIni041_store(options, option, QVIni_parseInteger(value));
}

void QVIni041_setNamedOption(QVOptions041* options, uint32_t option, const char* value) {
  const QVOptionDef041* def = QVOptions041_def(option);
  // In a frames row a name's place is not its value: the lock delay's highest value has a name
  // too, but stands for 128.
  if (!def || def->style != QV_STYLE_PLAIN) return;
  for (size_t i = 0; i < def->values.size() && i < def->count; ++i) {
    if (std::strcmp(def->values[i], value) == 0) {
      (*options)[option] = def->min + static_cast<int32_t>(i);
      return;
    }
  }
}

void QVIni041_setFlagOption(QVOptions041* options, uint32_t option, const char* value) {
  const int32_t flag = QVIni_parseFlag(value);
  if (flag >= 0) QVIni041_store(options, option, flag);
}

void QVIni041_readFile(QVOptions041* options, FILE* file) {
  QVIni_readNamedKeys(file, QV_INI_NAME_041, QV_INI_KEYS_041,
                      [options](const QVIniNamedKey& key, const char* value) { QVIni041_apply(options, key, value); });
  // Done after the last line because the two keys may come in either order: a delay of 3 and a
  // speed of 6 give a delay of 6 both ways.
  int32_t& delay = (*options)[QV_OPT041_DAS_DELAY];
  delay = QVOptions_repeatDelay(delay, (*options)[QV_OPT041_SIDEWAYS_SPEED]);
}

int QVIni041_load(QVOptions041* options, const char* path) {
  QVFile file = QVFile_openForReading(path, QV_INI_SIZE_MAX);
  if (file) QVIni041_readFile(options, file.get());
  return 0;
}

std::string QVIni041_format(const QVOptions041* options) {
  return QVIni_formatNamedKeys(QV_INI_KEYS_041, [options](const QVIniNamedKey& entry) {
    const int32_t value = (*options)[entry.option];
    const char* name = nullptr;
    // Names are written for NAMED keys alone, since the other readers take numbers: Windowed is
    // written as 1, not as Window.
    if (entry.reader == NAMED) name = QVOptionDef041_valueName(*QVOptions041_def(entry.option), value);
    return name ? std::string(name) : std::to_string(value);
  });
}

int QVIni041_save(const QVOptions041* options, const char* path) {
  return QVFile_replace(path, QVIni041_format(options));
}
