// Folders a save cannot write to, made even when the tests run as root,
// whom permission bits do not stop: a folder that is a regular file, a
// file-size limit (the full disk's stand-in) and a read-only folder, whose
// save runs in a child that drops to uid and gid 65534. For the tests of
// every save: each failure is said once, with the path and the reason, and
// the old file is kept.
#pragma once

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "files/message.h"
#include "files/test_temp_folder.h"

enum class QVUnwritableKind { FOLDER_IS_A_FILE, SIZE_LIMIT, READ_ONLY_FOLDER };

struct QVUnwritableCase {
  const char* what;
  QVUnwritableKind kind;
  const char* reason;  // strerror's text
};

inline constexpr QVUnwritableCase QV_UNWRITABLE_CASES[] = {
    {"a folder that is a regular file", QVUnwritableKind::FOLDER_IS_A_FILE, "Not a directory"},
    {"a file-size limit", QVUnwritableKind::SIZE_LIMIT, "File too large"},
    {"a read-only folder", QVUnwritableKind::READ_ONLY_FOLDER, "Permission denied"},
};

inline constexpr const char* QV_UNWRITABLE_OLD = "old";

// Runs body as uid and gid 65534 in a child of its own (as it is when not
// root) and returns the messages it gave; "child failed" when it could not
// run.
inline std::vector<std::string> QVTest_messagesAsNobody(const std::function<void()>& body) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {"child failed"};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
      ::_exit(1);
    }
    std::string said;
    {
      QVMessageCapture capture;
      body();
      for (const std::string& message : capture.messages) said.append(message).push_back('\0');
    }
    const bool sent = ::write(pipeEnds[1], said.data(), said.size()) == static_cast<ssize_t>(said.size());
    ::_exit(sent ? 0 : 1);
  }
  ::close(pipeEnds[1]);
  std::string said;
  char chunk[4096];
  for (ssize_t got; (got = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0;) said.append(chunk, static_cast<size_t>(got));
  ::close(pipeEnds[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return {"child failed"};
  }
  std::vector<std::string> messages;
  for (size_t start = 0, end; (end = said.find('\0', start)) != std::string::npos; start = end + 1) {
    messages.push_back(said.substr(start, end - start));
  }
  return messages;
}

// What a save into an unwritable folder did.
struct QVUnwritableResult {
  std::vector<std::string> messages;
  std::string expected;            // the one message it should give
  std::string left;                // what the folder's file holds afterwards
  std::vector<std::string> names;  // what the folder holds afterwards
};

// Makes the case's folder, with an old file of the name in it where it can
// hold one, and runs save(folder) on it.
inline QVUnwritableResult QVUnwritable_save(const QVUnwritableCase& c, const std::string& name,
                                            const std::function<void(const std::string& folder)>& save) {
  QVTempFolder base;
  QVUnwritableResult result;
  const std::string folder = base.file("folder");
  result.expected = "Could not save " + folder + "/" + name + ": " + c.reason + "\n";
  if (c.kind == QVUnwritableKind::FOLDER_IS_A_FILE) {
    base.write("folder", QV_UNWRITABLE_OLD);
    QVMessageCapture capture;
    save(folder);
    result.messages = capture.messages;
    result.left = QV_UNWRITABLE_OLD;
    return result;
  }
  ::mkdir(folder.c_str(), 0755);
  base.write("folder/" + name, QV_UNWRITABLE_OLD);
  if (c.kind == QVUnwritableKind::SIZE_LIMIT) {
    QVMessageCapture capture;
    {
      QVFileSizeLimit limit(QVTempFolder::read(folder + "/" + name).size() + 1);
      save(folder);
    }
    result.messages = capture.messages;
  } else {
    ::chmod(base.path.c_str(), 0755);
    ::chmod(folder.c_str(), 0555);
    result.messages = QVTest_messagesAsNobody([&] { save(folder); });
    ::chmod(folder.c_str(), 0755);
  }
  result.left = QVTempFolder::read(folder + "/" + name);
  for (const auto& entry : std::filesystem::directory_iterator(folder)) result.names.push_back(entry.path().filename());
  return result;
}
