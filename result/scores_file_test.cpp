#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/files.h"
#include "files/message.h"
#include "files/test_hostile_files.h"
#include "files/test_temp_folder.h"
#include "result/result.h"
#include "result/test_player.h"

namespace {

struct ScoresFile : testing::Test {
  QVFolderSandbox folders;
  QVMessageCapture messages;
  std::string path = folders.user.file(QV_SCORES_FILE);

  // Appends one entry and returns what went to standard output.
  static std::string append(const std::string& report, const std::string& summary) {
    testing::internal::CaptureStdout();
    QVResult_appendToScoresFile(report, summary);
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(ScoresFile, TwoGamesLeaveTwoEntries) {
  QVTestPlayer first, second;
  first.game.pieces = 1;
  second.game.pieces = 2;
  std::string report1, summary1, report2, summary2;
  QVResult_buildReport(&report1, &first.view);
  QVResult_buildOptionsSummary(&summary1, &first.view);
  QVResult_buildReport(&report2, &second.view);
  QVResult_buildOptionsSummary(&summary2, &second.view);

  EXPECT_EQ(append(report1, summary1), report1 + summary1);
  EXPECT_EQ(append(report2, summary2), report2 + summary2);
  EXPECT_EQ(QVTempFolder::read(path), "\n\n\n" + report1 + summary1 + "\n\n\n" + report2 + summary2);
  EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ScoresFile, ExtendsTheFileAlreadyThere) {
  folders.user.write(QV_SCORES_FILE, "older games\n");
  append("report\n", "summary\n");
  EXPECT_EQ(QVTempFolder::read(path), "older games\n\n\n\nreport\nsummary\n");
}

// Root may write anywhere, so the file-size limit stands for a full disk.
TEST_F(ScoresFile, AnUnwritableFileIsSkippedAndSaid) {
  folders.user.write(QV_SCORES_FILE, "older games\n");
  {
    QVFileSizeLimit limit(20);
    append("a report longer than the limit\n", "summary\n");
  }
  // Nothing of the entry is left half-written.
  EXPECT_EQ(QVTempFolder::read(path), "older games\n");
  EXPECT_EQ(messages.messages, std::vector<std::string>{"Could not save " + path + ": File too large\n"});
  messages.messages.clear();
  append("report\n", "summary\n");
  EXPECT_EQ(QVTempFolder::read(path), "older games\n\n\n\nreport\nsummary\n");
}

TEST_F(ScoresFile, NoUserFolderIsSkippedAndSaid) {
  userFolder = QVFolderSandbox::folder(QVTempFolder{});  // removed again at once
  EXPECT_EQ(append("report\n", "summary\n"), "");
  EXPECT_EQ(messages.messages, std::vector<std::string>{"Could not save " + std::string(userFolder.data()) + "/" +
                                                        QV_SCORES_FILE + ": No such file or directory\n"});
}

// Anything but a regular file in the scores file's place is left alone
// and never waited on, and nothing is echoed; the player is told why.
TEST_F(ScoresFile, NoRegularFileIsSkippedWithoutBlocking) {
  QVWatchdog watchdog(30);
  for (const QVHostileCase& c : QV_HOSTILE_CASES) {
    if (c.kind == QVHostileKind::OVERSIZED) continue;  // a big scores file is still the player's
    QVFolderSandbox fresh;
    const std::string where = fresh.user.file(QV_SCORES_FILE);
    ASSERT_TRUE(QVHostile_make(c.kind, where, "", 0)) << c.what;
    EXPECT_EQ(append("report\n", "summary\n"), "") << c.what;
    EXPECT_EQ(messages.messages, std::vector<std::string>{"Could not save " + where + ": not a regular file\n"})
        << c.what;
    messages.messages.clear();
  }
}

}  // namespace
