/*
 * Checks the texts shown for option values, the lookup of names by code, and the agreement between
 * the option table, the text table and the menu pages. Most formatting tests write into a heap
 * buffer of the exact promised size, prefilled with a non-zero byte, so that a missing terminator
 * or a stray write shows up. One test swaps the global text table and must put it back, since the
 * others read it too. The last test compares the names held by the simulated rule sets with the
 * texts formatted here.
 */
#include "options/texts.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "core/test_ruleset_sim.h"

namespace {

// Must differ from zero and from every character of the texts, or a byte left untouched could pass
// for a written one.
constexpr char POISON = '\x7f';

// Takes at most four characters, so "long" fits exactly.
QVFourCC code(const char* text) { return QVFourCC_make(text); }

// A text buffer on the heap, exactly as large as promised, so that the
// sanitizer sees any write or read past it; filled with a poison byte.
std::unique_ptr<QVNameText> poisoned() {
  auto text = std::make_unique<QVNameText>();
  // make_unique zeroes the array, and those zeros would hide a missing terminator; the fill
  // removes them.
  text->fill(POISON);
  return text;
}

// Makes a missing text comparable: building a std::string from a null pointer is undefined, and
// "(none)" differs from every expected text.
std::string str(const char* text) { return text ? text : "(none)"; }

// One value of one option row with the exact text and description expected for it.
struct FormatCase {
  QVOpt row;
  int value;
  const char* text;
  const char* description;  // nullptr: none
};

// The cases sit on the borders where the form changes: both ends of the frames rows, 59 and 60
// frames where milliseconds turn into tenths of a second, and 6 and 7 frames per cell where the
// rate gains a decimal.
const FormatCase FORMAT_CASES[] = {
    {QV_OPT_GIMM, 0, "Marathon", "Play until you top out."},
    {QV_OPT_GIMM, 5, "Baboo!", "What can you do with 300 keystrokes?"},
    {QV_OPT_PFW, 10, "10", nullptr},
    {QV_OPT_PFH, 8, "8", nullptr},
    {QV_OPT_VZSP, 1, "On", nullptr},
    {QV_OPT_SPDC, 0, "Zero", nullptr},
    {QV_OPT_SPDC, 4, "Master", nullptr},
    {QV_OPT_SPDC, 3, "Rhythm 20G", "Slide pieces into place to the beat"},
    {QV_OPT_ARE, 0, "0/60 s (0 ms)", nullptr},
    {QV_OPT_ARE, 120, "120/60 s (2.0 s)", nullptr},
    {QV_OPT_PIEC, 3, "iCheat(tm)", "All I (straight) tetrominoes"},
    {QV_OPT_ROTS, 4, "NES", "Right-handed system"},
    {QV_OPT_ROTS, 5, "Game Boy", "Left-handed system"},
    {QV_OPT_UPKL, 0, "Off", nullptr},
    {QV_OPT_UPKL, 3, "3", nullptr},
    {QV_OPT_UPKL, 6, "Unlimited", nullptr},
    {QV_OPT_LOCK, 0, "Classic", "Lock when piece lands"},
    {QV_OPT_SLDT, 0, "Set by speed curve", nullptr},
    {QV_OPT_SLDT, 30, "30/60 s (500 ms)", nullptr},
    {QV_OPT_SLDT, 90, "90/60 s (1.5 s)", nullptr},
    {QV_OPT_SLDT, 127, "127/60 s (2.1 s)", nullptr},
    {QV_OPT_SLDT, 128, "Unlimited", nullptr},
    {QV_OPT_CLRD, 0, "Set by speed curve", nullptr},
    {QV_OPT_CLRD, 120, "120/60 s (2.0 s)", nullptr},
    {QV_OPT_LSCO, 3, "Guideline", "Level * 100, 300, 500, 800, B2B=50%, T=?"},
    {QV_OPT_DSCO, 0, "None", nullptr},
    {QV_OPT_GARB, 1, "Lv.1", nullptr},
    {QV_OPT_GARB, 4, "Lv.4", nullptr},
    {QV_OPT_GARB, 5, "Home Run Derby", "Clear 1, 2, or 3 lines and get garbage back"},
    {QV_OPT_DASD, 1, "1/60 s (16 ms)", nullptr},
    {QV_OPT_DASD, 10, "10/60 s (166 ms)", nullptr},
    {QV_OPT_DASD, 59, "59/60 s (983 ms)", nullptr},
    {QV_OPT_DASD, 60, "60/60 s (1.0 s)", nullptr},
    {QV_OPT_DASS, 0, "Instant", nullptr},
    {QV_OPT_DASS, 1, "1G (60 Hz)", nullptr},
    {QV_OPT_DASS, 2, "1/2G (30 Hz)", nullptr},
    {QV_OPT_DASS, 4, "1/4G (15 Hz)", nullptr},
    {QV_OPT_DASS, 5, "1/5G (12 Hz)", nullptr},
    {QV_OPT_DASS, 6, "1/6G (10 Hz)", nullptr},
    {QV_OPT_DASS, 7, "1/7G (8.5 Hz)", nullptr},
    {QV_OPT_DASS, 9, "1/9G (6.6 Hz)", nullptr},
    {QV_OPT_SFDS, 1, "1G (60 Hz)", nullptr},
    {QV_OPT_SFDL, 2, "Lock on release", "Can be moved while drop key is pressed"},
    {QV_OPT_TLS, 5, "Off, hide falling piece too", nullptr},
    {QV_OPT_NEXT, 6, "6", nullptr},
    {QV_OPT_INPV, 0, "0", nullptr},
    {QV_OPT_WNDW, 0, "Full screen", "Try to run the game in the full screen."},
    {QV_OPT_WNDW, 1, "Windowed", "Run the game in a window."},
    // Outside the range a value is shown without a name, never read past its list.
    {QV_OPT_GIMM, 6, "6", nullptr},
    {QV_OPT_GIMM, 255, "255", nullptr},
    {QV_OPT_VZSP, -1, "-1", nullptr},
    {QV_OPT_SLDT, 129, "129/60 s (2.1 s)", nullptr},
    {QV_OPT_CLRD, 255, "255/60 s (4.2 s)", nullptr},
    // The widest ints: only a time far below zero is longer than a name, and
    // it is cut at 32 characters like one.
    {QV_OPT_ARE, -1, "-1/60 s (-16 ms)", nullptr},
    {QV_OPT_SLDT, -99999999, "-99999999/60 s (-1666666650 ms)", nullptr},
    {QV_OPT_ARE, INT32_MIN, "-2147483648/60 s (-35791394133 m", nullptr},
    {QV_OPT_DASD, INT32_MAX, "2147483647/60 s (35791394.1 s)", nullptr},
    {QV_OPT_DASS, INT32_MIN, "Instant", nullptr},
    {QV_OPT_DASS, INT32_MAX, "1/2147483647G (0.0 Hz)", nullptr},
    {QV_OPT_GIMM, INT32_MIN, "-2147483648", nullptr},
    {QV_OPT_PFW, INT32_MAX, "2147483647", nullptr},
};

TEST(OptionFormat, TextAndDescription) {
  for (const FormatCase& c : FORMAT_CASES) {
    auto text = poisoned();
    const char* description = QVOptions_formatValue(text.get(), c.row, c.value);
    EXPECT_STREQ(text->data(), c.text) << "row " << int(c.row) << " value " << c.value;
    // Descriptions are compared by content here, with none as a value of its own.
    EXPECT_EQ(str(description), str(c.description)) << "row " << int(c.row) << " value " << c.value;
  }
}

TEST(OptionFormat, EveryValueOfEveryRowStaysInItsBuffer) {
  // Runs one row past the table on purpose, which covers the plain number shown for a row that
  // does not exist.
  for (uint32_t row = 0; row <= QV_OPTION_COUNT; ++row) {
    // Reaches below zero and above 255, so it includes values that a stored option byte cannot
    // hold.
    for (int value = -300; value <= 300; ++value) {
      auto text = poisoned();
      QVOptions_formatValue(text.get(), row, value);
      // The search is bounded by the buffer size, so a text without terminator gives null instead
      // of a read past the end.
      const char* end = static_cast<const char*>(std::memchr(text->data(), '\0', text->size()));
      // Stops the test at once, as the next check needs a real position.
      ASSERT_NE(end, nullptr) << "row " << row << " value " << value;
      // A terminator at the very start would mean an empty text; every value must show something.
      EXPECT_GT(end, text->data()) << "row " << row << " value " << value;
    }
  }
}

// Guards the wide arithmetic: subtracting a row's minimum from INT32_MIN, or multiplying it by 50
// for the milliseconds, does not fit in 32 bits.
TEST(OptionFormat, ExtremeValuesDoNotOverflow) {
  for (uint32_t row = 0; row < QV_OPTION_COUNT; ++row) {
    for (int value : {INT32_MIN, INT32_MAX}) {
      auto text = poisoned();
      QVOptions_formatValue(text.get(), row, value);
      EXPECT_NE(std::memchr(text->data(), '\0', text->size()), nullptr);
    }
  }
}

TEST(OptionFormat, NamedValuesShowTheirNames) {
  for (uint32_t row = 0; row < QV_OPTION_COUNT; ++row) {
    const QVOptionDef& def = QV_OPTION_DEFS[row];
    // min and count are bytes but their sum is an int, so the upper bound cannot wrap.
    for (int value = def.min; value < def.min + def.count; ++value) {
      QVFourCC valueCode = QVOptionDef_valueCode(def, value);
      // Numbers and times have no name to compare with; the case table covers their texts.
      if (!valueCode) continue;
      auto expected = poisoned();
      QVFourCC_copyName(expected.get(), valueCode);
      auto text = poisoned();
      // Compares the pointers, not the characters: the description must be the very one in the
      // text table, or none on both sides.
      EXPECT_EQ(QVOptions_formatValue(text.get(), row, value), QVFourCC_getDescription(valueCode));
      EXPECT_STREQ(text->data(), expected->data());
    }
  }
}

TEST(OptionFormat, UnknownStyle) {
  // Works on a copy, since the option table is constant; 3 is the first number after the known
  // styles.
  QVOptionDef def = QV_OPTION_DEFS[QV_OPT_GIMM];
  def.style = 3;
  auto text = poisoned();
  EXPECT_EQ(QVOptionDef_formatValue(text.get(), def, 0), nullptr);
  EXPECT_STREQ(text->data(), "Unknown option style.");
}

TEST(OptionValueCode, OnlyNamedValuesHaveCodes) {
  EXPECT_EQ(QVOptions_valueCode(QV_OPT_GIMM, 0), code("Mara"));
  // The row has six values from 0, so 6 is the first one past its list.
  EXPECT_EQ(QVOptions_valueCode(QV_OPT_GIMM, 6), 0u);
  EXPECT_EQ(QVOptions_valueCode(QV_OPT_GIMM, -1), 0u);
  // In range, but the row has no names at all.
  EXPECT_EQ(QVOptions_valueCode(QV_OPT_PFW, 10), 0u);
  EXPECT_EQ(QVOptions_valueCode(QV_OPT_SLDT, 0), code("SBSC"));
  EXPECT_EQ(QVOptions_valueCode(QV_OPT_SLDT, 64), 0u);
  EXPECT_EQ(QVOptions_valueCode(QV_OPT_SLDT, 128), code("Inf"));
  // 120 is the highest value of the row and would take the second entry, but that entry is 0, so
  // it is shown as a time.
  EXPECT_EQ(QVOptions_valueCode(QV_OPT_CLRD, 120), 0u);
  // The lowest value of a frames row whose list is empty: being an end is not enough to have a
  // name.
  EXPECT_EQ(QVOptions_valueCode(QV_OPT_DASD, 1), 0u);
  EXPECT_EQ(QVOptions_valueCode(QV_OPTION_COUNT, 0), 0u);
}

TEST(FourCCText, NamesAndDescriptions) {
  struct Case {
    const char* code;
    const char* name;
    const char* description;
  };
  // "Zero", "Lv.4" and "5" are real value codes without a text row. "pf" is only the start of
  // "pfw" and "pfh" and must not match, because codes are compared as whole words.
  const Case cases[] = {
      {"gimm", "Gimmick", "Goal or other game mode"},
      {"pfw", "Well width", "Amount of space to build in"},
      {"Off", "Off", nullptr},
      {"TGM2", "Master", nullptr},
      {"SBSC", "Set by speed curve", nullptr},
      {"Wind", "Windowed", "Run the game in a window."},
      {"Zero", nullptr, nullptr},
      {"Lv.4", nullptr, nullptr},
      {"5", nullptr, nullptr},
      {"pf", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(str(QVFourCC_getName(code(c.code))), str(c.name)) << c.code;
    EXPECT_EQ(str(QVFourCC_getDescription(code(c.code))), str(c.description)) << c.code;
    EXPECT_EQ(QVFourCC_find(code(c.code)) != nullptr, c.name != nullptr) << c.code;
  }
  // Code 0 is what the end row holds, yet asking for it must not return that row.
  EXPECT_EQ(QVFourCC_find(0), nullptr);
}

TEST(FourCCText, CopyNameEndsRightAfterTheCopiedCharacters) {
  struct Case {
    const char* code;
    const char* text;
  };
  const Case cases[] = {
      {"1", "1"}, {"Lv.4", "Lv.4"}, {"Zero", "Zero"}, {"GBc", "Game Boy"}, {"invF", "Off, hide falling piece too"},
  };
  for (const Case& c : cases) {
    auto text = poisoned();
    QVFourCC_copyName(text.get(), code(c.code));
    size_t length = std::strlen(c.text);
    // Length + 1 brings the terminator into the comparison.
    EXPECT_EQ(std::string(text->data(), length + 1), std::string(c.text, length + 1)) << c.code;
    // Everything behind the terminator must still be poison. "Off, hide falling piece too" has 27
    // characters, so bytes 28 to 32 stay untouched.
    for (size_t i = length + 1; i < text->size(); ++i) EXPECT_EQ((*text)[i], POISON) << c.code << " byte " << i;
  }
}

TEST(FourCCText, LongNamesAreCutAtThirtyTwo) {
  const std::string longName(40, 'x');
  // The table holds a pointer into longName, and the global will point at this local array, so
  // both must live until the original table is back.
  const QVFourCCText table[] = {{code("long"), longName.c_str(), nullptr}, {0, nullptr, nullptr}};
  // Saved by hand because QVFourCC_setTable returns its argument and not the previous table.
  const QVFourCCText* original = fourccTexts;
  EXPECT_EQ(QVFourCC_setTable(table), table);
  auto text = poisoned();
  QVFourCC_copyName(text.get(), code("long"));
  EXPECT_EQ(std::string(text->data()), std::string(32, 'x'));
  std::string appended = "a";
  // Appending has no limit: all 40 characters arrive, where the copy above stops at 32.
  EXPECT_EQ(QVFourCC_appendName(&appended, code("long")), 40u);
  EXPECT_EQ(appended, "a" + longName);
  // Null returns null but leaves the table set before in use.
  EXPECT_EQ(QVFourCC_setTable(nullptr), nullptr);
  EXPECT_EQ(fourccTexts, table);
  // Without this the later tests would read a dead local array. The checks above are all EXPECT,
  // which carry on after a failure, so this line is still reached.
  QVFourCC_setTable(original);
}

TEST(FourCCText, AppendName) {
  std::string text = "x";
  EXPECT_EQ(QVFourCC_appendName(&text, code("Mara")), 8u);
  EXPECT_EQ(QVFourCC_appendName(&text, code("3")), 1u);
  EXPECT_EQ(QVFourCC_appendName(&text, code("Lv.2")), 4u);
  // Code 0 has no characters, so the string must stay as it is.
  EXPECT_EQ(QVFourCC_appendName(&text, 0), 0u);
  EXPECT_EQ(text, "xMarathon3Lv.2");
}

TEST(OptionTables, TextTableHoldsEveryCodeOnce) {
  // Also fails if a test that ran earlier left another table in place.
  EXPECT_EQ(fourccTexts, QV_FOURCC_TEXTS.data());
  EXPECT_EQ(QV_FOURCC_TEXTS.back().code, 0u);
  std::set<QVFourCC> seen;
  // Leaves out the end row, whose zero code is checked on its own.
  for (size_t i = 0; i + 1 < QV_FOURCC_TEXTS.size(); ++i) {
    const QVFourCCText& row = QV_FOURCC_TEXTS[i];
    EXPECT_NE(row.code, 0u) << i;
    // insert reports false for a code already present. A repeated row would be unreachable, since
    // the search stops at the first match.
    EXPECT_TRUE(seen.insert(row.code).second) << "repeated code at " << i;
    // Must stop here on null, as strlen reads the name next.
    ASSERT_NE(row.name, nullptr) << i;
    EXPECT_LE(std::strlen(row.name), QV_NAME_MAX) << i;
    // The first rows follow the option table in order; value codes come after them.
    if (i < QV_OPTION_COUNT) {
      EXPECT_EQ(row.code, QV_OPTION_DEFS[i].code) << i;
    }
  }
}

TEST(OptionTables, OptionRowsAreConsistent) {
  // Value codes that are shown by their own characters. A new value code needs either a text row
  // or an entry here.
  std::set<QVFourCC> unnamed = {code("Zero"), code("None"), code("Lv.1"), code("Lv.2"), code("Lv.3"),
                                code("Lv.4"), code("1"),    code("2"),    code("3"),    code("4"),
                                code("5")};
  for (uint32_t row = 0; row < QV_OPTION_COUNT; ++row) {
    const QVOptionDef& def = QV_OPTION_DEFS[row];
    // The search returns the first match, so this also proves that no two rows share a code.
    EXPECT_EQ(QVOptions_findRow(def.code), static_cast<int>(row));
    EXPECT_TRUE(QVOptionDef_inRange(def, def.defaultValue)) << row;
    // Keeps 255 out of every row's range; the highest value in the table is 128, for "sldt".
    EXPECT_LT(def.min + def.count - 1, 255) << row;
    if (def.style == QV_STYLE_PLAIN && !def.values.empty()) {
      // A plain list needs one name per value, since the value's distance from min is its index.
      EXPECT_EQ(def.values.size(), def.count) << row;
    }
    if (def.style == QV_STYLE_FRAMES && !def.values.empty()) {
      // A frames list holds just the names of the lowest and highest value, however long the range
      // is.
      EXPECT_EQ(def.values.size(), 2u) << row;
    }
    if (def.style == QV_STYLE_SPEED) {
      EXPECT_TRUE(def.values.empty()) << row;
    }
    for (QVFourCC valueCode : def.values) {
      // A zero entry marks an end that is shown as a time, as the upper end of "clrd" is.
      if (valueCode) {
        EXPECT_TRUE(QVFourCC_find(valueCode) || unnamed.count(valueCode)) << row;
      }
    }
  }
}

TEST(OptionTables, Pages) {
  const char* headings[] = {"Game", "Rules: Well", "Rules: Movement", "Rules: Line clear", "Control: Movement",
                            "Control: Drop", "Display", "PC"};
  // A page ends where the next begins: page 2 starts at 8 and page 3 at 14, so page 2 shows rows 8
  // to 13. The final 38 is the option count written out, so a new option must be entered here too.
  const uint32_t firstRows[] = {0, 1, 8, 14, 21, 26, 29, 33, 38};
  for (size_t page = 0; page < QV_OPTION_PAGES.size(); ++page) {
    EXPECT_EQ(QV_OPTION_PAGES[page].firstRow, firstRows[page]);
    // Only the first eight entries have a heading; the end row has none and is checked after the
    // loop.
    if (page < 8) {
      EXPECT_STREQ(QV_OPTION_PAGES[page].heading, headings[page]);
    }
  }
  EXPECT_EQ(QV_OPTION_PAGES.back().heading, nullptr);
}

TEST(OptionTables, CodesAreBytesInOrder) {
  QVFourCC pfw = code("pfw");
  // Character 0 sits in the lowest byte, so "pfw" is 0x00776670 and its unused fourth byte is
  // zero.
  EXPECT_EQ(QVFourCC_char(pfw, 0), 'p');
  EXPECT_EQ(QVFourCC_char(pfw, 2), 'w');
  EXPECT_EQ(QVFourCC_char(pfw, 3), '\0');
  // Characters after the fourth are dropped.
  EXPECT_EQ(code("gimmick"), code("gimm"));
}

}  // namespace

// The simulated rule sets of the benchmarks and determinism tests are named
// with copies of the option texts, as core/ cannot reach them.
TEST(OptionTables, SimulatedRuleSetsAreNamedByTheOptionTexts) {
  for (const QVVariedRule& rule : QV_SIM_VARIED_RULES) {
    const QVOptionDef* def = nullptr;
    for (const QVOptionDef& row : QV_OPTION_DEFS) {
      std::string name = QVFourCC_getName(row.code);
      // The rules name their options in lower case, so the display name is lowered before
      // comparing. The cast to unsigned char is needed because tolower is undefined for other
      // negative values.
      for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      if (name == rule.option) def = &row;
    }
    // The definition is dereferenced from here on, so an unknown option name must end the test.
    ASSERT_NE(def, nullptr) << rule.option;
    // Equal counts keep the index below within the row's range.
    ASSERT_EQ(rule.values.size(), def->count) << rule.option;
    for (size_t v = 0; v < rule.values.size(); ++v) {
      QVNameText text{};
      // The rule's values follow the row's order from its minimum: for "Well height", with a
      // minimum of 8, entry 0 would have to read "8".
      QVOptionDef_formatValue(&text, *def, static_cast<int>(def->min + v));
      EXPECT_STREQ(rule.values[v], text.data()) << rule.option << " " << v;
    }
  }
}
