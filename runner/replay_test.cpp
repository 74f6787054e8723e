/*
 * Pins down the replay format byte by byte, from the header of a recorded game to the eight-byte
 * steps that follow it. Encoding is compared with a table of fixed offsets and values, and
 * decoding is checked by encoding the result again, so an error shared by both directions still
 * shows against the table. The refusal tests start from one valid header and one valid record,
 * spoil a single thing, and expect a null replay, one exact message and an unchanged game. The
 * recording tests create, write steps and close in that order, and read the finished file after
 * the close, because the header may have to wait for a snapshot that tells the whole state.
 */
#include "runner/replay.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <utility>

#include "files/message.h"
#include "runner/test_support.h"

namespace {

// Every stored field with a value of its own, so that a field written to
// the wrong place or in the wrong order shows in the bytes.
struct QVGoldenField {
  // Counted from the start of the file, so the four bytes of the version stamp are included.
  uint16_t offset;
  uint8_t width;
  // The raw bit pattern as it appears in the file, not the signed number: 0x95 at width 1 is what
  // an x of -107 looks like.
  uint32_t value;
  // A plain function pointer is enough, because the lambdas in the table capture nothing.
  void (*store)(QVGame* game, uint32_t value);
};

// The cast to the member's own type lets one uint32_t column fill members of different widths and
// signs. The parameter named member is pasted in as a field name, so a misspelt or removed field
// stops the build.
#define QV_FIELD(offset, width, value, member) \
  {offset, width, value, [](QVGame* g, uint32_t v) { g->member = static_cast<decltype(g->member)>(v); }}

// Holds the single-value fields only; the stamp and the arrays between them are compared by loops
// of their own. The bytes inside a wide value differ, so a wrong byte order shows: clearedRows
// stored low byte first would read back as 0x04030201. A new header field needs a row here, and
// later offsets must move with it.
const std::array QV_GOLDEN_FIELDS = std::to_array<QVGoldenField>({
    QV_FIELD(580, 4, 0x01020304, clearedRows),
    QV_FIELD(584, 4, 0x05060708, events),
    QV_FIELD(588, 4, 0x090A0B0C, checkRows),
    QV_FIELD(621, 1, 0x11, bagCount),
    QV_FIELD(638, 4, 0xFEDCBA98, y),
    QV_FIELD(642, 1, 0x12, state),
    QV_FIELD(643, 1, 0x93, timer),
    QV_FIELD(644, 1, 0x14, orientation),
    QV_FIELD(645, 1, 0x95, x),
    QV_FIELD(646, 1, 0x96, landingRow),
    QV_FIELD(647, 1, 0x17, holdUsed),
    QV_FIELD(648, 1, 0x18, lastRotation),
    QV_FIELD(649, 1, 0x99, chainLines),
    QV_FIELD(650, 1, 0x1A, canRotate),
    QV_FIELD(651, 4, 0x8D0E0F10, score),
    QV_FIELD(655, 4, 0x11121314, lines),
    QV_FIELD(659, 4, 0x15161718, frames),
    QV_FIELD(663, 4, 0x191A1B1C, activeFrames),
    QV_FIELD(667, 2, 0xFFFE, holdPiece),
    QV_FIELD(669, 1, 0x1B, backToBack),
    QV_FIELD(670, 1, 0x9C, garbagePending),
    QV_FIELD(671, 1, 0x1D, holeColumn),
    QV_FIELD(672, 2, 0x2122, pieces),
    QV_FIELD(674, 2, 0x2324, garbageSent),
    QV_FIELD(676, 1, 0x1E, gimmick),
    QV_FIELD(677, 4, 0x25262728, level),
    QV_FIELD(681, 4, 0xA92A2B2C, beatCounter),
    QV_FIELD(685, 4, 0x2D2E2F30, tempoCounter),
    QV_FIELD(689, 4, 0x31323334, spareWord),
    QV_FIELD(693, 4, 0x35363738, seed),
    QV_FIELD(697, 4, 0x393A3B3C, gravity),
    QV_FIELD(701, 1, 0x1F, speedCurve),
    QV_FIELD(702, 1, 0x20, spareByte),
    QV_FIELD(703, 1, 0x41, entryDelay),
    QV_FIELD(704, 1, 0x42, maxEntryDelay),
    QV_FIELD(705, 1, 0x43, lockdown),
    QV_FIELD(706, 1, 0x44, lockDelay),
    QV_FIELD(707, 1, 0x45, clearDelay),
    QV_FIELD(708, 1, 0x46, wellHeight),
    QV_FIELD(709, 1, 0x47, enterAbove),
    QV_FIELD(710, 1, 0x48, leftWall),
    QV_FIELD(711, 1, 0x49, rightWall),
    QV_FIELD(712, 1, 0x4A, pieceSet),
    QV_FIELD(713, 1, 0x4B, randomizer),
    QV_FIELD(714, 1, 0x4C, rotationSystem),
    QV_FIELD(715, 1, 0x4D, holeChange),
    QV_FIELD(716, 1, 0x4E, tspinMode),
    QV_FIELD(717, 1, 0x4F, clearGravity),
    QV_FIELD(718, 1, 0x50, gluing),
    QV_FIELD(719, 1, 0x51, lineScoring),
    QV_FIELD(720, 1, 0x52, lockDelaySetting),
    QV_FIELD(721, 1, 0x53, floorKicks),
    QV_FIELD(722, 1, 0x54, floorKickLimit),
    QV_FIELD(723, 1, 0x55, clearDelaySetting),
    QV_FIELD(724, 1, 0x56, garbage),
    QV_FIELD(725, 1, 0x57, holdMode),
    QV_FIELD(726, 1, 0x58, deepDrop),
});
#undef QV_FIELD

// The step of 7 shares no factor with 256, so the values repeat only after 256 cells: cell 0 gives
// 3, cell 1 gives 10, cell 37 gives 262, which is cut to 6.
uint32_t cellValue(int index) { return static_cast<uint32_t>(index * 7 + 3) & 0xFF; }
// Counts down where cellValue climbs, so cells and labels written to each other's place do not
// match. Index 255 gives 0 and index 256 wraps to 255.
uint32_t labelValue(int index) { return static_cast<uint32_t>(255 - index) & 0xFF; }
uint32_t queueValue(int index) { return 0x60u + static_cast<uint32_t>(index); }
uint32_t memoryValue(int index) { return 0x70u + static_cast<uint32_t>(index); }
uint32_t clearCountValue(int index) { return 0xB100u + static_cast<uint32_t>(index); }

// Made to be recognised, not played: a state of 0x12, for one, lies outside what the real layout
// accepts. Such a game can be encoded, but decoding its header needs QV_ANY_SNAPSHOT.
QVGame distinctGame() {
  QVGame game = QVTest_filledGame(0);
  // One running index covers the well row by row, the same order in which the layout test expects
  // the cells in the file.
  for (int i = 0; i < QV_WELL_ROWS * QV_WELL_COLUMNS; ++i) {
    game.cells[i / QV_WELL_COLUMNS][i % QV_WELL_COLUMNS] = static_cast<uint8_t>(cellValue(i));
    game.labels[i / QV_WELL_COLUMNS][i % QV_WELL_COLUMNS] = static_cast<uint8_t>(labelValue(i));
  }
  for (int i = 0; i < QV_QUEUE_LENGTH; ++i) game.queue[i] = static_cast<uint8_t>(queueValue(i));
  for (int i = 0; i < QV_RANDOMIZER_MEMORY; ++i) game.randomizerMemory[i] = static_cast<uint8_t>(memoryValue(i));
  for (int i = 0; i < QV_CLEAR_COUNTS; ++i) game.clearCounts[i] = static_cast<uint16_t>(clearCountValue(i));
  for (const QVGoldenField& field : QV_GOLDEN_FIELDS) field.store(&game, field.value);
  return game;
}

// Written out here rather than borrowed from QVReplay_readBE32, so the layout test does not lean
// on the code it checks. The first byte ends up highest: 0x21 then 0x22 gives 0x2122. Reading past
// the end throws through at() instead of yielding a stray value.
uint32_t bigEndianAt(const std::vector<uint8_t>& bytes, size_t offset, int width) {
  uint32_t value = 0;
  for (int i = 0; i < width; ++i) value = (value << 8) | bytes.at(offset + static_cast<size_t>(i));
  return value;
}

// The same fields, taking any snapshot: for checking the mapping alone.
const char* acceptAll(const QVGame*) { return nullptr; }
// The check reports the name of a bad field, and null stands for none, so acceptAll lets the
// out-of-range values of distinctGame through. Sharing the fields of the real layout keeps the
// mapping under test the one that recordings use.
const QVReplayLayout QV_ANY_SNAPSHOT = {
    .version = QV_REPLAY_VERSION,
    .headerSize = QV_REPLAY_HEADER_SIZE,
    .fields = QV_REPLAY_LAYOUT.fields,
    .findInvalidField = acceptAll,
};

// Encodes in memory without a file, which makes it both the expected header and a way to compare
// two games: equal headers mean equal stored fields. Fields the header leaves out, such as
// dropScoring, need a check of their own.
std::vector<uint8_t> headerOf(const QVGame& game, const QVReplayLayout* layout = &QV_REPLAY_LAYOUT) {
  std::vector<uint8_t> bytes(layout->headerSize);
  QVReplay_encodeHeader(layout, &game, bytes.data());
  return bytes;
}

// Builds the expected step by hand: two zero bytes, the keys high byte first, then one byte for
// each part of the move. Keys 0x8421 become 0x84 0x21, and a rotation of -2 becomes 0xFE.
std::vector<uint8_t> frameBytes(uint16_t keys, int8_t rotation, int8_t shift, uint8_t drop, uint8_t flags) {
  return {0, 0, static_cast<uint8_t>(keys >> 8), static_cast<uint8_t>(keys), static_cast<uint8_t>(rotation),
          static_cast<uint8_t>(shift), drop, flags};
}

// Another player's record under other rules, valid in every field a file
// does not store: an intact file replaces it, so a refusal has a reason of
// its own.
QVGame replaceableGame() {
  QVRuleSet rules{"another player"};
  rules.width = 6;
  rules.randomizer = QV_RAND_STRICT_HISTORY;
  // Drop scoring is not in the header, so this value has to survive a successful open; several
  // tests look for it afterwards.
  rules.dropScoring = QV_DSCO_DROP;
  return QVRuleSet_start(rules, 0x3C3C3C3C);
}

using ReplayFileTest = QVTempDirTest;

TEST_F(ReplayFileTest, HeaderAndFramesHaveTheirByteLayout) {
  const QVGame game = distinctGame();
  // The first move sits on the limits that playback still accepts: rotation -3, shift 12, drop 192
  // and both flag bits.
  const std::array<QVMove, 3> moves = {{{-3, 12, 192, 3}, {1, -1, 8, 0}, {0, -12, 0, QV_MOVE_HOLD}}};
  const std::array<int32_t, 3> keys = {0xABCD, 0x0001, 0x3FFF};

  QVReplay* replay = QVReplay_create(path("demo.qvm").c_str(), &game);
  ASSERT_NE(replay, nullptr);
  // The same game goes with every step, so the expected header does not depend on whether it was
  // written at creation or with the first step.
  for (size_t i = 0; i < moves.size(); ++i) QVReplay_writeFrame(replay, &game, keys[i], &moves[i]);
  QVReplay_close(replay);

  const std::vector<uint8_t> bytes = QVTest_readFile(path("demo.qvm"));
  // Three steps make 727 + 24 = 751 bytes, with no trailer after the last one.
  ASSERT_EQ(bytes.size(), 727u + 8u * moves.size());
  // These four bytes are 0x01326724, which is 20080420 in decimal, the stamp named in the refusal
  // messages.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<uint8_t>{0x01, 0x32, 0x67, 0x24}));
  for (int i = 0; i < QV_WELL_ROWS * QV_WELL_COLUMNS; ++i) {
    EXPECT_EQ(bytes[4 + static_cast<size_t>(i)], cellValue(i)) << "cell " << i;
    EXPECT_EQ(bytes[292 + static_cast<size_t>(i)], labelValue(i)) << "label " << i;
  }
  for (int i = 0; i < QV_QUEUE_LENGTH; ++i) EXPECT_EQ(bytes[592 + static_cast<size_t>(i)], queueValue(i));
  for (int i = 0; i < QV_RANDOMIZER_MEMORY; ++i) EXPECT_EQ(bytes[601 + static_cast<size_t>(i)], memoryValue(i));
  for (int i = 0; i < QV_CLEAR_COUNTS; ++i) {
    EXPECT_EQ(bigEndianAt(bytes, 622 + 2 * static_cast<size_t>(i), 2), clearCountValue(i));
  }
  for (const QVGoldenField& field : QV_GOLDEN_FIELDS) {
    EXPECT_EQ(bigEndianAt(bytes, field.offset, field.width), field.value) << "offset " << field.offset;
  }
  for (size_t i = 0; i < moves.size(); ++i) {
    // Step i covers the bytes from 727 + 8i up to but not including 735 + 8i, so the third one is
    // 743 to 750.
    const std::vector<uint8_t> frame(bytes.begin() + 727 + 8 * static_cast<long>(i),
                                     bytes.begin() + 735 + 8 * static_cast<long>(i));
    EXPECT_EQ(frame, frameBytes(static_cast<uint16_t>(keys[i]), moves[i].rotation, moves[i].shift, moves[i].drop,
                                moves[i].flags))
        << "frame " << i;
  }
}

TEST(ReplayHeaderTest, StoredFieldsComeBackAndTheOthersStay) {
  const QVGame source = distinctGame();
  const std::vector<uint8_t> header = headerOf(source, &QV_ANY_SNAPSHOT);
  // The target starts from a different fill than the source, so a stored field that decoding skips
  // is not equal by chance.
  QVGame target = QVTest_filledGame(0xA5);
  target.dropScoring = 3;
  target.dropRows = 9;
  target.fromSavedState = 1;

  ASSERT_EQ(QVReplay_decodeHeader(&QV_ANY_SNAPSHOT, header.data(), header.size(), &target), 1);
  // Encoding the target again compares the stored fields in one go, including the arrays.
  EXPECT_EQ(headerOf(target, &QV_ANY_SNAPSHOT), header);
  EXPECT_EQ(target.dropScoring, 3);
  EXPECT_EQ(target.dropRows, 9);
  EXPECT_EQ(target.fromSavedState, 1);
  // One-byte state widens; 0xFFFF is the empty hold box.
  EXPECT_EQ(target.state, 0x12u);
  // The stored 0xFFFE has to be extended with its sign to become -2; read as unsigned it would be
  // 65534.
  EXPECT_EQ(target.holdPiece, -2);
  EXPECT_EQ(target.x, static_cast<int8_t>(0x95));
}

// The collapse kind has no place in the header, so decoding works it out from four stored fields.
// Outside the clearing state it is naive. While clearing, cascade gravity gives labels, and naive
// gravity gives labels only with square gluing and the rotation flag set.
TEST(ReplayHeaderTest, CollapseKindFollowsFromTheSnapshot) {
  struct Case {
    uint32_t state;
    uint8_t gravity;
    uint8_t gluing;
    uint8_t lastRotation;
    QVCollapseKind kind;
  };
  for (const Case c : {Case{QV_STATE_CLEARING, QV_GRAV_NAIVE, QV_GLUE_OFF, 1, QV_COLLAPSE_NAIVE},
                       Case{QV_STATE_CLEARING, QV_GRAV_NAIVE, QV_GLUE_SQUARE, 1, QV_COLLAPSE_LABELS},
                       Case{QV_STATE_CLEARING, QV_GRAV_NAIVE, QV_GLUE_SQUARE, 0, QV_COLLAPSE_NAIVE},
                       Case{QV_STATE_CLEARING, QV_GRAV_CASCADE, QV_GLUE_OFF, 0, QV_COLLAPSE_LABELS},
                       Case{QV_STATE_CHECK, QV_GRAV_CASCADE, QV_GLUE_SQUARE, 1, QV_COLLAPSE_NAIVE}}) {
    QVGame source = QVTest_playingGame();
    source.state = c.state;
    source.clearGravity = c.gravity;
    source.gluing = c.gluing;
    source.lastRotation = c.lastRotation;
    const std::vector<uint8_t> header = headerOf(source, &QV_REPLAY_LAYOUT);
    // Whatever the game held before, from another clear.
    QVGame target = QVTest_playingGame();
    // Starting from the opposite kind makes a decode that leaves the field untouched fail in each
    // case.
    target.collapseKind = c.kind == QV_COLLAPSE_NAIVE ? QV_COLLAPSE_LABELS : QV_COLLAPSE_NAIVE;
    ASSERT_EQ(QVReplay_decodeHeader(&QV_REPLAY_LAYOUT, header.data(), header.size(), &target), 1);
    EXPECT_EQ(target.collapseKind, c.kind) << c.state << " " << int(c.gravity) << " " << int(c.gluing) << " "
                                           << int(c.lastRotation);
  }
}

TEST_F(ReplayFileTest, PlayingGameRoundTripsThroughTheFile) {
  const QVGame source = QVTest_playingGame();
  // No step is written: the snapshot is complete already, so creating and closing is enough to
  // leave a file of just the header.
  QVReplay* recording = QVReplay_create(path("demo.qvm").c_str(), &source);
  ASSERT_NE(recording, nullptr);
  QVReplay_close(recording);

  QVGame target = replaceableGame();
  QVReplay* playback = QVReplay_open(path("demo.qvm").c_str(), &target);
  ASSERT_NE(playback, nullptr);
  // Ones rather than zeros, so that a read which clears the move at the end of the file would be
  // noticed.
  QVMove move{1, 1, 1, 1};
  EXPECT_EQ(QVReplay_readFrame(playback, &move), -1) << "a bare header holds no step";
  EXPECT_EQ(move.rotation, 1);
  QVReplay_close(playback);

  EXPECT_EQ(headerOf(target), headerOf(source));
  EXPECT_EQ(target.dropScoring, QV_DSCO_DROP);
}

// Opens the bytes as a replay into a copy of the record. A refusal must
// leave the record as it was; the messages shown come back.
std::vector<std::string> openRefused(const std::string& file, const std::vector<uint8_t>& bytes,
                                     const QVGame& record, const std::string& what) {
  QVTest_writeFile(file, bytes);
  QVGame game = record;
  // The whole record is compared, not just its stored fields, so a refusal that comes after a
  // partial decode is caught as well.
  const std::vector<uint8_t> before = QVTest_bytesOf(game);
  QVMessageCapture capture;
  QVReplay* replay = QVReplay_open(file.c_str(), &game);
  EXPECT_EQ(replay, nullptr) << what;
  // The replay is null when the refusal works, and closing null does nothing; the call matters
  // when the expectation above fails and a file is open.
  QVReplay_close(replay);
  EXPECT_EQ(QVTest_bytesOf(game), before) << what;
  return capture.messages;
}

// The control for the refusal tests: the same header opens over the same record without a message,
// so what they see refused comes from the one thing they changed.
TEST_F(ReplayFileTest, IntactFileReplacesTheRecordTheRefusalsStartFrom) {
  const QVGame source = QVTest_playingGame();
  QVTest_writeFile(path("good.qvm"), headerOf(source));
  QVGame game = replaceableGame();
  QVMessageCapture capture;
  QVReplay* replay = QVReplay_open(path("good.qvm").c_str(), &game);
  ASSERT_NE(replay, nullptr);
  QVReplay_close(replay);
  EXPECT_TRUE(capture.messages.empty());
  EXPECT_EQ(headerOf(game), headerOf(source));
  EXPECT_EQ(game.dropScoring, QV_DSCO_DROP) << "the record's own drop scoring stays";
}

TEST_F(ReplayFileTest, RefusedFilesSayWhyAndLeaveTheGameAlone) {
  struct Case {
    std::string what;
    std::vector<uint8_t> bytes;
    std::string message;
  };
  const std::vector<uint8_t> header = headerOf(QVTest_playingGame());
  std::vector<Case> cases;
  // Every length short of the header, down to an empty file and up to one
  // byte short.
  for (size_t length = 0; length < header.size(); ++length) {
    cases.push_back({std::to_string(length) + " bytes",
                     std::vector<uint8_t>(header.begin(), header.begin() + static_cast<long>(length)),
                     "Replay refused: the file ends after " + std::to_string(length) +
                         " of the 727 bytes of its header\n"});
  }
  // The other releases' stamps, over a whole header with a frame and over
  // release 0.36's shorter header.
  const std::vector<uint8_t> frame = frameBytes(0x10, -1, 0, 0, 0);
  for (const auto& [stamp, bytes] : {std::pair{20071127u, std::array<uint8_t, 4>{0x01, 0x32, 0x42, 0xD7}},
                                     std::pair{20070511u, std::array<uint8_t, 4>{0x01, 0x32, 0x40, 0x6F}}}) {
    std::vector<uint8_t> file = header;
    std::copy(bytes.begin(), bytes.end(), file.begin());
    file.insert(file.end(), frame.begin(), frame.end());
    const std::string message =
        "Replay refused: version stamp " + std::to_string(stamp) + " is another release's, this one plays 20080420\n";
    cases.push_back({"stamp " + std::to_string(stamp), file, message});
    // At 719 bytes the file is also too short for this header, yet the message must be about the
    // stamp: the stamp is judged before the length, since another release's header may have
    // another size.
    cases.push_back({"stamp " + std::to_string(stamp) + ", 719 bytes",
                     std::vector<uint8_t>(file.begin(), file.begin() + 719), message});
  }

  // A stamp that is no day at all begins no replay; any day might be a
  // release's.
  for (const uint32_t stamp : {1734439522u, 0u, 0xFFFFFFFFu, 20071300u, 20070230u, 20070500u, 19991231u}) {
    std::vector<uint8_t> file = header;
    QVReplay_writeBE32(stamp, file.data());
    cases.push_back({"stamp " + std::to_string(stamp), file,
                     "Replay refused: not a replay (it begins with " + std::to_string(stamp) +
                         ", no release's version stamp)\n"});
  }
  for (const uint32_t stamp : {20090101u, 20080229u, 20001231u}) {
    // Ten bytes are enough for the stamp to be read and far too few for a header, so these cases
    // also fix the order of the two checks. 20080229 is valid because 2008 is a leap year.
    std::vector<uint8_t> file(header.begin(), header.begin() + 10);
    QVReplay_writeBE32(stamp, file.data());
    cases.push_back({"stamp " + std::to_string(stamp), file,
                     "Replay refused: version stamp " + std::to_string(stamp) +
                         " is another release's, this one plays 20080420\n"});
  }

  const QVGame record = replaceableGame();
  for (const Case& c : cases) {
    EXPECT_EQ(openRefused(path("bad.qvm"), c.bytes, record, c.what), std::vector<std::string>{c.message})
        << c.what;
  }
}

// A file the player may not read says so; checked in a child that gives up
// root, whom permission bits do not stop.
TEST_F(ReplayFileTest, AFileThatCannotBeReadSaysSo) {
  const std::string file = path("locked.qvm");
  QVTest_writeFile(file, headerOf(QVTest_playingGame()));
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  // The child needs to pass through the folder after it changes user; otherwise the open would
  // fail on the folder and not on the file's own permissions.
  ASSERT_EQ(::chmod(folder.path.c_str(), 0755), 0);
  // Without root the child keeps the user who owns the file, and mode 0600 lets that user read it,
  // so the case cannot be set up.
  if (geteuid() != 0 && ::access(file.c_str(), R_OK) == 0) GTEST_SKIP() << "cannot make an unreadable file";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group has to go first, because a process that has given up its user id may no longer
    // change its group. Status 2 keeps a failed setup apart from a failed check.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    QVGame game = replaceableGame();
    QVMessageCapture capture;
    const bool refused = QVReplay_open(file.c_str(), &game) == nullptr;
    const bool said = capture.messages ==
                      std::vector<std::string>{"ignoring " + file + ": cannot be read: Permission denied\n"};
    // The verdict travels in the exit status, since expectations failing in the child would not
    // reach the parent's test run. _exit also skips the destructors, so the child does not clean
    // up the fixture that the parent still uses.
    _exit(refused && said ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: refused without the reason, 2: could not give up root";
}

// Each case overwrites one field of a valid header in place, keeping its width, so the field named
// in the message can only be the one that was changed. The hold piece 0x8000 is negative but not
// the 0xFFFF of an empty box, and offset 593 is the second queue entry. The two walls are reported
// together.
TEST_F(ReplayFileTest, HostileSnapshotsAreRefusedByName) {
  struct Case {
    const char* what;
    uint16_t offset;
    std::vector<uint8_t> bytes;
    const char* field;
  };
  const std::vector<Case> cases = {
      {"state beyond the machine", 642, {7}, "state"},
      {"state 255", 642, {0xFF}, "state"},
      {"gimmick of a refused replay", 676, {0xFF}, "gimmick"},
      {"gimmick beyond the list", 676, {QV_GIMMICK_COUNT}, "gimmick"},
      {"hold piece beyond the kinds", 667, {0x00, 0x0A}, "holdPiece"},
      {"hold piece negative but not empty", 667, {0x80, 0x00}, "holdPiece"},
      {"queue piece beyond the kinds", 593, {0x0A}, "queue"},
      {"rotation system beyond the list", 714, {QV_ROTS_COUNT}, "rotationSystem"},
      {"well taller than the well", 708, {21}, "wellHeight"},
      {"right wall outside the well", 711, {13}, "leftWall, rightWall"},
      {"orientation 4", 644, {4}, "orientation"},
      {"piece far below the floor", 638, {0x80, 0x00, 0x00, 0x00}, "y"},
      {"bag count beyond the bag", 621, {200}, "bagCount"},
      {"speed curve beyond the list", 701, {QV_CURVE_COUNT}, "speedCurve"},
  };
  const std::vector<uint8_t> header = headerOf(QVTest_playingGame());
  const QVGame record = replaceableGame();
  for (const Case& c : cases) {
    std::vector<uint8_t> file = header;
    std::copy(c.bytes.begin(), c.bytes.end(), file.begin() + c.offset);
    EXPECT_EQ(openRefused(path("hostile.qvm"), file, record, c.what),
              std::vector<std::string>{std::string("Replay refused: ") + c.field + " is out of range\n"})
        << c.what;
  }
  // A field the file does not store is checked in the record it lands in.
  QVGame unplayable = record;
  // The count is one past the last valid value. The header is intact here, so the check has to run
  // on the stored fields and the record's own fields taken together.
  unplayable.dropScoring = QV_DROP_SCORING_COUNT;
  EXPECT_EQ(openRefused(path("intact.qvm"), header, unplayable, "the record's drop scoring"),
            std::vector<std::string>{"Replay refused: dropScoring is out of range\n"});
}

// A clear that a snapshot cannot tell: square gluing after a T-spin turned
// it into a column clear, and a hold since has reset the T-spin flag.
QVGame untoldClear() {
  QVGame game = QVTest_playingGame();
  game.gluing = QV_GLUE_SQUARE;
  game.clearGravity = QV_GRAV_NAIVE;
  game.state = QV_STATE_CLEARING;
  game.collapseKind = QV_COLLAPSE_LABELS;
  game.lastRotation = 0;
  return game;
}

// A snapshot is complete when decoding it would give back the collapse kind the game really has.
// With the flag still set the result is labels, and in the check state it is naive, so both
// variants pass.
TEST_F(ReplayFileTest, HeaderWaitsForTheFirstCompleteSnapshot) {
  const QVGame untold = untoldClear();
  QVGame told = untold;
  told.lastRotation = 1;  // no hold: the flag still says it
  QVGame ended = untold;
  ended.state = QV_STATE_CHECK;
  ended.collapseKind = QV_COLLAPSE_NAIVE;
  EXPECT_EQ(QVReplay_isSnapshotComplete(&QV_REPLAY_LAYOUT, &untold), 0);
  EXPECT_EQ(QVReplay_isSnapshotComplete(&QV_REPLAY_LAYOUT, &told), 1);
  EXPECT_EQ(QVReplay_isSnapshotComplete(&QV_REPLAY_LAYOUT, &ended), 1);

  const QVMove skipped = {1, 0, 0, 0};
  const QVMove first = {0, -1, 8, 0};
  QVMessageCapture capture;
  QVReplay* replay = QVReplay_create(path("demo.qvm").c_str(), &untold);
  ASSERT_NE(replay, nullptr);
  EXPECT_EQ(QVTest_readFile(path("demo.qvm")).size(), 0u);
  // The step is dropped, yet the result is 1: waiting for a usable snapshot is not a failure, and
  // the caller should carry on.
  EXPECT_EQ(QVReplay_writeFrame(replay, &untold, 0x11, &skipped), 1);
  EXPECT_EQ(QVTest_readFile(path("demo.qvm")).size(), 0u) << "no step before the header";
  // The game passed with this step supplies the header, and the step itself is written right after
  // it, so playback begins at the state this move was made in.
  EXPECT_EQ(QVReplay_writeFrame(replay, &ended, 0x22, &first), 1);
  QVReplay_close(replay);
  EXPECT_TRUE(capture.messages.empty());

  std::vector<uint8_t> expected = headerOf(ended);
  const std::vector<uint8_t> frame = frameBytes(0x22, 0, -1, 8, 0);
  expected.insert(expected.end(), frame.begin(), frame.end());
  EXPECT_EQ(QVTest_readFile(path("demo.qvm")), expected);

  // Stopped before it could begin, the recording says so.
  QVReplay_close(QVReplay_create(path("demo.qvm").c_str(), &untold));
  EXPECT_EQ(capture.messages,
            std::vector<std::string>{"Recording stopped before its first step: nothing was recorded\n"});
}

// Each case limits the file size and checks that what remains is a header with whole steps, or the
// previous file when even the header did not fit. With 727 + 29 = 756 bytes there is room for
// three steps and five bytes, and those five must not stay in the file.
TEST_F(ReplayFileTest, FullFileStopsTheRecordingAtAWholeStep) {
  struct Case {
    rlim_t limit;
    // Whether creation succeeds. A waiting recording starts even under a limit too small for its
    // header, because nothing has to be written yet.
    bool started;
    size_t steps;  // whole steps the file keeps
    bool waits;    // the header waits for the second step's snapshot
  };
  const std::vector<Case> cases = {
      {0, false, 0, false},           // nothing at all fits
      {700, false, 0, false},         // the header is cut
      {727, true, 0, false},          // the header only
      {727 + 8 * 3, true, 3, false},  // three steps exactly
      {727 + 8 * 3 + 5, true, 3, false},
      {700, true, 0, true},  // the waiting header is cut when it comes
      {727 + 8 * 2 + 1, true, 2, true},
  };
  const QVGame game = QVTest_playingGame();
  const std::vector<QVMove> moves = {{1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 8, 0}, {-1, 2, 0, 1}, {0, 0, 192, 2}};
  // The same steps recorded without a limit.
  QVReplay* whole = QVReplay_create(path("whole.qvm").c_str(), &game);
  ASSERT_NE(whole, nullptr);
  for (const QVMove& move : moves) ASSERT_EQ(QVReplay_writeFrame(whole, &game, 0x40, &move), 1);
  QVReplay_close(whole);
  const std::vector<uint8_t> full = QVTest_readFile(path("whole.qvm"));

  for (const Case& c : cases) {
    const std::string what = "limit " + std::to_string(c.limit) + (c.waits ? ", header waiting" : "");
    const QVGame untold = untoldClear();
    std::vector<int> results;
    // A recording that did not start leaves the one before it.
    const std::vector<uint8_t> previous = QVTest_readFile(path("demo.qvm"));
    QVMessageCapture capture;
    {
      // The limit ends with this block, after the close, so that reading and writing files below
      // is not affected by it.
      QVFileSizeLimit limit(c.limit);
      ASSERT_TRUE(limit.active);
      QVReplay* replay = QVReplay_create(path("demo.qvm").c_str(), c.waits ? &untold : &game);
      EXPECT_EQ(replay != nullptr, c.started) << what;
      if (replay && c.waits) {
        EXPECT_EQ(QVReplay_writeFrame(replay, &untold, 0x40, &moves[0]), 1) << what;
      }
      // A waiting case has already used up its first move above, without a place in the results.
      // If creation failed the loop does not run and the results stay empty.
      for (size_t i = c.waits ? 1 : 0; replay && i < moves.size(); ++i) {
        results.push_back(QVReplay_writeFrame(replay, &game, 0x40, &moves[i]));
      }
      QVReplay_close(replay);
    }
    const bool headerKept = c.limit >= QV_REPLAY_HEADER_SIZE;
    const std::vector<uint8_t> bytes = QVTest_readFile(path("demo.qvm"));
    std::vector<uint8_t> expected = previous;
    if (headerKept) {
      // Waiting, the header is that of the second step and the steps follow it.
      const size_t skip = c.waits ? 1 : 0;
      expected = full;
      // Drops the step that was passed over while waiting. For the limit of 744 the 767 full bytes
      // shrink to 759, and the resize then keeps the header and two steps, 743 bytes.
      expected.erase(expected.begin() + QV_REPLAY_HEADER_SIZE,
                     expected.begin() + static_cast<long>(QV_REPLAY_HEADER_SIZE + 8 * skip));
      expected.resize(QV_REPLAY_HEADER_SIZE + 8 * c.steps);
    }
    EXPECT_EQ(bytes, expected) << what;
    // A header that fails late gives the same message as one that fails at creation, although the
    // caller already holds a replay.
    const std::string message = headerKept
                                    ? "Recording stopped after " + std::to_string(c.steps) + " steps: File too large\n"
                                    : "Recording not started: File too large\n";
    EXPECT_EQ(capture.messages, std::vector<std::string>{message}) << what;
    if (c.started) {
      std::vector<int> expectedResults(results.size(), 0);
      // In the waiting case limited to 744 bytes four steps are tried, and the results are 1, 1,
      // 0, 0: a later step must not succeed after one has failed.
      std::fill(expectedResults.begin(), expectedResults.begin() + static_cast<long>(c.steps), 1);
      EXPECT_EQ(results, expectedResults) << what << ": 0 from the failed write on, the file closed";
    }
  }
}

// A recording goes to a file of its own beside its name, so a device by
// that name is neither written nor put aside (nor is anything made beside
// it); a full disk fails the writes as the file-size limit above does.
TEST(ReplayDeviceTest, DeviceInPlaceIsNotRecordedOver) {
  if (!QVPath_exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const QVGame game = QVTest_playingGame();
  QVMessageCapture capture;
  EXPECT_EQ(QVReplay_create("/dev/full", &game), nullptr);
  EXPECT_EQ(capture.messages, std::vector<std::string>{
                                  "Recording not started: /dev/full cannot be created: not a regular file\n"});
}

TEST_F(ReplayFileTest, MissingFileIsRefusedAndAnUnmadeOneSaid) {
  QVGame game = replaceableGame();
  QVMessageCapture capture;
  // A missing folder gives the same message as a missing file.
  for (const std::string& missing : {path("none.qvm"), path("no-folder/none.qvm")}) {
    EXPECT_EQ(QVReplay_open(missing.c_str(), &game), nullptr);
    EXPECT_EQ(capture.messages, std::vector<std::string>{"Replay refused: " + missing + " not found\n"});
    // The capture lives through both rounds, so it is emptied to keep the comparison to one
    // message.
    capture.messages.clear();
  }
  const std::string unmade = path("no-folder/demo.qvm");
  EXPECT_EQ(QVReplay_create(unmade.c_str(), &game), nullptr);
  EXPECT_EQ(capture.messages, std::vector<std::string>{"Recording not started: " + unmade +
                                                       " cannot be created: No such file or directory\n"});
  QVReplay_close(nullptr);
}

// Opens a file made of a good header and the given frame bytes.
QVReplay* openWithFrames(const std::string& file, const std::vector<uint8_t>& frames, QVGame* game) {
  std::vector<uint8_t> bytes = headerOf(QVTest_playingGame());
  bytes.insert(bytes.end(), frames.begin(), frames.end());
  QVTest_writeFile(file, bytes);
  return QVReplay_open(file.c_str(), game);
}

TEST_F(ReplayFileTest, ShortLastFrameIsTheEnd) {
  // Tries 1 to 7 leftover bytes, each of them an incomplete step.
  for (size_t tail = 1; tail < QV_REPLAY_FRAME_SIZE; ++tail) {
    std::vector<uint8_t> frames = frameBytes(0x8421, -2, 3, 16, QV_MOVE_LOCK);
    frames.insert(frames.end(), tail, 0x01);
    QVGame game = replaceableGame();
    QVReplay* replay = openWithFrames(path("tail.qvm"), frames, &game);
    ASSERT_NE(replay, nullptr);
    QVMove move{};
    // The keys come back as a positive 32-bit number even with their top bit set, which leaves -1
    // free to mean the end.
    EXPECT_EQ(QVReplay_readFrame(replay, &move), 0x8421);
    EXPECT_EQ(move.rotation, -2);
    EXPECT_EQ(move.shift, 3);
    EXPECT_EQ(move.drop, 16);
    EXPECT_EQ(move.flags, QV_MOVE_LOCK);
    const QVMove kept = {1, 2, 3, 0};
    // A short read must not put its leftover bytes into the move, so the move is filled with known
    // values first.
    move = kept;
    EXPECT_EQ(QVReplay_readFrame(replay, &move), -1) << tail << " bytes after the frame";
    EXPECT_EQ(move.rotation, kept.rotation);
    EXPECT_EQ(move.shift, kept.shift);
    EXPECT_EQ(move.drop, kept.drop);
    QVReplay_close(replay);
  }
}

// Steps outside the accepted ranges end playback as the end of the file does. The ranges are -3 to
// 3 for the rotation, -12 to 12 for the shift, at most 192 for the drop, and the two lowest bits
// for the flags. The first case sits on several of these limits, and its keys 0xFFFF must come
// back as 65535 rather than -1.
TEST_F(ReplayFileTest, FramesNoRecordingHoldsEndPlayback) {
  struct Case {
    std::vector<uint8_t> frame;
    int32_t expected;
  };
  const std::vector<Case> cases = {
      {frameBytes(0xFFFF, -3, -12, 192, 3), 0xFFFF},
      {frameBytes(0x0001, 3, 12, 0, 0), 0x0001},
      {frameBytes(0x0001, 4, 0, 0, 0), -1},
      {frameBytes(0x0001, -4, 0, 0, 0), -1},
      {frameBytes(0x0001, 0, 13, 0, 0), -1},
      {frameBytes(0x0001, 0, -13, 0, 0), -1},
      {frameBytes(0x0001, 0, 0, 193, 0), -1},
      {frameBytes(0x0001, 0, 0, 0, 0x04), -1},
      {frameBytes(0x0001, 0, 0, 0, 0x80), -1},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    QVGame game = replaceableGame();
    QVReplay* replay = openWithFrames(path("frames.qvm"), cases[i].frame, &game);
    ASSERT_NE(replay, nullptr);
    QVMove move{};
    EXPECT_EQ(QVReplay_readFrame(replay, &move), cases[i].expected) << "case " << i;
    QVReplay_close(replay);
  }
}

TEST(ReplayLayoutTest, BigEndianHelpers) {
  std::array<uint8_t, 4> bytes{};
  QVReplay_writeBE32(0x01326724, bytes.data());
  EXPECT_EQ(bytes, (std::array<uint8_t, 4>{0x01, 0x32, 0x67, 0x24}));
  EXPECT_EQ(QVReplay_readBE32(bytes.data()), 20080420u);
  // Only the low 16 bits are written, so the 0xFFFF above them must leave no trace.
  QVReplay_writeBE16(0xFFFF8001u, bytes.data());
  EXPECT_EQ(QVReplay_readBE16(bytes.data()), 0x8001u);
}

}  // namespace
