/*
 * Runs the settings reader and writer against tables of lines and files, and against folders that
 * cannot be written. The splitter is called on plain strings, while loading and saving work on
 * real files in a folder sandbox, which must exist before a file is written or loaded. Options are
 * held in local values, but the skin path and the user folder are globals that these tests read
 * and overwrite directly. Expected results are stated as differences from the defaults, so a row
 * that changes unasked fails as well.
 */
#include "options/ini.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "files/message.h"
#include "files/test_temp_folder.h"
#include "options/apply.h"

namespace {

QVOptions defaults() {
  QVOptions options = QV_DEFAULT_OPTIONS;
  QVOptions_setDefaults(&options);
  return options;
}

// ---- Splitting lines -------------------------------------------------------

struct SplitCase {
  // The three strings after the line are what the outputs hold after the call. "K" as the expected
  // key means the splitter returned before reaching the key, as for "[sec]"; an empty one means it
  // got there and found nothing, as for "=v".
  const char* line;
  const char* section;
  const char* key;
  const char* value;
};

// Outputs start as "S", "K" and "V", so that an output left alone shows.
const SplitCase SPLIT_CASES[] = {
    {"", "S", "K", "V"},
    {" \t\r\n\v\f", "S", "K", "V"},
    {"a=b", "S", "a", "b"},
    {"  a b = c d  \r\n", "S", "ab", "c d"},
    {"k= a\tb \v\f", "S", "k", "a\tb"},
    {"k==v", "S", "k", "=v"},
    {"=v", "S", "", "v"},
    {"[sec]", "sec", "K", "V"},
    {"[ s e c ] k=v\n", "sec", "k", "v"},
    {"[sec", "sec", "K", "V"},
    {"[sec\nk=v", "sec", "k", "v"},
    {"[]", "", "K", "V"},
    {"key", "S", "key", ""},
    {"key\n", "S", "key", ""},
    {"key\r value\n", "S", "key", "value"},
    {"#pfw=8", "S", "#pfw", "8"},
    {"k=\xa0x\xa0", "S", "k", "\xa0x\xa0"},
    {"\xa0k=v", "S", "\xa0k", "v"},
};

TEST(IniSplitLine, Cases) {
  for (const SplitCase& c : SPLIT_CASES) {
    // Reset for every case, since the splitter leaves outputs it does not reach as they were and
    // an earlier case would show through.
    std::string section = "S", key = "K", value = "V";
    // The line in a buffer of its own length, so a read past it shows.
    std::vector<char> line(c.line, c.line + std::strlen(c.line) + 1);
    EXPECT_EQ(QVIni_splitLine(line.data(), &section, &key, &value), 0);
    EXPECT_EQ(section, c.section) << '"' << c.line << '"';
    EXPECT_EQ(key, c.key) << '"' << c.line << '"';
    EXPECT_EQ(value, c.value) << '"' << c.line << '"';
  }
}

// ---- Reading files ---------------------------------------------------------

struct LoadCase {
  const char* name;
  std::string contents;
  // Rows left out must still equal their defaults, so an empty list asserts that the file set
  // nothing.
  std::vector<std::pair<QVOpt, int>> changed;  // rows that differ from the defaults afterwards
  // The complete expected output in order; an empty list asserts silence.
  std::vector<std::string> messages;
  const char* skin = "default.skin";
};

// Exactly the longest path that is kept; one more character is refused. It has to stay defined
// above the table, which is initialized after it and holds a pointer into it.
const std::string LONG_PATH(QV_PATH_MAX, 'p');

// Some sizes are exact. A line keeps at most 1023 characters with its newline: "pfh=12", 1016
// blanks and the newline make 1023 and are read. In the overlong case "Skin=" and 1018 letters
// fill those 1023, so a reader working in pieces would take "pfw=8" for a line of its own. The
// zero byte case needs its explicit length of 13, and the splitter sees only the text before the
// zero. "dasd=5" with "dass=9" ends as 9 and 9 in either order because the delay is raised after
// the last line.
const std::vector<LoadCase> LOAD_CASES = {
    {"plain", "pfw=8\n", {{QV_OPT_PFW, 8}}, {}},
    {"blanks around", "  pfw = 8 \n", {{QV_OPT_PFW, 8}}, {}},
    {"blanks inside the key", "p f\tw=8\n", {{QV_OPT_PFW, 8}}, {}},
    {"longer key than a short code", "pfwidth=8\n", {}, {}},
    {"long key of a four-letter code", "gimmick=3\n", {{QV_OPT_GIMM, 3}}, {}},
    {"case matters", "PFW=8\n", {}, {}},
    {"last row", "wndw=0\n", {{QV_OPT_WNDW, 0}}, {}},
    {"out of range", "pfw=99\n", {}, {"ignoring out of range pfw=99\n"}},
    {"below the range", "dasd=0\n", {}, {"ignoring out of range dasd=0\n"}},
    {"just outside", "pfw=3\npfw=13\npfw=4\n", {{QV_OPT_PFW, 4}},
     {"ignoring out of range pfw=3\n", "ignoring out of range pfw=13\n"}},
    {"whole key in the message", "gimmick=9\n", {}, {"ignoring out of range gimmick=9\n"}},
    {"above 32 bits", "pfw=99999999999\n", {}, {"ignoring out of range pfw=4294967295\n"}},
    {"above 64 bits", "pfw=184467440737095516170\n", {}, {"ignoring out of range pfw=4294967295\n"}},
    {"values that are not numbers", "pfw=x\npfw=-1\npfw=+8\npfw=\npfw\n", {}, {}},
    {"trailing text", "pfw=8 apples\n", {{QV_OPT_PFW, 8}}, {}},
    // Each message is its own line's; a blank or keyless line says nothing.
    {"blank after a bad line", "pfw=99\n\n  \t\n", {}, {"ignoring out of range pfw=99\n"}},
    {"section after a bad line", "pfw=99\n[Options]\n", {}, {"ignoring out of range pfw=99\n"}},
    {"each bad line once", "pfw=99\n\npfh=1\n\n", {},
     {"ignoring out of range pfw=99\n", "ignoring out of range pfh=1\n"}},
    {"blank after a good line", "pfw=8\n\npfw=99\n\n", {{QV_OPT_PFW, 8}}, {"ignoring out of range pfw=99\n"}},
    {"empty first line", "\npfh=12\n", {{QV_OPT_PFH, 12}}, {}},
    {"section alone", "[Options]\n", {}, {}},
    {"section and key on one line", "[Options] pfw=8\n", {{QV_OPT_PFW, 8}}, {}},
    {"no comment syntax", "#pfw=8\n;pfw=8\n", {}, {}},
    {"CR LF", "pfw=8\r\npfh=12\r\n", {{QV_OPT_PFW, 8}, {QV_OPT_PFH, 12}}, {}},
    {"lone CR ends the key", "pfw\r8\n", {{QV_OPT_PFW, 8}}, {}},
    {"no final newline", "pfh=12\npfw=8", {{QV_OPT_PFW, 8}, {QV_OPT_PFH, 12}}, {}},
    {"short key ends the file", "pfh=12\npfw", {{QV_OPT_PFH, 12}}, {}},
    {"Skin with inner blank", "Skin= my skins/blue.skin \n", {}, {}, "my skins/blue.skin"},
    {"Skin is case-sensitive", "skin=blue.skin\nSKIN=red.skin\n", {}, {}, "default.skin"},
    {"Skin empty", "Skin=\n", {}, {}, ""},
    {"Skin alone ends the file", "pfw=8\nSkin", {{QV_OPT_PFW, 8}}, {}, ""},
    {"Skin at the longest", "Skin=" + LONG_PATH + "\n", {}, {}, LONG_PATH.c_str()},
    {"Skin too long keeps the old one", "Skin=" + LONG_PATH + "q\n", {}, {"ignoring Skin path longer than 257 characters\n"}},
    // The first read of a long line would stop right before "pfw=8".
    {"overlong line is skipped whole", "Skin=" + std::string(QV_INI_LINE_BUFFER - 1 - 5, 'a') + "pfw=8\npfh=12\n",
     {{QV_OPT_PFH, 12}}, {"ignoring line 1 of qv.ini: longer than 1022 characters\n"}},
    {"longest line that fits", "pfh=12" + std::string(QV_INI_LINE_BUFFER - 2 - 6, ' ') + "\n", {{QV_OPT_PFH, 12}}, {}},
    {"speed above delay", "dasd=5\ndass=9\n", {{QV_OPT_DASD, 9}, {QV_OPT_DASS, 9}}, {}},
    {"delay raised whatever the order", "dass=9\ndasd=5\n", {{QV_OPT_DASD, 9}, {QV_OPT_DASS, 9}}, {}},
    {"embedded zero byte", std::string("pfw=8\0pfh=12\n", 13), {{QV_OPT_PFW, 8}}, {}},
};

TEST(IniLoad, Fixtures) {
  for (const LoadCase& c : LOAD_CASES) {
    QVFolderSandbox folders;
    folders.user.write(QV_INI_NAME, c.contents);
    QVOptions options = defaults();
    QVMessageCapture capture;
    EXPECT_EQ(QVIni_load(&options), 0);
    // Built after the load, so defaults() must neither touch skinPath nor emit a message: both are
    // compared below.
    QVOptions expected = defaults();
    for (auto [row, value] : c.changed) expected[row] = static_cast<uint8_t>(value);
    for (uint32_t row = 0; row < QV_OPTION_COUNT; ++row) {
      // The casts make a failure print numbers; byte values would be printed as characters.
      EXPECT_EQ(int(options[row]), int(expected[row])) << c.name << ": row " << row;
    }
    EXPECT_EQ(capture.messages, c.messages) << c.name;
    EXPECT_STREQ(skinPath.data(), c.skin) << c.name;
  }
}

TEST(IniLoad, MissingFileChangesNothing) {
  QVFolderSandbox folders;
  QVOptions options = defaults();
  options[QV_OPT_DASD] = 1;
  // A delay of 1 under a speed of 9 is a pair that reading any file, even an empty one, would
  // raise to 9. Finding it untouched shows that the adjustment is skipped along with the reading.
  options[QV_OPT_DASS] = 9;
  QVOptions before = options;
  QVMessageCapture capture;
  EXPECT_EQ(QVIni_load(&options), 0);
  EXPECT_EQ(options, before);  // not even the delay raised
  EXPECT_TRUE(capture.messages.empty());
}

// The files are added from the lowest priority to the highest and none is removed, so each load
// has to prefer the newest over those still present. The values 5, 6 and 7 tell which one was
// read.
TEST(IniLoad, SearchesUserThenSkinThenProgramFolder) {
  QVFolderSandbox folders;
  folders.program.write(QV_INI_NAME, "pfw=5\n");
  QVOptions options = defaults();
  QVIni_load(&options);
  EXPECT_EQ(options[QV_OPT_PFW], 5);
  folders.skin.write(QV_INI_NAME, "pfw=6\n");
  QVIni_load(&options);
  EXPECT_EQ(options[QV_OPT_PFW], 6);
  folders.user.write(QV_INI_NAME, "pfw=7\n");
  QVIni_load(&options);
  EXPECT_EQ(options[QV_OPT_PFW], 7);
}

// ---- Writing files ---------------------------------------------------------

const char* const DEFAULTS_FILE =
    "gimm=0\npfw=10\npfh=20\nvzsp=1\nspdc=2\nare=0\npiec=0\nrand=1\nhold=1\nrots=0\nupkl=6\nlock=3\nsldt=0\n"
    "deep=0\nclrd=0\ngrav=0\nglue=0\nlsco=0\ndsco=0\ntspn=2\ngarb=0\ndasd=10\ndass=1\nidas=1\nirs=1\n8way=0\n"
    "sfds=1\nsfdl=0\nhrdl=1\ntls=0\ninvs=0\nnext=6\nsrph=1\ninpv=0\nmblr=1\nlidp=1\nrec=0\nwndw=1\n"
    "Skin=default.skin\n";

TEST(IniSave, DefaultsGoldenFile) {
  QVFolderSandbox folders;
  QVPath_setSkinPath("default.skin");
  QVOptions options = defaults();
  ASSERT_EQ(QVIni_save(&options), 1);
  // Compares the whole text, so adding, renaming or reordering an option, or changing a default,
  // means updating DEFAULTS_FILE too.
  EXPECT_EQ(QVTempFolder::read(folders.user.file(QV_INI_NAME)), DEFAULTS_FILE);
  EXPECT_EQ(std::filesystem::status(folders.user.file(QV_INI_NAME)).permissions() & std::filesystem::perms::others_read,
            std::filesystem::perms::others_read);
}

TEST(IniSave, RoundTrip) {
  QVFolderSandbox folders;
  QVOptions options;
  for (uint32_t row = 0; row < QV_OPTION_COUNT; ++row) {
    const QVOptionDef& def = QV_OPTION_DEFS[row];
    // Counts down from the largest value of the row and wraps within its range. With min 0 and
    // count 3, rows 0, 1, 2 and 3 would get 2, 1, 0 and 2.
    options[row] = static_cast<uint8_t>(def.min + def.count - 1 - row % def.count);
  }
  // Replaces the loop's value, because loading raises a delay that is below the speed and the
  // options would then not come back as saved.
  options[QV_OPT_DASD] = 120;
  ASSERT_EQ(QVPath_setSkinPath("skins/my blue.skin"), 1);
  ASSERT_EQ(QVIni_save(&options), 1);
  // Without another path in the global, the check below would pass even if the load ignored the
  // "Skin" line.
  QVPath_setSkinPath("other.skin");
  QVOptions loaded = defaults();
  QVMessageCapture capture;
  QVIni_load(&loaded);
  EXPECT_EQ(loaded, options);
  EXPECT_STREQ(skinPath.data(), "skins/my blue.skin");
  EXPECT_TRUE(capture.messages.empty());
}

TEST(IniSave, FailedWriteKeepsTheOldFile) {
  QVFolderSandbox folders;
  const std::string old = "pfw=8\n";
  folders.user.write(QV_INI_NAME, old);
  QVOptions options = defaults();
  // Declared outside the block so that the size limit has ended by the time the checks run.
  int result;
  {
    // Smaller than the settings text.
    QVFileSizeLimit limit(16);
    // The limit of 16 bytes falls inside the third line of the text, after "gimm=0" and "pfw=10"
    // with their newlines, 14 bytes. If it could not be set, the save would succeed and prove
    // nothing, hence the assertion.
    ASSERT_TRUE(limit.active);
    result = QVIni_save(&options);
  }
  EXPECT_EQ(result, 0);
  EXPECT_EQ(QVTempFolder::read(folders.user.file(QV_INI_NAME)), old);
  // The old file must also be the sole entry: a failed save may not leave a partial file beside
  // it.
  EXPECT_EQ(folders.user.names(), std::vector<std::string>{QV_INI_NAME});
}

TEST(IniSave, UnusableFolderFails) {
  QVFolderSandbox folders;
  QVOptions options = defaults();
  // The user folder is a regular file.
  std::string notAFolder = folders.user.write("plain-file", "x");
  std::snprintf(userFolder.data(), userFolder.size(), "%s", notAFolder.c_str());
  EXPECT_EQ(QVIni_save(&options), 0);
  EXPECT_EQ(QVTempFolder::read(notAFolder), "x");
  // The user folder does not exist.
  std::snprintf(userFolder.data(), userFolder.size(), "%s/missing", folders.user.path.c_str());
  EXPECT_EQ(QVIni_save(&options), 0);
  // Saving must not create the missing folder on its own.
  EXPECT_FALSE(QVPath_exists(userFolder.data()));
}

TEST(IniSave, FolderInPlaceOfTheFileIsLeftAlone) {
  QVFolderSandbox folders;
  std::filesystem::create_directory(folders.user.file(QV_INI_NAME));
  // Something inside the folder shows whether a save emptied or replaced it.
  folders.user.write(std::string(QV_INI_NAME) + "/inside", "kept");
  QVOptions options = defaults();
  EXPECT_EQ(QVIni_save(&options), 0);
  EXPECT_EQ(QVTempFolder::read(folders.user.file(std::string(QV_INI_NAME) + "/inside")), "kept");
  EXPECT_EQ(folders.user.names(), std::vector<std::string>{QV_INI_NAME});
}

TEST(IniSave, ReadOnlyFolder) {
  if (geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
  QVFolderSandbox folders;
  folders.user.write(QV_INI_NAME, "old");
  // Read and search stay allowed but no entry can be created or renamed, so the save has to fail
  // although the folder can still be opened.
  ASSERT_EQ(chmod(folders.user.path.c_str(), 0500), 0);
  QVOptions options = defaults();
  EXPECT_EQ(QVIni_save(&options), 0);
  // Gives back write permission, without which the entries could not be deleted. The check before
  // it is an EXPECT, so this line is reached even when that one fails.
  chmod(folders.user.path.c_str(), 0700);
  EXPECT_EQ(QVTempFolder::read(folders.user.file(QV_INI_NAME)), "old");
}

TEST(IniSave, SkinPathIsAlwaysOneLine) {
  QVFolderSandbox folders;
  EXPECT_EQ(QVPath_setSkinPath("a.skin\npfw=4"), 0);
  EXPECT_EQ(QVPath_setSkinPath("a.skin\rpfw=4"), 0);
  // Both refusals must leave the path as the sandbox recorded it, not cut at the line break.
  EXPECT_STREQ(skinPath.data(), folders.savedSkinPath.data());
  // Even a path written into the buffer behind the setter's back stays on its line.
  std::snprintf(skinPath.data(), skinPath.size(), "%s", "b.skin\npfw=4");
  std::string text = QVIni_format(&QV_DEFAULT_OPTIONS);
  // Takes everything from the last "Skin=" to the end of the text, so a "pfw=4" line slipping out
  // behind the path would show.
  EXPECT_EQ(text.substr(text.rfind("Skin=")), "Skin=b.skin\n");
}

// ---- Setting one option ----------------------------------------------------

TEST(IniSetOption, KeysMatchByTheirFirstFourCharacters) {
  struct Case {
    const char* key;
    int row;  // -1: no row set
  };
  // At most four characters form the code: "8wayzz" is cut to "8way" and matches, while "pfwx" is
  // a full code of its own and does not match "pfw".
  const Case cases[] = {{"pfw", QV_OPT_PFW}, {"pf", -1}, {"pfwx", -1}, {"8way", QV_OPT_8WAY}, {"8wayzz", QV_OPT_8WAY},
                        {"rec", QV_OPT_REC}, {"re", -1}, {"", -1}};
  for (const Case& c : cases) {
    QVOptions options;
    // A filler that marks untouched rows; it differs from every value the cases write.
    options.fill(200);
    // The row's smallest value is in range by definition, so whether it is stored depends on the
    // key alone.
    int value = c.row < 0 ? 1 : QV_OPTION_DEFS[c.row].min;
    QVIni_setOption(&options, c.key, std::to_string(value).c_str());
    for (int row = 0; row < int(QV_OPTION_COUNT); ++row) {
      EXPECT_EQ(options[row], row == c.row ? value : 200) << c.key << " row " << row;
    }
  }
}

}  // namespace
