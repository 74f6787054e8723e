/*
 * Runs the folder check on a writable, a missing and a read-only folder, and compares its return
 * value and captured messages with what is expected. The read-only case passes its verdict from a
 * forked child through the exit status, since the messages are captured in the child's own memory.
 */
#include "files/writable.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "files/message.h"
#include "files/test_temp_folder.h"

namespace {

TEST(FolderWritable, AWritableFolderIsLeftAsItWas) {
  QVTempFolder folder;
  QVMessageCapture capture;
  EXPECT_EQ(QVFolder_checkWritable(folder.path.c_str()), 1);
  EXPECT_TRUE(folder.names().empty());
  EXPECT_TRUE(capture.messages.empty());
}

TEST(FolderWritable, AMissingFolderSaysWhereAndWhy) {
  QVTempFolder folder;
  const std::string missing = folder.file("gone");
  QVMessageCapture capture;
  EXPECT_EQ(QVFolder_checkWritable(missing.c_str()), 0);
  ASSERT_EQ(capture.messages.size(), 1u);
  EXPECT_NE(capture.messages[0].find(missing + " (No such file or directory)"), std::string::npos)
      << capture.messages[0];
  EXPECT_NE(capture.messages[0].find("will not be kept"), std::string::npos);
}

// Permissions stop everybody but the superuser, so the check runs as
// nobody in a child of its own.
TEST(FolderWritable, AFolderWithoutTheRightToWriteIsRefused) {
  QVTempFolder folder;
  ASSERT_EQ(::chmod(folder.path.c_str(), 0555), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    // The group is changed first, as after setuid the process would no longer have the right to do
    // it. Status 3 means the drop failed, 1 that the check gave a wrong result or message.
    if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    QVMessageCapture capture;
    const int writable = QVFolder_checkWritable(folder.path.c_str());
    const bool said = capture.messages.size() == 1 &&
                      capture.messages[0].find("(Permission denied)") != std::string::npos;
    ::_exit(writable == 0 && said ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::chmod(folder.path.c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(folder.names().empty());
}

}  // namespace
