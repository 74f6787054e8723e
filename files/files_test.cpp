/*
 * Checks path splitting and joining, the search through the user, skin and program folders,
 * replacing user files, guarded reading and start-up. The folders sit in global buffers
 * (userFolder, skinFolder, programFolder), so tests that search or write first create a
 * QVFolderSandbox, which points the buffers at temporary folders. The start-up tests then let
 * QVPath_init or QVPath_initForProgram set the same buffers anew from the program's path, the
 * marker file and the environment. Tests that meet a FIFO or a device also hold a QVWatchdog and
 * compare the messages gathered by a QVMessageCapture.
 */
#include "files/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "files/message.h"
#include "files/test_hostile_files.h"
#include "files/test_temp_folder.h"

namespace {

TEST(PathGetFolder, Splits) {
  struct Case {
    std::string path, folder;
  };
  // The path is cut at its last slash, backslash or colon, and that separator is dropped, so
  // "/game.exe" leaves an empty folder, which is not the same as ".". The answer is "." when there
  // is no separator, and also when the folder is too long: 258 characters are kept, 259 are not.
  const Case cases[] = {
      {"D:\\games\\game.exe", "D:\\games"},
      {"D:game.exe", "D"},
      {"/game.exe", ""},
      {"/usr/games/qv", "/usr/games"},
      {"skins/blue/blue.skin", "skins/blue"},
      {"game.exe", "."},
      {"", "."},
      {"a/b\\c", "a/b"},
      {std::string(258, 'f') + "/x", std::string(258, 'f')},
      {std::string(259, 'f') + "/x", "."},
  };
  for (const Case& c : cases) {
    QVPathBuffer folder;
    // Filled with a visible character, so a buffer left unwritten or without its terminator cannot
    // pass for a right answer, the empty one least of all.
    folder.fill('#');
    QVPath_getFolder(&folder, c.path.c_str());
    EXPECT_EQ(std::string(folder.data()), c.folder) << c.path;
  }
}

TEST(PathJoin, FolderAndName) {
  struct Case {
    std::string folder, name;
    int fits;
    std::string joined;
  };
  const std::string folder250(250, 'f');
  // The joined length may reach 257: 250 + 1 + 6 fits, 250 + 1 + 7 does not. A name that starts
  // with a slash, a backslash or a drive ignores the folder but keeps the same bound. A join that
  // does not fit returns 0 and leaves an empty string, never a cut path.
  const Case cases[] = {
      {".", "qv.ini", 1, "./qv.ini"},
      {"/home/p", "qv.ini", 1, "/home/p/qv.ini"},
      {"", "x", 1, "/x"},
      {"skins", "/usr/share/qv/a.bmp", 1, "/usr/share/qv/a.bmp"},
      {"skins", "\\data\\a.bmp", 1, "\\data\\a.bmp"},
      {"skins", "D:\\data\\blocks.bmp", 1, "D:\\data\\blocks.bmp"},
      {"skins", "", 1, "skins/"},
      {folder250, "123456", 1, folder250 + "/123456"},
      {folder250, "1234567", 0, ""},
      {folder250, "0123456789", 0, ""},
      {".", "/" + std::string(256, 'n'), 1, "/" + std::string(256, 'n')},
      {".", "/" + std::string(257, 'n'), 0, ""},
  };
  for (const Case& c : cases) {
    QVPathBuffer joined;
    joined.fill('#');
    EXPECT_EQ(QVPath_join(&joined, c.folder.c_str(), c.name.c_str()), c.fits) << c.folder << " + " << c.name;
    EXPECT_EQ(std::string(joined.data()), c.joined) << c.folder << " + " << c.name;
  }
}

TEST(PathFind, UserThenSkinThenProgramFolder) {
  QVFolderSandbox folders;
  QVPathBuffer found;
  EXPECT_EQ(QVPath_find(&found, "a.bmp"), 0);
  // The files are added from the last folder searched to the first and none is removed, so each
  // new find has to prefer the new file over those already there.
  folders.program.write("a.bmp", "program");
  ASSERT_EQ(QVPath_find(&found, "a.bmp"), 1);
  EXPECT_EQ(std::string(found.data()), folders.program.file("a.bmp"));
  folders.skin.write("a.bmp", "skin");
  ASSERT_EQ(QVPath_find(&found, "a.bmp"), 1);
  EXPECT_EQ(std::string(found.data()), folders.skin.file("a.bmp"));
  folders.user.write("a.bmp", "user");
  ASSERT_EQ(QVPath_find(&found, "a.bmp"), 1);
  EXPECT_EQ(std::string(found.data()), folders.user.file("a.bmp"));
}

TEST(PathFind, NameTooLongForOneFolderTriesTheNext) {
  QVFolderSandbox folders;
  // Makes the folder exactly 250 characters long: with a sandbox path of 20, that is 20 + 1 + 229.
  // Adding a slash and the ten-letter name gives 261, over the 257 a join accepts. The sandbox
  // path must itself be shorter than 249 characters for the count of letters to stay above zero.
  std::string deep = folders.user.path + "/" + std::string(250 - folders.user.path.size() - 1, 'd');
  ASSERT_TRUE(std::filesystem::create_directory(deep));
  std::snprintf(userFolder.data(), userFolder.size(), "%s", deep.c_str());
  std::string name = "abcdefghij";
  // The file does exist, so the search passes it over for the length of its path and not because
  // it is missing.
  std::ofstream(deep + "/" + name) << "unreachable";
  folders.program.write(name, "program");
  QVPathBuffer found;
  ASSERT_EQ(QVPath_find(&found, name.c_str()), 1);
  EXPECT_EQ(std::string(found.data()), folders.program.file(name));
}

TEST(PathFind, AbsoluteNamesAreLookedUpUnchanged) {
  QVFolderSandbox folders;
  std::string path = folders.program.write("abs.bmp", "x");
  QVPathBuffer found;
  // The full path is given while the sandbox folders are in force; putting any of them in front of
  // it would name a file that does not exist.
  ASSERT_EQ(QVPath_find(&found, path.c_str()), 1);
  EXPECT_EQ(std::string(found.data()), path);
}

TEST(PathSkinFolder, FollowsTheSkinFile) {
  QVFolderSandbox folders;
  folders.program.write("blocks.bmp", "program");
  QVTempFolder other;
  other.write("blocks.bmp", "other");
  // No blue.skin is ever written: the skin folder comes from the text of the path alone. The image
  // in it must then win over the one in the program folder.
  QVPath_setSkinFolder((other.path + "/blue.skin").c_str());
  EXPECT_EQ(std::string(skinFolder.data()), other.path);
  QVPathBuffer found;
  ASSERT_EQ(QVPath_find(&found, "blocks.bmp"), 1);
  EXPECT_EQ(std::string(found.data()), other.file("blocks.bmp"));
  // A bare file name has no folder part, so the skin folder falls back to the current folder
  // instead of keeping the last one.
  QVPath_setSkinFolder("plain.skin");
  EXPECT_STREQ(skinFolder.data(), ".");
}

TEST(PathSkinPath, OneBoundAndOneLine) {
  QVFolderSandbox folders;
  // QV_PATH_MAX counts characters without the terminator: a path of just that length is stored
  // whole, and one more is refused.
  const std::string longest(QV_PATH_MAX, 's');
  EXPECT_EQ(QVPath_setSkinPath(longest.c_str()), 1);
  EXPECT_EQ(std::string(skinPath.data()), longest);
  EXPECT_EQ(QVPath_setSkinPath((longest + "x").c_str()), 0);
  EXPECT_EQ(std::string(skinPath.data()), longest);
  // A line break of either kind is refused, and a refused path leaves the stored one as it was.
  // The empty path is no refusal: it is accepted and clears the stored path.
  EXPECT_EQ(QVPath_setSkinPath("a\nb"), 0);
  EXPECT_EQ(QVPath_setSkinPath("a\rb"), 0);
  EXPECT_EQ(std::string(skinPath.data()), longest);
  EXPECT_EQ(QVPath_setSkinPath(""), 1);
  EXPECT_STREQ(skinPath.data(), "");
}

TEST(PathOpen, ReadsBySearchWritesToTheUserFolder) {
  QVFolderSandbox folders;
  EXPECT_EQ(QVPath_open("qv-keys.043", "rb"), nullptr);
  folders.program.write("qv-keys.043", "keys");
  {
    // The file lies only in the program folder, the last one searched, so opening it by its bare
    // name shows that reading goes through the search.
    QVFile file(QVPath_open("qv-keys.043", "rb"));
    ASSERT_TRUE(file);
    char text[5] = {};
    EXPECT_EQ(std::fread(text, 1, 4, file.get()), 4u);
    EXPECT_STREQ(text, "keys");
  }
  {
    // The inner block closes the file at its end, which flushes the text before it is read back
    // below.
    QVFile file(QVPath_open("qv-scores.txt", "a"));
    ASSERT_TRUE(file);
    std::fputs("score", file.get());
  }
  EXPECT_EQ(QVTempFolder::read(folders.user.file("qv-scores.txt")), "score");
  EXPECT_FALSE(QVPath_exists(folders.program.file("qv-scores.txt").c_str()));
  EXPECT_EQ(QVPath_open(nullptr, "r"), nullptr);
  EXPECT_EQ(QVPath_open("x", nullptr), nullptr);
}

TEST(PathOpen, WritePathThatDoesNotFitFails) {
  QVFolderSandbox folders;
  // The name alone uses up the whole length, so with the user folder and a slash before it the
  // path cannot fit. The open must fail and not create a file under a shortened name.
  std::string name(QV_PATH_MAX, 'n');
  EXPECT_EQ(QVPath_open(name.c_str(), "w"), nullptr);
  QVPathBuffer path;
  EXPECT_EQ(QVPath_userFile(&path, name.c_str()), 0);
}

TEST(PathReplaceUserFile, WritesWholeFilesOnly) {
  QVFolderSandbox folders;
  ASSERT_EQ(QVPath_replaceUserFile("keys", "first"), 1);
  ASSERT_EQ(QVPath_replaceUserFile("keys", "second"), 1);
  EXPECT_EQ(QVTempFolder::read(folders.user.file("keys")), "second");
  // A folder under the target's name makes the replacement fail at a point where new contents may
  // already have been written elsewhere; the count below shows that nothing of them stays.
  std::filesystem::create_directory(folders.user.file("dir"));
  EXPECT_EQ(QVPath_replaceUserFile("dir", "x"), 0);
  size_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folders.user.path)) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 2u);  // "keys" and "dir", no temporary left behind
}

TEST(FileReplace, FileSizeLimitFailsTheWriteInsteadOfEndingTheProgram) {
  QVFolderSandbox folders;
  const std::string old = "pfw=8\n";
  folders.user.write("qv.ini", old);
  // In a child of its own: the signal's default would end the test program.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_DFL);
    // Only the soft limit is lowered, to 16 bytes, while 4096 are to be written. Going past it
    // raises SIGXFSZ, whose default action ends the process, so the replacement must hold the
    // signal off to be able to return 0. The child leaves through _exit, which runs no destructors
    // or exit handlers of the test program a second time.
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 16;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const int result = QVPath_replaceUserFile("qv.ini", std::string(4096, 'x'));
    struct sigaction after {};
    ::sigaction(SIGXFSZ, nullptr, &after);
    ::_exit(result == 0 && after.sa_handler == SIG_DFL ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "failed write reported as done, or signal not restored";
  // The old six bytes must survive the failed write, and the folder must hold no other name.
  EXPECT_EQ(QVTempFolder::read(folders.user.file("qv.ini")), old);
  EXPECT_EQ(folders.user.names(), std::vector<std::string>{"qv.ini"});
}

int handledSignals = 0;
void countSignal(int) { ++handledSignals; }

TEST(FileReplace, GivesTheFileSizeSignalBackAsItWas) {
  QVFolderSandbox folders;
  struct sigaction mine {}, saved {}, after {};
  // A handler of the test's own, unlike the default or ignored action, can only be found again
  // afterwards if it was really saved and put back. Both ways out are tried: a replacement that
  // succeeds and one that fails because its folder does not exist.
  mine.sa_handler = countSignal;
  sigemptyset(&mine.sa_mask);
  ASSERT_EQ(::sigaction(SIGXFSZ, &mine, &saved), 0);
  EXPECT_EQ(QVPath_replaceUserFile("qv.ini", "pfw=8\n"), 1);
  EXPECT_EQ(QVFile_replace(folders.user.file("no-folder/qv.ini").c_str(), "pfw=8\n"), 0);
  ::sigaction(SIGXFSZ, &saved, &after);
  EXPECT_EQ(after.sa_handler, countSignal);
  EXPECT_EQ(handledSignals, 0);
}

// ---- Reading outside files -------------------------------------------------

TEST(FileOpenForReading, RefusesAnythingButARegularFileWithinItsBound) {
  // One alarm covers the whole loop. Opening a FIFO for reading waits for a writer, and /dev/zero
  // never reaches an end, so a missing check would hang here without it.
  QVWatchdog watchdog(30);
  constexpr size_t bound = 64;
  for (const QVHostileCase& c : QV_HOSTILE_CASES) {
    QVTempFolder folder;
    const std::string path = folder.file("qv.ini");
    // With a bound of 64 the oversized file has 65 bytes and starts like a good settings file, so
    // only its size can be the reason to refuse it.
    ASSERT_TRUE(QVHostile_make(c.kind, path, "pfw=8\n", bound)) << c.what;
    QVMessageCapture capture;
    EXPECT_EQ(QVFile_openForReading(path.c_str(), bound), nullptr) << c.what;
    // The whole list is compared, so a refusal must give its reason exactly once.
    EXPECT_EQ(capture.messages, std::vector<std::string>{QVHostile_message(c.kind, path, bound)}) << c.what;
  }
}

TEST(FileOpenForReading, OpensRegularFilesUpToTheBoundForOrdinaryReads) {
  QVWatchdog watchdog(30);
  QVTempFolder folder;
  const std::string contents(64, 'k');
  const std::string path = folder.write("keys", contents);
  const std::string link = folder.file("link");
  ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
  QVMessageCapture capture;
  // A link to a regular file is accepted because the check looks at the opened file. The 64 bytes
  // equal the bound, which is still allowed.
  for (const std::string& name : {path, link}) {
    QVFile file = QVFile_openForReading(name.c_str(), contents.size());
    ASSERT_TRUE(file) << name;
    // The open uses O_NONBLOCK to get past a FIFO; the flag must be gone again before the caller
    // reads.
    EXPECT_EQ(::fcntl(::fileno(file.get()), F_GETFL) & O_NONBLOCK, 0) << name;
    // One byte more than expected is asked for, so surplus data would show up as a longer string.
    std::string read(contents.size() + 1, '\0');
    read.resize(std::fread(read.data(), 1, read.size(), file.get()));
    EXPECT_EQ(read, contents) << name;
  }
  // No file at all is the caller's silent fallback.
  EXPECT_EQ(QVFile_openForReading(folder.file("missing").c_str(), 64), nullptr);
  EXPECT_EQ(QVFile_openForReading(nullptr, 64), nullptr);
  EXPECT_TRUE(capture.messages.empty());
}

// The whole-file read behind the images and modules: the same refusals,
// and a good file read whole, right up to the bound.
TEST(FileReadWhole, ReadsARegularFileWithinItsBoundAndNothingElse) {
  QVWatchdog watchdog(30);
  constexpr size_t bound = 100000;  // more than one chunk of the read
  const std::string contents = [] {
    std::string bytes(bound, '\0');
    // The i / 251 term keeps the bytes from repeating every 256, so chunks that are lost, repeated
    // or swapped show. Byte 0 is 0, but byte 65536, the first of the second chunk, is 5: 65536 * 7
    // is a multiple of 256, and 65536 / 251 is 261, or 5 above 256.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
  }();
  for (const QVHostileCase& c : QV_HOSTILE_CASES) {
    QVTempFolder folder;
    const std::string path = folder.file("tune.it");
    ASSERT_TRUE(QVHostile_make(c.kind, path, "IMPM", bound)) << c.what;
    QVMessageCapture capture;
    // Old text is put in first, since a refused read must also empty the string.
    std::string read = "left over";
    EXPECT_EQ(QVFile_readWhole(path.c_str(), bound, &read), 0) << c.what;
    EXPECT_TRUE(read.empty()) << c.what;
    EXPECT_EQ(capture.messages, std::vector<std::string>{QVHostile_message(c.kind, path, bound)}) << c.what;
  }
  QVTempFolder folder;
  QVMessageCapture capture;
  std::string read;
  // An empty file is a success with empty contents; only the return value tells it from a missing
  // one. It comes second, when the string still holds the 100000 bytes read before.
  for (const std::string& good : {contents, std::string()}) {
    EXPECT_EQ(QVFile_readWhole(folder.write("good", good).c_str(), bound, &read), 1);
    EXPECT_EQ(read, good);
  }
  read = "left over";
  EXPECT_EQ(QVFile_readWhole(folder.file("missing").c_str(), bound, &read), 0);
  EXPECT_TRUE(read.empty());
  EXPECT_EQ(QVFile_readWhole(nullptr, bound, &read), 0);
  EXPECT_TRUE(capture.messages.empty());
}

TEST(PathOpenForReading, LooksTheNameUpAndReportsTheFoundPath) {
  QVWatchdog watchdog(30);
  QVFolderSandbox folders;
  const std::string fifo = folders.program.file("qv-keys.043");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  QVMessageCapture capture;
  EXPECT_EQ(QVPath_openForReading("qv-keys.043", 1024), nullptr);
  EXPECT_EQ(QVPath_open("qv-keys.043", "rb"), nullptr);
  // Both ways of opening refuse the FIFO, and each message names the full path that was found, not
  // the name asked for.
  EXPECT_EQ(capture.messages, std::vector<std::string>(2, "ignoring " + fifo + ": not a regular file\n"));
  // The user folder is searched first, so this file now hides the FIFO in the program folder.
  folders.user.write("qv-keys.043", "keys");
  EXPECT_TRUE(QVPath_openForReading("qv-keys.043", 1024));
  capture.messages.clear();
  EXPECT_EQ(QVPath_openForReading("missing", 1024), nullptr);
  EXPECT_EQ(QVPath_openForReading(nullptr, 1024), nullptr);
  EXPECT_TRUE(capture.messages.empty());
}

// ---- Start-up: the marker and the per-user folder --------------------------


TEST(PathInit, WithoutMarkerEverythingIsTheCurrentFolder) {
  QVFolderSandbox folders;
  QVTempFolder data;
  // A usable data folder is on offer, so only the absent marker can keep the start-up from making
  // a folder in it.
  QVScopedEnv xdg("XDG_DATA_HOME", data.path.c_str());
  QVPath_init((folders.program.path + "/qv").c_str());
  EXPECT_EQ(std::string(programFolder.data()), folders.program.path);
  EXPECT_STREQ(skinFolder.data(), ".");
  EXPECT_STREQ(userFolder.data(), ".");
  EXPECT_FALSE(QVPath_exists((data.path + "/Velmora").c_str()));
}

TEST(PathInit, MarkerMakesAndUsesThePerUserFolder) {
  QVFolderSandbox folders;
  folders.program.write("installed.ini", "");
  QVTempFolder data;
  // The share folder does not exist yet, so the start-up has to make each missing level of the
  // path and not just the last.
  QVScopedEnv xdg("XDG_DATA_HOME", (data.path + "/share").c_str());
  QVPath_init((folders.program.path + "/qv").c_str());
  const std::string expected = data.path + "/share/Velmora/quarven";
  EXPECT_EQ(std::string(userFolder.data()), expected);
  struct stat status;
  ASSERT_EQ(stat(expected.c_str(), &status), 0);
  EXPECT_TRUE(S_ISDIR(status.st_mode));

  // Written there, and found there first on the next start.
  folders.program.write("qv.ini", "program");
  ASSERT_EQ(QVPath_replaceUserFile("qv.ini", "user"), 1);
  // The second start finds the folder already there and must accept it just as well as one it has
  // made.
  QVPath_init((folders.program.path + "/qv").c_str());
  QVPathBuffer found;
  ASSERT_EQ(QVPath_find(&found, "qv.ini"), 1);
  EXPECT_EQ(std::string(found.data()), expected + "/qv.ini");
}

TEST(PathInit, DataFolderFromHomeWhenXdgIsUnsetOrRelative) {
  // The cast gives the list one element type, as a bare nullptr and a string literal have none in
  // common. A relative value counts as no value, as the XDG rules demand, so both rounds must end
  // below HOME.
  for (const char* xdgValue : {static_cast<const char*>(nullptr), "relative/share"}) {
    QVFolderSandbox folders;
    folders.program.write("installed.ini", "");
    QVTempFolder home;
    QVScopedEnv xdg("XDG_DATA_HOME", xdgValue);
    QVScopedEnv homeEnv("HOME", home.path.c_str());
    QVPath_init((folders.program.path + "/qv").c_str());
    EXPECT_EQ(std::string(userFolder.data()), home.path + "/.local/share/Velmora/quarven");
  }
}

TEST(PathInit, UnusableDataFolderKeepsTheCurrentFolder) {
  QVFolderSandbox folders;
  folders.program.write("installed.ini", "");
  QVTempFolder data;
  // A regular file stands where the data folder should be, so no folder can be made below it.
  std::string notAFolder = data.write("file", "x");
  {
    QVScopedEnv xdg("XDG_DATA_HOME", notAFolder.c_str());
    QVPath_init((folders.program.path + "/qv").c_str());
    EXPECT_STREQ(userFolder.data(), ".");
  }
  {
    QVScopedEnv xdg("XDG_DATA_HOME", nullptr);
    QVScopedEnv home("HOME", nullptr);
    QVPath_init((folders.program.path + "/qv").c_str());
    EXPECT_STREQ(userFolder.data(), ".");
  }
  {
    // A per-user folder longer than a folder may be.
    std::string deep = data.path + "/" + std::string(240, 'd');
    QVScopedEnv xdg("XDG_DATA_HOME", deep.c_str());
    QVPath_init((folders.program.path + "/qv").c_str());
    EXPECT_STREQ(userFolder.data(), ".");
  }
}

TEST(PathInit, ProgramFolderFromTheRunningExecutable) {
  QVFolderSandbox folders;
  QVPath_initForProgram();
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(std::string(programFolder.data()), exe.parent_path().string());
}

}  // namespace
