#include "files/write.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "files/files.h"
#include "files/message.h"
#include "files/test_hostile_files.h"
#include "files/test_temp_folder.h"
#include "files/test_unwritable.h"

namespace {

// Sets a path's times to `seconds` ago, without following a link.
void age(const std::string& path, long seconds) {
  timeval times[2] = {};
  times[0].tv_sec = times[1].tv_sec = std::time(nullptr) - seconds;
  ASSERT_EQ(::lutimes(path.c_str(), times), 0) << path;
}

std::vector<std::string> sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

constexpr long HOURS = 60 * 60;

// What a save of "qv.ini" does to what lies beside it: only the stale
// temporaries of its own kind go.
TEST(StaleTemporaries, OnlyOurOwnOldUnlockedOnesGoBeforeASave) {
  struct Case {
    const char* name;
    long age;
    bool removed;
  };
  const Case cases[] = {
      {"qv.ini.aB3xY9", 2 * HOURS, true},  // a killed save's
      {"qv.ini.Zz0000", 25 * HOURS, true},
      {"qv.ini.fresh1", 0, false},  // another copy saving now
      {"qv.ini.nearly", QV_TEMPORARY_STALE_SECONDS - 60, false},
      {"qv.ini.ab3xy", 2 * HOURS, false},    // five characters
      {"qv.ini.ab3xy9z", 2 * HOURS, false},  // seven
      {"qv.ini.ab-xy9", 2 * HOURS, false},   // not mkstemp's characters
      {"qv.ini~abcdef", 2 * HOURS, false},
      {"xqv.ini.abcdef", 2 * HOURS, false},  // another file's
      {"qv.ini.XXXXXX", 2 * HOURS, true},    // mkstemp may draw any six
      {"qv-keys.043.abcdef", 2 * HOURS, false},
  };
  QVTempFolder folder;
  for (const Case& c : cases) {
    folder.write(c.name, "half a file");
    age(folder.file(c.name), c.age);
  }
  // Of the exact form and old, but not a regular file, or locked by the
  // copy that writes it.
  ASSERT_EQ(::mkdir(folder.file("qv.ini.folder").c_str(), 0700), 0);
  age(folder.file("qv.ini.folder"), 2 * HOURS);
  ASSERT_EQ(::symlink(folder.file("qv.ini.aB3xY9").c_str(), folder.file("qv.ini.linked").c_str()), 0);
  age(folder.file("qv.ini.linked"), 2 * HOURS);
  ASSERT_EQ(::mkfifo(folder.file("qv.ini.pipe00").c_str(), 0600), 0);
  age(folder.file("qv.ini.pipe00"), 2 * HOURS);
  folder.write("qv.ini.locked", "recording, paused");
  QVFile held(std::fopen(folder.file("qv.ini.locked").c_str(), "r"));
  ASSERT_EQ(::flock(::fileno(held.get()), LOCK_EX), 0);
  age(folder.file("qv.ini.locked"), 2 * HOURS);

  QVWatchdog watchdog(30);
  QVMessageCapture capture;
  ASSERT_EQ(QVFile_replace(folder.file("qv.ini").c_str(), "pfw=8\n"), 1);
  EXPECT_TRUE(capture.messages.empty());

  std::vector<std::string> expected = {"qv.ini", "qv.ini.folder", "qv.ini.linked", "qv.ini.pipe00", "qv.ini.locked"};
  for (const Case& c : cases) {
    if (!c.removed) expected.push_back(c.name);
  }
  EXPECT_EQ(sorted(folder.names()), sorted(expected));
  EXPECT_EQ(QVTempFolder::read(folder.file("qv.ini")), "pfw=8\n");
}

// A second copy saving the same file at the same moment never loses its
// temporary: it is fresh and locked while written.
TEST(StaleTemporaries, ATemporaryBeingWrittenIsKeptByAnotherSave) {
  QVTempFolder folder;
  const std::string target = folder.file("qv-keys.043");
  QVTemporaryFile other;
  std::string reason;
  const int descriptor = QVTemporaryFile_make(&other, target.c_str(), &reason);
  ASSERT_GE(descriptor, 0) << reason;
  age(other.path, 2 * HOURS);  // even one that looks old
  ASSERT_EQ(QVFile_replace(target.c_str(), "keys"), 1);
  EXPECT_TRUE(std::filesystem::exists(other.path));
  EXPECT_EQ(::write(descriptor, "mine", 4), 4);
  EXPECT_EQ(::close(descriptor), 0);
  EXPECT_EQ(QVTemporaryFile_putInPlace(&other, target.c_str(), &reason), 1) << reason;
  EXPECT_EQ(QVTempFolder::read(target), "mine");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"qv-keys.043"});
}

// Something in the file's place that is not a regular file is left alone,
// without blocking, and said.
TEST(FileReplace, AnythingButARegularFileInItsPlaceIsLeftAlone) {
  QVWatchdog watchdog(30);
  for (const QVHostileCase& c : QV_HOSTILE_CASES) {
    if (c.kind == QVHostileKind::OVERSIZED) continue;
    QVTempFolder folder;
    const std::string target = folder.file("qv.ini");
    ASSERT_TRUE(QVHostile_make(c.kind, target, "", 0)) << c.what;
    QVMessageCapture capture;
    EXPECT_EQ(QVFile_replace(target.c_str(), "pfw=8\n"), 0) << c.what;
    EXPECT_EQ(capture.messages, std::vector<std::string>{"Could not save " + target + ": not a regular file\n"})
        << c.what;
    EXPECT_EQ(folder.names(), std::vector<std::string>{"qv.ini"}) << c.what;
  }
}

// The silent trial a screen makes before it says a save will be kept.
TEST(FileCanReplace, TriesTheWholeContentsAndLeavesNothing) {
  for (const QVUnwritableCase& c : QV_UNWRITABLE_CASES) {
    const QVUnwritableResult result = QVUnwritable_save(c, "qv.ini", [](const std::string& folder) {
      if (QVFile_canReplace((folder + "/qv.ini").c_str(), "pfw=8\n")) QVMessage_report("can replace\n");
    });
    EXPECT_EQ(result.messages, std::vector<std::string>{}) << c.what;
    EXPECT_EQ(result.left, QV_UNWRITABLE_OLD) << c.what;
  }
  QVTempFolder folder;
  folder.write("qv.ini", "old");
  EXPECT_EQ(QVFile_canReplace(folder.file("qv.ini").c_str(), "pfw=8\n"), 1);
  EXPECT_EQ(QVTempFolder::read(folder.file("qv.ini")), "old");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"qv.ini"});
}

TEST(FailedSaves, ReplaceAndAppendSayOnceWhatAndWhy) {
  for (const QVUnwritableCase& c : QV_UNWRITABLE_CASES) {
    for (const bool append : {false, true}) {
      SCOPED_TRACE(std::string(append ? "append" : "replace") + " in " + c.what);
      const QVUnwritableResult result = QVUnwritable_save(c, "file", [append](const std::string& folder) {
        const std::string path = folder + "/file";
        const std::string contents = "a line longer than the old file\n";
        EXPECT_LE(append ? QVFile_append(path.c_str(), contents) : QVFile_replace(path.c_str(), contents), 0);
      });
      EXPECT_EQ(result.messages, std::vector<std::string>{result.expected});
      EXPECT_EQ(result.left, QV_UNWRITABLE_OLD);
    }
  }
  QVFolderSandbox folders;
  const std::string name(QV_PATH_MAX, 'n');
  QVMessageCapture capture;
  EXPECT_EQ(QVPath_replaceUserFile(name.c_str(), "x"), 0);
  EXPECT_EQ(QVPath_appendUserFile(name.c_str(), "x"), -1);
  const std::string tooLong = "Could not save " + name + ": its path in the user folder is too long\n";
  EXPECT_EQ(capture.messages, (std::vector<std::string>{tooLong, tooLong}));
}

// Permission denied is not a missing file: said, with the reason.
TEST(FileOpenForReading, AFileThatCannotBeReadIsSaidAndAMissingOneIsNot) {
  QVTempFolder folder;
  const std::string locked = folder.write("qv.ini", "pfw=8\n");
  ::chmod(locked.c_str(), 0600);
  ::chmod(folder.path.c_str(), 0755);
  const std::vector<std::string> said = QVTest_messagesAsNobody([&] {
    std::string contents;
    if (QVFile_openForReading(locked.c_str(), 64) || QVFile_readWhole(locked.c_str(), 64, &contents)) {
      QVMessage_report("opened\n");
    }
    if (QVFile_openForReading(folder.file("missing").c_str(), 64)) QVMessage_report("opened\n");
    if (QVFile_openForReading(folder.file("qv.ini/below").c_str(), 64)) QVMessage_report("opened\n");
  });
  const std::string denied = "ignoring " + locked + ": cannot be read: Permission denied\n";
  EXPECT_EQ(said, (std::vector<std::string>{denied, denied}));
}

}  // namespace
