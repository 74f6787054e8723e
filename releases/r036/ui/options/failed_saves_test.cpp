// Every release's settings and key files in a folder that cannot take
// them: each save says once what it could not write and why, and leaves
// the old file as it was. (Here, as this is the one test program that
// links all three releases' files.)
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "files/files.h"
#include "files/test_hostile_files.h"
#include "files/test_unwritable.h"
#include "options/apply.h"
#include "options/ini.h"
#include "releases/r036/ui/options/input036.h"
#include "releases/r036/ui/options/settings036.h"
#include "releases/r041/ui/options/input041.h"
#include "releases/r041/ui/options/settings041.h"
#include "runner/input.h"

namespace {

// One way to save a file: the label for the test trace, the file name expected in the folder, and
// the call that saves into a given folder.
struct QVSaveKind {
  const char* what;
  const char* name;
  std::function<void(const std::string& folder)> save;
};

std::vector<QVSaveKind> saveKinds() {
  return {
      {"0.45 settings", QV_INI_NAME,
       [](const std::string& folder) {
         QVFolderSandbox folders;
         // Release 0.45 finds its folder through the global userFolder, so the case's folder is
         // copied there. snprintf cuts a path that is too long instead of writing past the array.
         std::snprintf(userFolder.data(), userFolder.size(), "%s", folder.c_str());
         EXPECT_EQ(QVIni_save(&QV_DEFAULT_OPTIONS), 0);
       }},
      {"0.45 keys", QV_KEY_FILE,
       [](const std::string& folder) {
         QVFolderSandbox folders;
         std::snprintf(userFolder.data(), userFolder.size(), "%s", folder.c_str());
         QVInput input;
         // No result is checked here; a failed save shows in the messages and the old file, which
         // the test compares for all kinds.
         QVInput_saveBindings(&input, QV_KEY_FILE);
       }},
      {"0.41 settings", QV_INI_NAME_041,
       [](const std::string& folder) {
         // The older releases' savers take a whole path, so folder and name are joined and no
         // global is touched.
         EXPECT_EQ(QVIni041_save(&QV_DEFAULT_OPTIONS_041, (folder + "/" + QV_INI_NAME_041).c_str()), 0);
       }},
      {"0.41 keys", QV_KEY_FILE_041,
       [](const std::string& folder) {
         QVInput input;
         EXPECT_EQ(QVInput041_saveBindings(&input, (folder + "/" + QV_KEY_FILE_041).c_str()), 0);
       }},
      {"0.36 settings", QV_INI_NAME_036,
       [](const std::string& folder) {
         EXPECT_EQ(QVIni036_save(&QV_DEFAULT_OPTIONS_036, (folder + "/" + QV_INI_NAME_036).c_str()), 0);
       }},
      {"0.36 keys", QV_KEY_FILE_036,
       [](const std::string& folder) {
         QVInput input;
         EXPECT_EQ(QVInput036_saveBindings(&input, (folder + "/" + QV_KEY_FILE_036).c_str()), 0);
       }},
  };
}

TEST(FailedSaves, EverySettingsAndKeyFileSaysOnceWhatItCouldNotWriteAndWhy) {
  for (const QVSaveKind& kind : saveKinds()) {
    for (const QVUnwritableCase& c : QV_UNWRITABLE_CASES) {
      SCOPED_TRACE(std::string(kind.what) + " in " + c.what);
      const QVUnwritableResult result = QVUnwritable_save(c, kind.name, kind.save);
      // Comparing whole lists catches a silent failure and a repeated message as well as a wrong
      // text.
      EXPECT_EQ(result.messages, std::vector<std::string>{result.expected});
      EXPECT_EQ(result.left, QV_UNWRITABLE_OLD);
      // When the folder is itself a file there is no listing to compare. Otherwise the old file
      // must be the only name left.
      if (c.kind != QVUnwritableKind::FOLDER_IS_A_FILE) {
        EXPECT_EQ(result.names, std::vector<std::string>{kind.name}) << "a temporary left behind";
      }
    }
  }
}

// A file there that cannot be read is said with its reason and leaves the
// defaults; a missing one is silent.
TEST(FailedReads, AnUnreadableFileIsSaidAndKeepsTheDefaults) {
  QVTempFolder folder;
  const std::string ini = folder.write(QV_INI_NAME_041, "Width=4\n");
  // The records would read {7, 7, 7}, so a file that was read after all could not pass for the
  // defaults.
  const std::string keys = folder.write(QV_KEY_FILE_036, std::string(QV_KEY_FILE_SIZE, '\x07'));
  ::chmod(ini.c_str(), 0600);
  ::chmod(keys.c_str(), 0600);
  ::chmod(folder.path.c_str(), 0755);
  // Mode 0600 keeps other users from opening the files, while 0755 still lets them reach the
  // folder. The loads run as such a user because root is not stopped by file modes.
  const std::vector<std::string> said = QVTest_messagesAsNobody([&] {
    QVOptions041 options = QV_DEFAULT_OPTIONS_041;
    QVIni041_load(&options, ini.c_str());
    QVInput input;
    QVInput036_loadBindings(&input, keys.c_str());
    QVBindings defaults{};
    // Decoding no bytes gives release 0.36's defaults, including a second set that binds nothing,
    // which is what a refused file must leave.
    QVKeyFile036_decode(&defaults, {});
    // A difference is reported as a message, so it becomes an extra entry in the list compared
    // below and fails the test there.
    if (options != QV_DEFAULT_OPTIONS_041 || input.bindings != defaults) QVMessage_report("defaults not kept\n");
    // The missing file must add nothing to the two messages expected.
    QVIni041_load(&options, folder.file("missing.ini").c_str());
  });
  EXPECT_EQ(said, (std::vector<std::string>{"ignoring " + ini + ": cannot be read: Permission denied\n",
                                            "ignoring " + keys + ": cannot be read: Permission denied\n"}));
}

}  // namespace
