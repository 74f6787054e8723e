// Every reader of a file from outside the game, against what can stand in
// the file's place: each must come back at once, say why it refused the
// file and keep its fallback. The options are the lowest layer that sees
// all the readers, so the table lives here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/files.h"
#include "files/message.h"
#include "files/test_hostile_files.h"
#include "files/test_temp_folder.h"
#include "options/apply.h"
#include "options/ini.h"
#include "runner/input.h"
#include "runner/replay.h"
#include "runner/test_support.h"

namespace {

QVOptions defaults() {
  QVOptions options = QV_DEFAULT_OPTIONS;
  QVOptions_setDefaults(&options);
  return options;
}

// Options and skin path stay as they were.
bool settingsKept(const std::string&) {
  QVPath_setSkinPath("default.skin");
  QVOptions options = defaults();
  QVIni_load(&options);
  return options == defaults() && std::string(skinPath.data()) == "default.skin";
}

// Every binding is its default.
bool keysKept(const std::string&) {
  QVInput input;
  QVInput_setup(&input, nullptr);
  input.bindings[0][0] = {1, 2, 3};
  QVInput_loadBindings(&input, QV_KEY_FILE);
  const QVBindings defaults = {QV_DEFAULT_BINDINGS, QV_DEFAULT_BINDINGS};
  return input.bindings == defaults;
}

// No replay, and the game untouched.
bool replayKept(const std::string& path) {
  QVGame game = QVTest_filledGame(0x3C);
  const std::vector<uint8_t> before = QVTest_bytesOf(game);
  QVReplay* replay = QVReplay_open(path.c_str(), &game);
  QVReplay_close(replay);
  return replay == nullptr && QVTest_bytesOf(game) == before;
}

std::string replayHeader() {
  std::string bytes(QV_REPLAY_HEADER_SIZE, '\0');
  const QVGame game = QVTest_playingGame();
  QVReplay_encodeHeader(&QV_REPLAY_LAYOUT, &game, reinterpret_cast<uint8_t*>(bytes.data()));
  return bytes;
}

struct Reader {
  const char* what;
  const char* name;  // in the user folder
  size_t bound;
  // What a good file holds, so that an oversized one is refused, not just
  // found wanting.
  std::string contents;
  bool (*keepsFallback)(const std::string& path);
};

TEST(OutsideFiles, EveryReaderRefusesWhatIsNotItsFile) {
  const Reader readers[] = {
      {"settings", QV_INI_NAME, QV_INI_SIZE_MAX, "pfw=8\nSkin=other.skin\n", settingsKept},
      {"key file", QV_KEY_FILE, QV_KEY_FILE_SIZE_MAX, std::string(QV_KEY_FILE_SIZE, '\5'), keysKept},
      {"replay", "demo.qvm", QV_REPLAY_SIZE_MAX, replayHeader(), replayKept},
  };
  QVWatchdog watchdog(60);
  for (const Reader& reader : readers) {
    for (const QVHostileCase& c : QV_HOSTILE_CASES) {
      QVFolderSandbox folders;
      const std::string path = folders.user.file(reader.name);
      ASSERT_TRUE(QVHostile_make(c.kind, path, reader.contents, reader.bound)) << reader.what << ", " << c.what;
      QVMessageCapture capture;
      EXPECT_TRUE(reader.keepsFallback(path)) << reader.what << ", " << c.what;
      EXPECT_EQ(capture.messages, std::vector<std::string>{QVHostile_message(c.kind, path, reader.bound)})
          << reader.what << ", " << c.what;
    }
  }
}

// A settings file right at the bound reads whole, its last line without a
// line break; an endless one is read only up to the bound.
TEST(OutsideFiles, SettingsReaderStopsAtItsBoundAndNotBefore) {
  QVWatchdog watchdog(60);
  QVFolderSandbox folders;
  const std::string first = "pfh=12\n", last = "pfw=8";
  folders.user.write(QV_INI_NAME, first + std::string(QV_INI_SIZE_MAX - first.size() - last.size(), '\n') + last);
  QVOptions options = defaults();
  QVMessageCapture capture;
  QVIni_load(&options);
  EXPECT_EQ(options[QV_OPT_PFH], 12);
  EXPECT_EQ(options[QV_OPT_PFW], 8);
  EXPECT_TRUE(capture.messages.empty());

  QVFile endless(std::fopen("/dev/zero", "rb"));
  ASSERT_TRUE(endless);
  options = defaults();
  QVIni_readFile(&options, endless.get());
  EXPECT_EQ(options, defaults());
}

}  // namespace
