// Recording by path: "demo.qvm" is always one whole recording, the new one
// once it closes or the one before it until then.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "files/message.h"
#include "files/test_hostile_files.h"
#include "files/write.h"
#include "runner/replay.h"
#include "runner/test_support.h"

namespace {

using ReplayWriteTest = QVTempDirTest;

const std::vector<QVMove> MOVES = {{1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 8, 0}, {-1, 2, 0, 1}, {0, 0, 192, 2}};

// The bytes a recording of the game with these keys makes, recorded alone.
std::vector<uint8_t> recordingOf(const std::string& file, const QVGame& game, int32_t keys) {
  QVReplay* replay = QVReplay_create(file.c_str(), &game);
  EXPECT_NE(replay, nullptr);
  for (const QVMove& move : MOVES) EXPECT_EQ(QVReplay_writeFrame(replay, &game, keys, &move), 1);
  QVReplay_close(replay);
  std::vector<uint8_t> bytes = QVTest_readFile(file);
  std::filesystem::remove(file);
  return bytes;
}

// A game told from the others by its score.
QVGame gameScoring(int32_t score) {
  QVGame game = QVTest_playingGame();
  game.score = score;
  return game;
}

TEST_F(ReplayWriteTest, TheFileBeforeStaysUntilTheNewRecordingCloses) {
  const std::string demo = path("demo.qvm");
  const QVGame before = gameScoring(1111), after = gameScoring(2222);
  const std::vector<uint8_t> previous = recordingOf(path("before.qvm"), before, 0x11);
  const std::vector<uint8_t> next = recordingOf(path("after.qvm"), after, 0x22);
  QVTest_writeFile(demo, previous);

  QVMessageCapture capture;
  QVReplay* replay = QVReplay_create(demo.c_str(), &after);
  ASSERT_NE(replay, nullptr);
  for (const QVMove& move : MOVES) {
    EXPECT_EQ(QVReplay_writeFrame(replay, &after, 0x22, &move), 1);
    EXPECT_EQ(QVTest_readFile(demo), previous) << "replaced before the recording closed";
  }
  EXPECT_EQ(folder.names().size(), 2u) << "the recording's own file beside it";
  QVReplay_close(replay);
  EXPECT_EQ(QVTest_readFile(demo), next);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"demo.qvm"});

  // One that never recorded a step leaves the file as it was.
  QVGame untold = after;
  untold.gluing = QV_GLUE_SQUARE;
  untold.clearGravity = QV_GRAV_NAIVE;
  untold.state = QV_STATE_CLEARING;
  untold.collapseKind = QV_COLLAPSE_LABELS;
  untold.lastRotation = 0;
  QVReplay_close(QVReplay_create(demo.c_str(), &untold));
  EXPECT_EQ(QVTest_readFile(demo), next);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"demo.qvm"});
  EXPECT_EQ(capture.messages,
            std::vector<std::string>{"Recording stopped before its first step: nothing was recorded\n"});
}

// Two copies of the game recording into one folder: each leaves a whole
// recording of its own game, the last to close in place, never a mixture.
TEST_F(ReplayWriteTest, TwoRecordersInOneFolderLeaveTheLastWholeRecording) {
  const std::string demo = path("demo.qvm");
  const QVGame first = gameScoring(1), second = gameScoring(2);
  const std::vector<uint8_t> firstAlone = recordingOf(path("first.qvm"), first, 0x0101);
  const std::vector<uint8_t> secondAlone = recordingOf(path("second.qvm"), second, 0x0202);
  for (const bool firstClosesLast : {false, true}) {
    SCOPED_TRACE(firstClosesLast ? "the first closes last" : "the second closes last");
    QVReplay* a = QVReplay_create(demo.c_str(), &first);
    QVReplay* b = QVReplay_create(demo.c_str(), &second);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    for (const QVMove& move : MOVES) {
      EXPECT_EQ(QVReplay_writeFrame(a, &first, 0x0101, &move), 1);
      EXPECT_EQ(QVReplay_writeFrame(b, &second, 0x0202, &move), 1);
    }
    QVReplay_close(firstClosesLast ? b : a);
    EXPECT_EQ(QVTest_readFile(demo), firstClosesLast ? secondAlone : firstAlone);
    QVReplay_close(firstClosesLast ? a : b);
    EXPECT_EQ(QVTest_readFile(demo), firstClosesLast ? firstAlone : secondAlone);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"demo.qvm"});
  }
}

// A game paused for hours leaves its recording unchanged all that time: a
// recording started meanwhile by another copy leaves it alone, and it
// still takes the name when it closes.
TEST_F(ReplayWriteTest, APausedRecordingIsNotTakenForAStaleOne) {
  const std::string demo = path("demo.qvm");
  const QVGame paused = gameScoring(3), other = gameScoring(4);
  QVReplay* replay = QVReplay_create(demo.c_str(), &paused);
  ASSERT_NE(replay, nullptr);
  EXPECT_EQ(QVReplay_writeFrame(replay, &paused, 0x33, &MOVES[0]), 1);
  ASSERT_EQ(folder.names().size(), 1u);
  const std::string own = path(folder.names().front());
  timeval hoursAgo[2] = {};
  hoursAgo[0].tv_sec = hoursAgo[1].tv_sec = std::time(nullptr) - 3 * QV_TEMPORARY_STALE_SECONDS;
  ASSERT_EQ(::utimes(own.c_str(), hoursAgo), 0);
  QVReplay_close(QVReplay_create(demo.c_str(), &other));
  EXPECT_TRUE(std::filesystem::exists(own)) << "taken for a killed game's";
  QVReplay_close(replay);
  const std::vector<uint8_t> bytes = QVTest_readFile(demo);
  ASSERT_EQ(bytes.size(), QV_REPLAY_HEADER_SIZE + QV_REPLAY_FRAME_SIZE);
  EXPECT_EQ(QVReplay_readBE32(bytes.data() + 651), 3u) << "not the paused game's score";
}

// A FIFO in the file's place is neither opened nor waited on: the
// recording does not start and the FIFO stays.
TEST_F(ReplayWriteTest, FifoInPlaceNeitherBlocksNorIsReplaced) {
  QVWatchdog watchdog(30);
  const std::string demo = path("demo.qvm");
  ASSERT_EQ(::mkfifo(demo.c_str(), 0600), 0);
  const QVGame game = QVTest_playingGame();
  QVMessageCapture capture;
  EXPECT_EQ(QVReplay_create(demo.c_str(), &game), nullptr);
  EXPECT_EQ(capture.messages,
            std::vector<std::string>{"Recording not started: " + demo + " cannot be created: not a regular file\n"});
  struct stat status {};
  ASSERT_EQ(::lstat(demo.c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
  EXPECT_EQ(folder.names(), std::vector<std::string>{"demo.qvm"});
}

// Under a file-size limit, with the signal's default (which ends the
// program) in force: the recording stops at a whole step and says so, and
// the game goes on.
TEST_F(ReplayWriteTest, FileSizeLimitStopsTheRecordingNotTheGame) {
  const std::string demo = path("demo.qvm");
  constexpr size_t wholeSteps = 2;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_DFL);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = QV_REPLAY_HEADER_SIZE + QV_REPLAY_FRAME_SIZE * wholeSteps + 3;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const QVGame game = QVTest_playingGame();
    QVMessageCapture capture;
    QVReplay* replay = QVReplay_create(demo.c_str(), &game);
    int recorded = 0;
    while (replay && recorded < 10 && QVReplay_writeFrame(replay, &game, 0x40, &MOVES[0])) ++recorded;
    QVReplay_close(replay);
    struct sigaction after {};
    ::sigaction(SIGXFSZ, nullptr, &after);
    const bool said = capture.messages == std::vector<std::string>{"Recording stopped after 2 steps: File too large\n"};
    ::_exit(recorded == static_cast<int>(wholeSteps) && said && after.sa_handler == SIG_DFL ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wrong steps or message, or signal not given back";
  EXPECT_EQ(QVTest_readFile(demo).size(), QV_REPLAY_HEADER_SIZE + QV_REPLAY_FRAME_SIZE * wholeSteps);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"demo.qvm"});
}

// A recording killed part-way leaves its own file behind; the next
// recording there removes it once it is stale, and keeps a fresh one.
TEST_F(ReplayWriteTest, StaleRecordingsOfKilledGamesGo) {
  const std::string demo = path("demo.qvm");
  const std::string fresh = path("demo.qvm.n0wRec");
  QVTest_writeFile(path("demo.qvm.k1lled"), {1, 2, 3});
  QVTest_writeFile(fresh, {4, 5, 6});
  timeval old[2] = {};
  old[0].tv_sec = old[1].tv_sec = std::time(nullptr) - QV_TEMPORARY_STALE_SECONDS - 60;
  ASSERT_EQ(::utimes(path("demo.qvm.k1lled").c_str(), old), 0);
  QVTest_writeFile(path("demo.qvm.old"), {7});
  ASSERT_EQ(::utimes(path("demo.qvm.old").c_str(), old), 0);
  const QVGame game = QVTest_playingGame();
  QVReplay* replay = QVReplay_create(demo.c_str(), &game);
  ASSERT_NE(replay, nullptr);
  QVReplay_writeFrame(replay, &game, 0, &MOVES[0]);
  QVReplay_close(replay);
  EXPECT_FALSE(std::filesystem::exists(path("demo.qvm.k1lled")));
  EXPECT_TRUE(std::filesystem::exists(fresh));
  EXPECT_TRUE(std::filesystem::exists(path("demo.qvm.old"))) << "not a name of the writer's";
}

}  // namespace
