/*
 * Turns option values and their four-character codes into the text a player reads. A row's
 * definition first decides whether a value has a naming code; if so, the code is looked up in the
 * table fourccTexts points to, and otherwise the value is written as a number, a time or a speed.
 * Texts bound for a name buffer end in QVNameText_set, the one place that cuts and terminates
 * them. The current table pointer is the only state that changes here, and the lookups read it
 * without a lock.
 */
#include "options/texts.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

// Shortens the table rows below. Being constexpr, it lets the text table be filled in before any
// code runs, so lookups made during start-up already find it.
constexpr QVFourCC c(std::string_view text) { return QVFourCC_make(text); }

// The code's own characters, up to four, stopping at its first zero byte.
std::string_view QVFourCC_ownText(const QVFourCC& code, std::array<char, 4>* storage) {
  // The view returned points into storage and has no terminator, so storage must outlive it. "Bag"
  // gives three characters, and code 0 gives an empty view.
  size_t length = 0;
  while (length < 4 && QVFourCC_char(code, static_cast<int>(length)) != '\0') {
    (*storage)[length] = QVFourCC_char(code, static_cast<int>(length));
    ++length;
  }
  return std::string_view(storage->data(), length);
}

// Room for any format below with every argument at its widest (three ints,
// or an int and a long long, and the literal text), so snprintf never cuts
// a text: QVNameText_set alone cuts it, at the length of a name.
inline constexpr size_t QV_FORMAT_MAX = 64;

// Formats into a roomy local buffer first and hands the result on, so cutting and terminating stay
// in QVNameText_set.
template <typename... Args>
void QVNameText_format(QVNameText* dst, const char* format, Args... args) {
  std::array<char, QV_FORMAT_MAX> text;
  const int length = std::snprintf(text.data(), text.size(), format, args...);
  // snprintf returns the length the full text would have, or a negative number on failure. A
  // failure becomes an empty text, and the upper bound keeps the view inside the buffer.
  const size_t written = length < 0 ? 0 : std::min(static_cast<size_t>(length), text.size() - 1);
  QVNameText_set(dst, std::string_view(text.data(), written));
}

}  // namespace

// Bytes behind the terminator keep whatever they held before, so only the part up to the zero byte
// is meaningful.
void QVNameText_set(QVNameText* dst, std::string_view text) {
  // At most 32 characters are taken, so the terminator lands at index 32 at the latest, the last
  // of the array's 33 elements.
  size_t length = text.size() < QV_NAME_MAX ? text.size() : QV_NAME_MAX;
  // string_view::copy writes no terminator, which is why one is stored separately afterwards.
  text.copy(dst->data(), length);
  (*dst)[length] = '\0';
}

// Both forms cut toward zero instead of rounding, and negative values take the millisecond form.
void QVOptions_formatFrames(QVNameText* dst, int value) {
  // One frame is 1000/60 = 50/3 ms. Multiplying before dividing keeps the precision: 10 frames
  // give 500 / 3 = 166, while 10 * (50 / 3) would give 160.
  if (value < 60) {
    // The milliseconds in a long long, so no int value overflows them.
    QVNameText_format(dst, "%d/60 s (%lld ms)", value, static_cast<long long>(value) * 50 / 3);
  } else {
    // Six frames are a tenth of a second, so value / 6 counts tenths and its last digit follows
    // the point. For 127 frames that is 127 / 60 = 2 and 21 % 10 = 1, shown as "2.1 s".
    QVNameText_format(dst, "%d/60 s (%d.%d s)", value, value / 60, (value / 6) % 10);
  }
}

// A code used by several option rows, such as "Off", "Inf" or "Stky", has one row here and so
// reads the same everywhere. Value codes without a row, such as "Zero" or "Lv.1", are shown by
// their own characters. The row with code 0 must stay last because the search stops there, and the
// array size counts it, so adding a text means raising the size here and in the header.
const std::array<QVFourCCText, 114> QV_FOURCC_TEXTS = {{
    {c("gimm"), "Gimmick", "Goal or other game mode"},
    {c("pfw"), "Well width", "Amount of space to build in"},
    {c("pfh"), "Well height", "Amount of space to build in"},
    {c("vzsp"), "Enter above ceiling", "Pieces start below or above top of well"},
    {c("spdc"), "Speed curve", "Controls speed of falling piece and delays"},
    {c("are"), "Max entry delay", "Time from lockdown to next piece entry"},
    {c("piec"), "Piece set", "Which pieces will be used"},
    {c("rand"), "Randomizer", "How the pieces are shuffled"},
    {c("hold"), "Hold piece", "Press Hold to save a piece for later"},
    {c("rots"), "Rotation system", "How pieces turn and react to walls"},
    {c("upkl"), "Floor kicks", "Times each piece can rotate upward"},
    {c("lock"), "Lockdown", "Start of time when a piece slides around"},
    {c("sldt"), "Lock delay", "Amount of time a piece can slide around"},
    {c("deep"), "Deep drop", "Hard drop past blocks in the well"},
    {c("clrd"), "Line clear delay", "Time for cleared lines to disappear"},
    {c("grav"), "Clear gravity", "How blocks above a cleared line fall"},
    {c("glue"), "Gluing", "How blocks stick together"},
    {c("lsco"), "Line scoring", "Points awarded for lines"},
    {c("dsco"), "Drop scoring", "Points awarded for fast play (Up/Down)"},
    {c("tspn"), "T-spin detection", "Detect turning a piece into a tight space"},
    {c("garb"), "Garbage", "Blocks added to the bottom of the well"},
    {c("dasd"), "Max sideways delay", "Hold left/right this long to move fast"},
    {c("dass"), "Sideways speed", "How fast piece moves left/right"},
    {c("idas"), "Initial sideways motion", "Allow shifting as a piece is coming out?"},
    {c("irs"), "Initial rotation", "Hold rotate to turn each piece as it enters"},
    {c("8way"), "Allow diagonal motion", "Turn off to prevent accidental hard drops"},
    {c("sfds"), "Soft drop speed", "Hold down to drop the piece this fast"},
    {c("sfdl"), "Soft drop", "Behavior when a piece lands with down"},
    {c("hrdl"), "Hard drop", "Behavior when a piece lands with up"},
    {c("tls"), "Shadow", "Shows where the piece will land"},
    {c("invs"), "Hide blocks in well", "Invisible challenge tests your memory"},
    {c("next"), "Next pieces", "Number of previewed pieces"},
    {c("srph"), "Smooth gravity", "Turn off to make the piece fall row-by-row"},
    {c("inpv"), "Next above shadow", "Number of previewed pieces inside the well"},
    {c("mblr"), "Drop trails", "Makes hard drops look harder"},
    {c("lidp"), "Pause on task switch", "Makes Alt+Tab or screensaver safe"},
    {c("rec"), "Record all games", "Save each game's replay to demo.qvm"},
    {c("wndw"), "Display mode", "Shut out distractions"},
    {c("Off"), "Off", nullptr},
    {c("On"), "On", nullptr},
    {c("Mara"), "Marathon", "Play until you top out."},
    {c("Line"), "40 lines", "Game ends after you clear this many lines."},
    {c("Time"), "180 seconds", "Game ends after this much time."},
    {c("DrlA"), "Drill Attack", "Clear the bottom row of garbage to win."},
    {c("Item"), "Vs. w/Items", "Three opponents send disabling attacks."},
    {c("Keys"), "Baboo!", "What can you do with 300 keystrokes?"},
    {c("HRD"), "Home Run Derby", "Clear 1, 2, or 3 lines and get garbage back"},
    {c("DrlG"), "Drill", "Well is filled with random garbage"},
    {c("Zigz"), "Zigzag", "Well is filled with zigzag garbage"},
    {c("AllP"), "All pieces", "Pieces made of two, three, or four blocks"},
    {c("IJLO"), "Tetrominoes", "Pieces made of four blocks"},
    {c("JLOT"), "Tetrominoes no I", "Four blocks, no straight pieces"},
    {c("SZSZ"), "S and Z only", nullptr},
    {c("IIII"), "iCheat(tm)", "All I (straight) tetrominoes"},
    {c("Unif"), "Memoryless", "Equal probability to deal any piece"},
    {c("Bag"), "Bag", "Deals one of each piece before repeats"},
    {c("Bag+"), "Bag + 1", "Adds one extra to each set of pieces"},
    {c("Bag2"), "Double bag", "Deals two of each piece before repeats"},
    {c("Hist"), "Strict history", "Does not deal a recent piece"},
    {c("His6"), "History 6 rolls", "Rarely deals a recent piece"},
    {c("Exp"), "Exponential", "Game gradually gets faster"},
    {c("Rh20"), "Rhythm 20G", "Slide pieces into place to the beat"},
    {c("Rhy0"), "Rhythm 0G", "Drop pieces into place to the beat"},
    {c("TGM2"), "Master", nullptr},
    {c("TAPD"), "Death", nullptr},
    {c("TAD3"), "Death 300+", nullptr},
    {c("NESc"), "NES", nullptr},
    {c("GBc"), "Game Boy", nullptr},
    {c("GBHL"), "Game Boy Heart", nullptr},
    {c("HldE"), "On, empty", "First held piece brings out next"},
    {c("HldR"), "On, random", "Random piece in hold box at start"},
    {c("HldN"), "Hold to next", "Hold swaps falling and next (like Radica)"},
    {c("SRS"), "SRS", "LOL T-spin triples"},
    {c("Sega"), "Sega 1988", nullptr},
    {c("ARS"), "Arika", "The rotation system of grandmasters"},
    {c("Tngn"), "Tengen", "Unlicensed"},
    {c("NRSL"), "Game Boy", "Left-handed system"},
    {c("NRSR"), "NES", "Right-handed system"},
    {c("OST4"), "OST M4", "Like SRS but less radical"},
    {c("TDX"), "Climbing", "Spider-Man's favorite Morvique game is DX"},
    {c("OLD"), "Classic", "Lock when piece lands"},
    {c("EntR"), "Entry reset", "Lock delay resets for each new piece"},
    {c("StpR"), "Step reset", "Lock delay resets when piece moves down"},
    {c("MovR"), "Move reset", "Lock delay resets when piece moves"},
    {c("SBSC"), "Set by speed curve", nullptr},
    {c("Inf"), "Unlimited", nullptr},
    {c("Naiv"), "Naive", "Can result in floating blocks"},
    {c("Squ"), "Square", "Form a 4x4 square from complete pieces"},
    {c("Stky"), "Sticky", "Blocks stick together"},
    {c("byCo"), "Sticky by color", "Blocks of each color stick together"},
    {c("Casc"), "Cascade", "Each piece falls separately"},
    {c("QV"), "QV", "100, 400, 700, 1200, B2B=200, T=500*n"},
    {c("Fibo"), "Fibonacci", "100, 200, 300, 500 (800, 1300, ...)"},
    {c("HotL"), "Hotline", "100-600 for clearing lines on specific rows"},
    {c("TDSl"), "Guideline", "Level * 100, 300, 500, 800, B2B=50%, T=?"},
    {c("NESl"), "8-bit", "Level * 40, 100, 300, 1200"},
    {c("QVns"), "QV (nerfed spin)", "100, 400, 700, 1200, B2B=200, T=300*n"},
    {c("ConD"), "Continuous drop", "1 point per row dropped without stopping"},
    {c("S1H1"), "Drop", "1 point per row soft or hard dropped"},
    {c("S1H2"), "Soft x1, Hard x2", "1 pt/row for soft drop, 2 for hard drop"},
    {c("Imob"), "Immobile", "Rotate any piece so it can't move up"},
    {c("CrnT"), "3-corner T", "Rotate T with 3 corners filled"},
    {c("WKT"), "3-corner T no kick", "Rotate T with 3 corners filled, without kick"},
    {c("Slid"), "Slide", "The piece can be dropped and then moved"},
    {c("Lock"), "Lock", "The piece locks immediately"},
    {c("LocU"), "Lock on release", "Can be moved while drop key is pressed"},
    {c("tl25"), "Fainter color", nullptr},
    {c("tl50"), "Faint color", nullptr},
    {c("tlsC"), "Color", nullptr},
    {c("tlsM"), "Monochrome", nullptr},
    {c("invF"), "Off, hide falling piece too", nullptr},
    {c("FulS"), "Full screen", "Try to run the game in the full screen."},
    {c("Wind"), "Windowed", "Run the game in a window."},
    {0, nullptr, nullptr},
}};

// Shared by all lookups and changed by QVFourCC_setTable. It refers to the table without copying
// it, so a replacement must stay alive as long as it is in use.
const QVFourCCText* fourccTexts = QV_FOURCC_TEXTS.data();

const QVFourCCText* QVFourCC_find(QVFourCC code) {
  // Only a zero code ends the walk, so a table without an end row would be read past its end. Code
  // 0 is therefore never found, and of two rows with the same code the first wins.
  for (const QVFourCCText* row = fourccTexts; row->code != 0; ++row) {
    if (row->code == code) return row;
  }
  return nullptr;
}

// The pointer belongs to the current table; none means that the code has no row there.
const char* QVFourCC_getName(QVFourCC code) {
  const QVFourCCText* row = QVFourCC_find(code);
  return row ? row->name : nullptr;
}

// None has two meanings: the code has no row, or its row has no description.
const char* QVFourCC_getDescription(QVFourCC code) {
  const QVFourCCText* row = QVFourCC_find(code);
  return row ? row->description : nullptr;
}

// Returns its argument, not the table that was in use. A caller that wants to switch back must
// read fourccTexts before the call.
const QVFourCCText* QVFourCC_setTable(const QVFourCCText* table) {
  if (table) fourccTexts = table;
  return table;
}

void QVFourCC_copyName(QVNameText* dst, QVFourCC code) {
  const char* name = QVFourCC_getName(code);
  // Declared outside the call because the view may point into it until QVNameText_set has copied
  // the characters.
  std::array<char, 4> own;
  QVNameText_set(dst, name ? std::string_view(name) : QVFourCC_ownText(code, &own));
}

size_t QVFourCC_appendName(std::string* dst, QVFourCC code) {
  const char* name = QVFourCC_getName(code);
  std::array<char, 4> own;
  std::string_view text = name ? std::string_view(name) : QVFourCC_ownText(code, &own);
  dst->append(text);
  // Counts characters of this text only, not the whole string. Code 0 has neither a name nor
  // characters, so it appends nothing and returns 0.
  return text.size();
}

// The returned description points into the current text table, not into dst.
const char* QVOptionDef_formatValue(QVNameText* dst, const QVOptionDef& def, int value) {
  switch (def.style) {
    case QV_STYLE_PLAIN:
    case QV_STYLE_FRAMES: {
      // Code 0 stands for every case without a name: a value out of range, a row without names, or
      // a time between the ends. For "sldt" with 129 values from 0, value 128 is the last one and
      // gives "Inf", shown as "Unlimited", while 64 has no code and falls through to the time.
      if (QVFourCC code = QVOptionDef_valueCode(def, value)) {
        QVFourCC_copyName(dst, code);
        return QVFourCC_getDescription(code);
      }
      if (def.style == QV_STYLE_PLAIN) {
        QVNameText_format(dst, "%d", value);
      } else {
        QVOptions_formatFrames(dst, value);
      }
      return nullptr;
    }
    case QV_STYLE_SPEED:
      // Taking zero and below here also keeps the divisions further down away from a zero divisor.
      if (value <= 0) {
        QVNameText_set(dst, "Instant");
      } else if (value == 1) {
        QVNameText_format(dst, "%dG (%d Hz)", 1, 60);
      } else if (value <= 6) {
        // 60 divides evenly by every value from 2 to 6, so a whole number of Hz is exact: 4 frames
        // per cell give 15 Hz.
        QVNameText_format(dst, "1/%dG (%d Hz)", value, 60 / value);
      } else {
        // 600 / value is the rate in tenths of a Hz, cut and not rounded. For 7 it is 85, shown as
        // "8.5 Hz"; above 600 it is 0, shown as "0.0 Hz".
        QVNameText_format(dst, "1/%dG (%d.%d Hz)", value, (600 / value) / 10, (600 / value) % 10);
      }
      return nullptr;
    // The style is stored as a plain byte, so a definition can hold a number that is no QVStyle.
    default:
      QVNameText_set(dst, "Unknown option style.");
      return nullptr;
  }
}

const char* QVOptions_formatValue(QVNameText* dst, uint32_t row, int value) {
  // Such a row has no definition to read, so the bare number is all that can be shown.
  if (row >= QV_OPTION_COUNT) {
    QVNameText_format(dst, "%d", value);
    return nullptr;
  }
  return QVOptionDef_formatValue(dst, QV_OPTION_DEFS[row], value);
}
