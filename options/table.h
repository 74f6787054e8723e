// The option table: every option's code, range, default, display style and
// the codes that name its values, and the pages of the options menu.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// Four characters naming an option or a value, shorter codes padded with
// zero bytes, compared as one word. Byte i is character i.
using QVFourCC = uint32_t;

constexpr QVFourCC QVFourCC_make(std::string_view text) {
  QVFourCC code = 0;
  for (size_t i = 0; i < text.size() && i < 4; ++i) code |= static_cast<QVFourCC>(static_cast<uint8_t>(text[i])) << (8 * i);
  return code;
}

constexpr char QVFourCC_char(QVFourCC code, int i) { return static_cast<char>((code >> (8 * i)) & 0xFF); }

enum QVOpt : uint8_t {
  QV_OPT_GIMM, QV_OPT_PFW, QV_OPT_PFH, QV_OPT_VZSP, QV_OPT_SPDC, QV_OPT_ARE, QV_OPT_PIEC, QV_OPT_RAND,
  QV_OPT_HOLD, QV_OPT_ROTS, QV_OPT_UPKL, QV_OPT_LOCK, QV_OPT_SLDT, QV_OPT_DEEP, QV_OPT_CLRD, QV_OPT_GRAV,
  QV_OPT_GLUE, QV_OPT_LSCO, QV_OPT_DSCO, QV_OPT_TSPN, QV_OPT_GARB, QV_OPT_DASD, QV_OPT_DASS, QV_OPT_IDAS,
  QV_OPT_IRS, QV_OPT_8WAY, QV_OPT_SFDS, QV_OPT_SFDL, QV_OPT_HRDL, QV_OPT_TLS, QV_OPT_INVS, QV_OPT_NEXT,
  QV_OPT_SRPH, QV_OPT_INPV, QV_OPT_MBLR, QV_OPT_LIDP, QV_OPT_REC, QV_OPT_WNDW,
};

// Rows 0..32 are one game's rules, controls and display: reset, applied and
// forced by presets together. The rest are the "PC" page.
inline constexpr uint32_t QV_RULE_OPTION_COUNT = 33;
inline constexpr uint32_t QV_OPTION_COUNT = 38;

// One value per option row, in table order.
using QVOptions = std::array<uint8_t, QV_OPTION_COUNT>;

enum QVStyle : uint8_t {
  QV_STYLE_PLAIN = 0,   // the value's name, or the number for a row without names
  QV_STYLE_FRAMES = 1,  // a time in 60 Hz frames; names only for the lowest and highest value
  QV_STYLE_SPEED = 2,   // frames per cell, shown as a fraction of G
};

struct QVOptionDef {
  QVFourCC code;
  // Plain rows: one code per value from min. Frames rows: the names of the
  // lowest and the highest value, 0 where that value is shown as a time.
  std::span<const QVFourCC> values;
  uint8_t min;
  uint8_t count;
  uint8_t defaultValue;
  uint8_t style;
};

namespace qv_option_values {
constexpr QVFourCC F(std::string_view text) { return QVFourCC_make(text); }
inline constexpr std::array<QVFourCC, 2> OFF_ON = {F("Off"), F("On")};
inline constexpr std::array<QVFourCC, 6> GIMM = {F("Mara"), F("Line"), F("Time"), F("DrlA"), F("Item"), F("Keys")};
inline constexpr std::array<QVFourCC, 10> SPDC = {F("Zero"), F("Rhy0"), F("Exp"),  F("Rh20"), F("TGM2"),
                                                  F("TAPD"), F("TAD3"), F("NESc"), F("GBc"),  F("GBHL")};
inline constexpr std::array<QVFourCC, 5> PIEC = {F("IJLO"), F("JLOT"), F("SZSZ"), F("IIII"), F("AllP")};
inline constexpr std::array<QVFourCC, 6> RAND = {F("Unif"), F("Bag"), F("Bag+"), F("Bag2"), F("Hist"), F("His6")};
inline constexpr std::array<QVFourCC, 4> HOLD = {F("Off"), F("HldE"), F("HldR"), F("HldN")};
inline constexpr std::array<QVFourCC, 8> ROTS = {F("SRS"),  F("Sega"), F("ARS"),  F("Tngn"),
                                                 F("NRSR"), F("NRSL"), F("OST4"), F("TDX")};
inline constexpr std::array<QVFourCC, 7> UPKL = {F("Off"), F("1"), F("2"), F("3"), F("4"), F("5"), F("Inf")};
inline constexpr std::array<QVFourCC, 4> LOCK = {F("OLD"), F("EntR"), F("StpR"), F("MovR")};
inline constexpr std::array<QVFourCC, 2> SLDT = {F("SBSC"), F("Inf")};
inline constexpr std::array<QVFourCC, 2> CLRD = {F("SBSC"), 0};
inline constexpr std::array<QVFourCC, 4> GRAV = {F("Naiv"), F("Stky"), F("byCo"), F("Casc")};
inline constexpr std::array<QVFourCC, 4> GLUE = {F("Off"), F("Squ"), F("Stky"), F("byCo")};
inline constexpr std::array<QVFourCC, 6> LSCO = {F("QV"), F("Fibo"), F("HotL"), F("TDSl"), F("NESl"), F("QVns")};
inline constexpr std::array<QVFourCC, 4> DSCO = {F("None"), F("ConD"), F("S1H1"), F("S1H2")};
inline constexpr std::array<QVFourCC, 4> TSPN = {F("Off"), F("Imob"), F("CrnT"), F("WKT")};
inline constexpr std::array<QVFourCC, 8> GARB = {F("Off"),  F("Lv.1"), F("Lv.2"), F("Lv.3"),
                                                 F("Lv.4"), F("HRD"),  F("DrlG"), F("Zigz")};
inline constexpr std::array<QVFourCC, 3> DROP = {F("Slid"), F("Lock"), F("LocU")};
inline constexpr std::array<QVFourCC, 6> TLS = {F("tl25"), F("tl50"), F("tlsC"), F("tlsM"), F("Off"), F("invF")};
inline constexpr std::array<QVFourCC, 2> WNDW = {F("FulS"), F("Wind")};
}  // namespace qv_option_values

inline constexpr std::array<QVOptionDef, QV_OPTION_COUNT> QV_OPTION_DEFS = [] {
  namespace v = qv_option_values;
  constexpr auto c = v::F;
  constexpr std::span<const QVFourCC> none;
  return std::array<QVOptionDef, QV_OPTION_COUNT>{{
      {c("gimm"), v::GIMM, 0, 6, 0, QV_STYLE_PLAIN},
      {c("pfw"), none, 4, 9, 10, QV_STYLE_PLAIN},
      {c("pfh"), none, 8, 13, 20, QV_STYLE_PLAIN},
      {c("vzsp"), v::OFF_ON, 0, 2, 1, QV_STYLE_PLAIN},
      {c("spdc"), v::SPDC, 0, 10, 2, QV_STYLE_PLAIN},
      {c("are"), none, 0, 121, 0, QV_STYLE_FRAMES},
      {c("piec"), v::PIEC, 0, 5, 0, QV_STYLE_PLAIN},
      {c("rand"), v::RAND, 0, 6, 1, QV_STYLE_PLAIN},
      {c("hold"), v::HOLD, 0, 4, 1, QV_STYLE_PLAIN},
      {c("rots"), v::ROTS, 0, 8, 0, QV_STYLE_PLAIN},
      {c("upkl"), v::UPKL, 0, 7, 6, QV_STYLE_PLAIN},
      {c("lock"), v::LOCK, 0, 4, 3, QV_STYLE_PLAIN},
      {c("sldt"), v::SLDT, 0, 129, 0, QV_STYLE_FRAMES},
      {c("deep"), v::OFF_ON, 0, 2, 0, QV_STYLE_PLAIN},
      {c("clrd"), v::CLRD, 0, 121, 0, QV_STYLE_FRAMES},
      {c("grav"), v::GRAV, 0, 4, 0, QV_STYLE_PLAIN},
      {c("glue"), v::GLUE, 0, 4, 0, QV_STYLE_PLAIN},
      {c("lsco"), v::LSCO, 0, 6, 0, QV_STYLE_PLAIN},
      {c("dsco"), v::DSCO, 0, 4, 0, QV_STYLE_PLAIN},
      {c("tspn"), v::TSPN, 0, 4, 2, QV_STYLE_PLAIN},
      {c("garb"), v::GARB, 0, 8, 0, QV_STYLE_PLAIN},
      {c("dasd"), none, 1, 120, 10, QV_STYLE_FRAMES},
      {c("dass"), none, 0, 10, 1, QV_STYLE_SPEED},
      {c("idas"), v::OFF_ON, 0, 2, 1, QV_STYLE_PLAIN},
      {c("irs"), v::OFF_ON, 0, 2, 1, QV_STYLE_PLAIN},
      {c("8way"), v::OFF_ON, 0, 2, 0, QV_STYLE_PLAIN},
      {c("sfds"), none, 1, 3, 1, QV_STYLE_SPEED},
      {c("sfdl"), v::DROP, 0, 3, 0, QV_STYLE_PLAIN},
      {c("hrdl"), v::DROP, 0, 3, 1, QV_STYLE_PLAIN},
      {c("tls"), v::TLS, 0, 6, 0, QV_STYLE_PLAIN},
      {c("invs"), v::OFF_ON, 0, 2, 0, QV_STYLE_PLAIN},
      {c("next"), none, 0, 9, 6, QV_STYLE_PLAIN},
      {c("srph"), v::OFF_ON, 0, 2, 1, QV_STYLE_PLAIN},
      {c("inpv"), none, 0, 9, 0, QV_STYLE_PLAIN},
      {c("mblr"), v::OFF_ON, 0, 2, 1, QV_STYLE_PLAIN},
      {c("lidp"), v::OFF_ON, 0, 2, 1, QV_STYLE_PLAIN},
      {c("rec"), v::OFF_ON, 0, 2, 0, QV_STYLE_PLAIN},
      {c("wndw"), v::WNDW, 0, 2, 1, QV_STYLE_PLAIN},
  }};
}();

struct QVOptionPage {
  uint32_t firstRow;
  const char* heading;  // none on the end row
};

// Page i shows rows firstRow(i) .. firstRow(i + 1) - 1; the end row closes the table.
inline constexpr std::array<QVOptionPage, 9> QV_OPTION_PAGES = {{
    {0, "Game"},
    {1, "Rules: Well"},
    {8, "Rules: Movement"},
    {14, "Rules: Line clear"},
    {21, "Control: Movement"},
    {26, "Control: Drop"},
    {29, "Display"},
    {33, "PC"},
    {QV_OPTION_COUNT, nullptr},
}};

// The row of a code, or -1.
constexpr int QVOptions_findRow(QVFourCC code) {
  for (uint32_t row = 0; row < QV_OPTION_COUNT; ++row) {
    if (QV_OPTION_DEFS[row].code == code) return static_cast<int>(row);
  }
  return -1;
}

constexpr bool QVOptionDef_inRange(const QVOptionDef& def, uint32_t value) {
  return value >= def.min && value - def.min < def.count;
}

// The entry of a row's value list that names a value, or -1 when the value
// has no entry: outside the range, in a row without names, or a time
// between the named ends of a frames row. Any release's row definition
// with min, count, style and values; every place that names a value asks
// here, so no value reaches past its row's list.
template <typename Def>
constexpr int QVOptionDef_nameEntry(const Def& def, int64_t value) {
  if (value < def.min || value - def.min >= def.count) return -1;
  const size_t index = static_cast<size_t>(value - def.min);
  size_t entry = index;
  if (def.style == QV_STYLE_FRAMES) {
    if (index != 0 && index + 1 != def.count) return -1;
    entry = index == 0 ? 0 : 1;
  }
  return entry < def.values.size() ? static_cast<int>(entry) : -1;
}

// The code that names a value of a row, or 0 when the value has no name
// (a zero entry of a frames row names none either).
constexpr QVFourCC QVOptionDef_valueCode(const QVOptionDef& def, int64_t value) {
  const int entry = QVOptionDef_nameEntry(def, value);
  return entry < 0 ? 0 : def.values[static_cast<size_t>(entry)];
}

// The same by row number; 0 for a row that does not exist.
constexpr QVFourCC QVOptions_valueCode(uint32_t row, int64_t value) {
  return row < QV_OPTION_COUNT ? QVOptionDef_valueCode(QV_OPTION_DEFS[row], value) : 0;
}
