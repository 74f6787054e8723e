// Release 0.36's replays: its own 719-byte header, field by field at the
// offsets of its layout, the fields it maps onto the shared record, and
// every header that is short, another release's or out of its ranges
// refused with the game untouched.
#include "releases/r036/replay036.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "files/message.h"
#include "files/test_temp_folder.h"
#include "releases/r036/randomizer036.h"
#include "releases/r036/rules036.h"
#include "releases/r036/test_sim036.h"
#include "releases/r041/replay041.h"
#include "releases/r041/test_sim041.h"

namespace {

// Every stored field with a value of its own (not a record the rules could
// run), and where and how the header must hold it.
struct QVStoredValue {
  // The place of the field's first byte, counted from the start of the header with its version
  // word.
  size_t offset;
  int width;
  uint32_t value;
};

// Neighbouring fields get different values, so two accessors that were exchanged, or one that is a
// byte off, show up in the header.
QVGame distinctGame() {
  QVGame g{};
  for (int i = 0; i < QV_WELL_ROWS * QV_WELL_COLUMNS; ++i) {
    // The cells count up and the labels count down, so the two planes cannot be mistaken for each
    // other. The periods 251 and 253 are not multiples of a row, so shifted rows show as well.
    g.cells[i / QV_WELL_COLUMNS][i % QV_WELL_COLUMNS] = static_cast<uint8_t>(i % 251);
    g.labels[i / QV_WELL_COLUMNS][i % QV_WELL_COLUMNS] = static_cast<uint8_t>(255 - i % 253);
  }
  g.clearedRows = 0x01020304;
  g.events = QV_EVENT_SECTION | QV_EVENT_LOCK;  // stored with bit 0x1000 for the section
  g.checkRows = 0x05060708;
  for (int i = 0; i < QV_QUEUE_LENGTH; ++i) g.queue[i] = static_cast<uint8_t>(0x10 + i);
  // Fills the record's memory to its end, although the header keeps 14 bytes of it, the last being
  // 0x2D.
  for (int i = 0; i < QV_RANDOMIZER_MEMORY; ++i) g.randomizerMemory[i] = static_cast<uint8_t>(0x20 + i);
  g.bagCount = 0x31;
  for (int i = 0; i < QV_CLEAR_COUNTS; ++i) g.clearCounts[i] = static_cast<uint16_t>(0x3200 + i);
  g.y = 0x33343536;
  g.state = 0x37;
  g.timer = 0x38;
  g.orientation = 0x39;
  g.x = 0x3A;
  g.landingRow = 0x3B;
  g.holdUsed = 0x3C;
  g.lastRotation = 0x3D;
  g.chainLines = 0x3E;
  g.canRotate = 0x3F;
  g.floorKicks = 0x40;
  g.score = 0x41424344;
  g.lines = 0x45464748;
  g.frames = 0x494A4B4C;
  g.activeFrames = 0x4D4E4F50;
  g.holdPiece = 0x5152;
  g.backToBack = 0x53;
  g.garbagePending = 0x54;
  g.holeColumn = 0x55;
  g.pieces = 0x5657;
  g.garbageSent = 0x5859;
  g.gimmick = QV_GIMMICK_ITEMS;  // stored as 3
  g.beatCounter = 0x5A5B5C5D;
  g.tempoCounter = 0x5E5F6061;
  g.spareWord = 0x62636465;
  g.seed = 0x66676869;
  g.spareByte = 0x6A;
  g.gravity = 0x6B6C6D6E;
  g.entryDelay = 0x6F;
  g.lockDelay = 0x70;
  g.clearDelay = 0x71;
  g.speedCurve = 0x72;
  g.level = 0x73747576;
  g.lockdown = 0x77;
  g.maxEntryDelay = 0x78;
  g.lockDelaySetting = 0x79;
  g.clearDelaySetting = 0x7A;
  g.garbage = 0x7B;
  g.wellHeight = 0x7C;
  g.enterAbove = 0x7D;
  g.leftWall = 0x7E;
  g.rightWall = 0x7F;
  g.randomizer = QV_RAND_036_SZSZ;
  // The piece set is not in the header. It must be the one the mode implies, or the record read
  // back would differ from this one.
  g.pieceSet = QVRandomizer_pieceSet036(g.randomizer);
  g.rotationSystem = 0x81;
  g.holeChange = 0x82;
  g.tspinMode = 0x83;
  g.clearGravity = 0x84;
  g.gluing = QV_GLUE_SQUARE;  // stored as squares 1
  g.lineScoring = 0x85;
  g.floorKickLimit = 0x86;
  g.holdMode = 0x87;
  return g;
}

// Arrays are checked at both ends: the memory's last byte is at 601 + 13 = 614, and the eighth
// clear count is at 616 + 2 * 7 = 630. The planes and the queue have loops of their own in the
// test. The events word 0x1010 is the section bit in its 0.36 place together with the lock bit.
const std::vector<QVStoredValue> QV_EXPECTED_HEADER = {
    {0, 4, 20070511},    {580, 4, 0x01020304}, {584, 4, 0x1010},     {588, 4, 0x05060708}, {601, 1, 0x20},
    {614, 1, 0x2D},      {615, 1, 0x31},       {616, 2, 0x3200},     {630, 2, 0x3207},     {632, 4, 0x33343536},
    {636, 1, 0x37},      {637, 1, 0x38},       {638, 1, 0x39},       {639, 1, 0x3A},       {640, 1, 0x3B},
    {641, 1, 0x3C},      {642, 1, 0x3D},       {643, 1, 0x3E},       {644, 1, 0x3F},       {645, 4, 0x41424344},
    {649, 4, 0x45464748}, {653, 4, 0x494A4B4C}, {657, 4, 0x4D4E4F50}, {661, 2, 0x5152},     {663, 1, 0x53},
    {664, 1, 0x54},      {665, 1, 0x55},       {666, 2, 0x5657},     {668, 2, 0x5859},     {670, 1, 3},
    {671, 4, 0x73747576}, {675, 4, 0x5A5B5C5D}, {679, 4, 0x5E5F6061}, {683, 4, 0x62636465}, {687, 4, 0x66676869},
    {691, 4, 0x6B6C6D6E}, {695, 1, 0x72},       {696, 1, 0x6A},       {697, 1, 0x6F},       {698, 1, 0x78},
    {699, 1, 0x77},      {700, 1, 0x70},       {701, 1, 0x71},       {702, 1, 0x7C},       {703, 1, 0x7D},
    {704, 1, 0x7E},      {705, 1, 0x7F},       {706, 1, QV_RAND_036_SZSZ}, {707, 1, 0x81}, {708, 1, 0x82},
    {709, 1, 0x83},      {710, 1, 0x84},       {711, 1, 1},          {712, 1, 0x85},       {713, 1, 0x79},
    {714, 1, 0x40},      {715, 1, 0x86},       {716, 1, 0x7A},       {717, 1, 0x7B},       {718, 1, 0x87},
};

// The header stores the most significant byte first: 01 32 40 6F reads as 20070511.
uint32_t readAt(const std::vector<uint8_t>& bytes, size_t offset, int width) {
  uint32_t value = 0;
  for (int i = 0; i < width; ++i) value = value << 8 | bytes[offset + i];
  return value;
}

// Release 0.36's base rule set (its 7-piece bag).
QVGame base036(uint32_t seed) { return QVRuleSet_startFor(QV_SIM_RELEASE_036, QVRuleSet_all036()[0], seed); }

// Release 0.36's layout without its range checks, to read back values no
// game holds.
const char* acceptAll(const QVGame*) { return nullptr; }

// Encodes one record, compares the bytes with the table, and then decodes them again to show that
// nothing stored was lost.
TEST(Replay036, HeaderHoldsEveryFieldAtItsOffset) {
  const QVGame game = distinctGame();
  std::vector<uint8_t> header(QV_REPLAY_HEADER_SIZE_036);
  QVReplay_encodeHeader(&QV_REPLAY_LAYOUT_036, &game, header.data());
  for (const QVStoredValue& v : QV_EXPECTED_HEADER) {
    EXPECT_EQ(readAt(header, v.offset, v.width), v.value) << "offset " << v.offset;
  }
  // 288 one-byte cells fill the header from 4 to 291, and as many labels follow from 292 to 579.
  for (size_t i = 0; i < 288; ++i) {
    ASSERT_EQ(header[4 + i], i % 251) << "cell " << i;
    ASSERT_EQ(header[292 + i], 255 - i % 253) << "label " << i;
  }
  for (int i = 0; i < QV_QUEUE_LENGTH; ++i) EXPECT_EQ(header[592 + i], 0x10 + i);

  // Read back, it is the same record: the mapped fields map back, and those
  // the snapshot lacks keep the game's values.
  QVReplayLayout unchecked = QV_REPLAY_LAYOUT_036;
  unchecked.findInvalidField = acceptAll;
  // Starting from the same game keeps the fields that the header lacks equal. The cells and the
  // seed are cleared next, so the comparison at the end also proves that decoding writes them.
  QVGame back = game;
  back.cells = {};
  back.seed = 0;
  ASSERT_EQ(QVReplay_decodeHeader(&unchecked, header.data(), header.size(), &back), 1);
  EXPECT_TRUE(back == game);
}

// Sets the stored bytes by hand, so the converters are tested against the file's own numbers and
// not just against their inverses.
TEST(Replay036, SnapshotFieldsMapOntoTheSharedRecord) {
  QVMessageCapture messages;
  QVGame game = base036(4);
  std::vector<uint8_t> header(QV_REPLAY_HEADER_SIZE_036);
  QVReplay_encodeHeader(&QV_REPLAY_LAYOUT_036, &game, header.data());
  header[711] = 1;                 // squares on
  header[706] = QV_RAND_036_BAG_6;  // the six-piece bag
  header[670] = 4;                 // Baboo!
  QVGame read = game;
  // The target starts with values that contradict the header, so the expectations hold only if
  // decoding replaces them.
  read.deepDrop = 1;
  read.gluing = QV_GLUE_STICKY;
  read.pieceSet = QV_PIECES_I;
  ASSERT_EQ(QVReplay_decodeHeader(&QV_REPLAY_LAYOUT_036, header.data(), header.size(), &read), 1) << (messages.messages.empty() ? "" : messages.messages.back());
  EXPECT_EQ(read.gluing, QV_GLUE_SQUARE);
  // No byte of the header holds deepDrop, yet reading a 0.36 snapshot must leave it off.
  EXPECT_EQ(read.deepDrop, 0);
  EXPECT_EQ(read.pieceSet, QV_PIECES_NO_I);
  EXPECT_EQ(read.gimmick, QV_GIMMICK_BABOO);
}

// Records 37 steps, checks the raw file, then plays it back and compares both the start and the
// end of the game.
TEST(Replay036, FileIsItsHeaderAndEightBytesAStep) {
  QVTempFolder folder;
  const std::string path = folder.file("demo.qvm");
  const QVGame start = base036(4);
  // The start is kept aside, because the game is stepped on while it is recorded.
  QVGame game = start;
  QVReplay* replay = QVReplay_create036(path.c_str(), &game);
  ASSERT_NE(replay, nullptr);
  QVMoveStream stream{9};
  uint8_t das = 10;
  std::vector<QVMove> moves;
  for (int i = 0; i < 37; ++i) {
    const QVMove move = QVMoveStream_next(&stream);
    moves.push_back(move);
    // The frame is written before the step it belongs to, the same order in which playback reads a
    // move and then applies it. The number 0x100 + i is a marker that readFrame must return.
    ASSERT_EQ(QVReplay_writeFrame(replay, &game, 0x100 + i, &move), 1);
    QVRuleSet_stepWith(&QV_RULES_036, &game, move, &das);
  }
  // Closed before the file is opened again, so that buffered frames have reached it.
  QVReplay_close(replay);

  FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  std::vector<uint8_t> bytes;
  // c is an int so that a data byte of 0xFF is not taken for the end of the file.
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) bytes.push_back(static_cast<uint8_t>(c));
  std::fclose(file);
  // 719 + 37 * 8 = 1015 bytes, with nothing after the last frame.
  EXPECT_EQ(bytes.size(), QV_REPLAY_HEADER_SIZE_036 + 37 * QV_REPLAY_FRAME_SIZE);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<uint8_t>{0x01, 0x32, 0x40, 0x6F}));

  // Played back, it opens on the start and gives the same moves.
  QVGame played{};
  played.dropScoring = start.dropScoring;  // not stored: the options' own
  replay = QVReplay_open036(path.c_str(), &played);
  ASSERT_NE(replay, nullptr);
  // The header alone must rebuild the whole starting record, apart from the drop scoring set
  // above.
  EXPECT_TRUE(played == start);
  for (int i = 0; i < 37; ++i) {
    QVMove move{};
    ASSERT_EQ(QVReplay_readFrame(replay, &move), 0x100 + i);
    EXPECT_EQ(move.rotation, moves[i].rotation);
    EXPECT_EQ(move.shift, moves[i].shift);
    QVRuleSet_stepWith(&QV_RULES_036, &played, move, &das);
  }
  QVMove end{};
  // The end of the frames is reported as -1, which cannot be confused with the markers from 0x100
  // up.
  EXPECT_EQ(QVReplay_readFrame(replay, &end), -1);
  QVReplay_close(replay);
  // Equal records after the last step show that the stored moves are all the game needs to run the
  // same way again.
  EXPECT_TRUE(played == game);
}

// Refusal is tested in both directions: this layout with other releases' headers, and their
// layouts with this one's.
TEST(Replay036, ShortHeadersAndOtherReleasesAreRefusedWithTheGameUntouched) {
  QVMessageCapture messages;
  const QVGame start = base036(4);
  std::vector<uint8_t> header(QV_REPLAY_HEADER_SIZE_036);
  QVReplay_encodeHeader(&QV_REPLAY_LAYOUT_036, &start, header.data());
  // Made from another seed than the header, so even a partly applied header would change it.
  const QVGame untouched = base036(77);
  // Tries each length from 0 to 718 bytes, so a cut in the middle of a field is covered as well as
  // one between fields.
  for (size_t size = 0; size < header.size(); ++size) {
    QVGame game = untouched;
    ASSERT_EQ(QVReplay_decodeHeader(&QV_REPLAY_LAYOUT_036, header.data(), size, &game), 0) << size;
    ASSERT_TRUE(game == untouched) << size;
  }
  // Each release refuses the others' files, whole as they are.
  for (const QVReplayLayout* other : {&QV_REPLAY_LAYOUT, &QV_REPLAY_LAYOUT_041}) {
    // The buffer has the other layout's own header size, so it is complete by that release's
    // measure.
    std::vector<uint8_t> theirs(other->headerSize);
    QVReplay_encodeHeader(other, &start, theirs.data());
    QVGame game = untouched;
    EXPECT_EQ(QVReplay_decodeHeader(&QV_REPLAY_LAYOUT_036, theirs.data(), theirs.size(), &game), 0);
    EXPECT_TRUE(game == untouched);
    std::vector<uint8_t> ours = header;
    // Cut or padded with zeros to the length the other layout expects, so a short buffer cannot be
    // the reason for the refusal.
    ours.resize(other->headerSize);
    EXPECT_EQ(QVReplay_decodeHeader(other, ours.data(), ours.size(), &game), 0);
    EXPECT_TRUE(game == untouched);
  }
}

// Bytes of a sound 0.36 header changed one at a time: each field is held
// to release 0.36's ranges before anything reaches the game.
TEST(Replay036, EveryFieldIsCheckedAgainstRelease036sRanges) {
  // One byte to overwrite in a valid header, and the field name the refusal must give.
  struct Case {
    size_t offset;
    uint8_t byte;
    const char* field;  // null: accepted
  };
  // Several cases sit on both sides of a limit: rotation system 6 is accepted and 7 refused, and a
  // bag count of 7 fits the seven-piece bag while 8 does not. The floor kick limit has a gap, with
  // 5 and 255 accepted but 6 refused. Randomizer 9 passes because modes above the options are
  // dealt as Memoryless.
  const Case cases[] = {
      {706, 8, nullptr},        {706, 9, nullptr},     {670, 4, nullptr},     {670, 5, "gimmick"},
      {670, 0x80, "gimmick"},   {711, 2, "squares"},        {707, 6, nullptr},     {707, 7, "rotationSystem"},
      {717, 6, nullptr},        {717, 7, "garbage"},        {715, 5, nullptr},     {715, 6, "floorKickLimit"},
      {715, 255, nullptr},      {702, 21, "wellHeight"},    {636, 7, "state"},     {705, 13, "leftWall, rightWall"},
      {718, 4, "holdMode"},     {710, 4, "clearGravity"},   {712, 6, "lineScoring"}, {709, 4, "tspinMode"},
      {699, 4, "lockdown"},     {695, 10, "speedCurve"},    {638, 4, "orientation"}, {592, 10, "queue"},
      {615, 8, "bagCount"},     {615, 7, nullptr},          {642, 3, "lastRotation"},
  };
  QVMessageCapture messages;
  const QVGame start = base036(4);
  std::vector<uint8_t> header(QV_REPLAY_HEADER_SIZE_036);
  QVReplay_encodeHeader(&QV_REPLAY_LAYOUT_036, &start, header.data());
  for (const Case& c : cases) {
    // Each case changes a fresh copy, so an earlier bad byte cannot cause a later refusal.
    std::vector<uint8_t> bytes = header;
    bytes[c.offset] = c.byte;
    QVGame game = start;
    // The header holds the unchanged seed. With one bit flipped here, a refused header that was
    // written to the game anyway would be noticed.
    game.seed ^= 1;
    const QVGame before = game;
    const int accepted = QVReplay_decodeHeader(&QV_REPLAY_LAYOUT_036, bytes.data(), bytes.size(), &game);
    EXPECT_EQ(accepted, c.field ? 0 : 1) << "offset " << c.offset << " byte " << int(c.byte);
    if (c.field) {
      EXPECT_TRUE(game == before) << "offset " << c.offset;
      ASSERT_FALSE(messages.messages.empty());
      // The newest message must name the field, which shows that the byte was refused for its own
      // range and not for some other field.
      EXPECT_NE(messages.messages.back().find(std::string(c.field) + " is out of range"), std::string::npos)
          << "offset " << c.offset << ": " << messages.messages.back();
    }
  }
}

// Releases 0.41 and 0.36 keep a falling or resting piece's landing row
// from step to step: a snapshot whose row is not the one the piece's place
// gives would let it fall into the stack or through the floor, and is
// refused. Out of play the row is searched again before it is used.
TEST(Replay036, APiecesLandingRowMustBeWhereItLands) {
  struct Release {
    const QVSimRelease* sim;
    const QVReplayLayout* layout;
  };
  const Release releases[] = {{&QV_SIM_RELEASE_041, &QV_REPLAY_LAYOUT_041}, {&QV_SIM_RELEASE_036, &QV_REPLAY_LAYOUT_036}};
  struct Case {
    const char* name;
    uint32_t state;
    // Gets the row the rules found and returns the row to store, so a case can be relative to it
    // or fixed.
    int (*row)(int searched);
    bool accepted;
  };
  // One row off in either direction is enough for a refusal while the piece is in play. The last
  // case uses the same row as the fourth, -87, and is accepted because the state is entry.
  const Case cases[] = {
      {"falling, as searched", QV_STATE_FALLING, [](int r) { return r; }, true},
      {"falling, a row low", QV_STATE_FALLING, [](int r) { return r - 1; }, false},
      {"falling, a row high", QV_STATE_FALLING, [](int r) { return r + 1; }, false},
      {"falling, far below the floor", QV_STATE_FALLING, [](int) { return -87; }, false},
      {"resting, a row low", QV_STATE_LANDED, [](int r) { return r - 1; }, false},
      {"entering, far below the floor", QV_STATE_ENTRY, [](int) { return -87; }, true},
  };
  QVMessageCapture messages;
  for (const Release& release : releases) {
    QVGame falling = QVRuleSet_startFor(*release.sim, release.sim->ruleSets()[0], 4);
    // Steps without input until the first piece is falling, since the cases need a landing row
    // that the rules themselves worked out.
    uint8_t das = 10;
    while (falling.state != QV_STATE_FALLING) QVRuleSet_stepWith(release.sim->rules, &falling, QVMove{}, &das);
    // The snapshot must be valid before it is altered; otherwise a refusal below would say nothing
    // about the landing row.
    ASSERT_EQ(release.sim->findInvalidField(&falling), nullptr);
    for (const Case& c : cases) {
      // State and row are changed on a copy, leaving the valid position for the next case.
      QVGame snapshot = falling;
      snapshot.state = c.state;
      snapshot.landingRow = static_cast<int8_t>(c.row(falling.landingRow));
      std::vector<uint8_t> header(release.layout->headerSize);
      QVReplay_encodeHeader(release.layout, &snapshot, header.data());
      // Starts empty, so that a refused snapshot can be checked by comparing with a fresh QVGame.
      QVGame game{};
      const int accepted = QVReplay_decodeHeader(release.layout, header.data(), header.size(), &game);
      EXPECT_EQ(accepted, c.accepted ? 1 : 0) << release.sim->name << ", " << c.name;
      if (!c.accepted) {
        EXPECT_TRUE(game == QVGame{}) << release.sim->name << ", " << c.name;
        ASSERT_FALSE(messages.messages.empty());
        // Other checks could refuse the header too, so the message has to name landingRow.
        EXPECT_NE(messages.messages.back().find("landingRow is out of range"), std::string::npos)
            << messages.messages.back();
      }
    }
  }
}

// A randomizer byte above the options' modes is taken and plays as
// Memoryless: the same pieces from the same seed, step for step, and the
// byte written back as it was read.
TEST(Replay036, ARandomizerAboveTheOptionsPlaysAsMemoryless) {
  QVMessageCapture messages;
  QVRuleSet set = QVRuleSet_all036()[0];
  set.randomizer = QV_RAND_036_MEMORYLESS;
  const QVGame start = QVRuleSet_startFor(QV_SIM_RELEASE_036, set, 0x36);
  std::vector<uint8_t> header(QV_REPLAY_HEADER_SIZE_036);
  QVReplay_encodeHeader(&QV_REPLAY_LAYOUT_036, &start, header.data());
  // The first value above the modes, the first with the top bit set, and the largest a byte can
  // hold.
  for (const uint8_t byte : {uint8_t{9}, uint8_t{0x80}, uint8_t{0xFF}}) {
    std::vector<uint8_t> bytes = header;
    bytes[706] = byte;
    // Has another seed and the 7-piece bag, so the game can match Memoryless only through what the
    // header gives it.
    QVGame game = base036(1);
    ASSERT_EQ(QVReplay_decodeHeader(&QV_REPLAY_LAYOUT_036, bytes.data(), bytes.size(), &game), 1)
        << int{byte} << ": " << (messages.messages.empty() ? "" : messages.messages.back());
    EXPECT_EQ(game.randomizer, byte);
    // The piece set must be that of Memoryless as well, because it is part of the record compared
    // after each step.
    EXPECT_EQ(game.pieceSet, QV_PIECES_TETROMINOES) << int{byte};
    std::vector<uint8_t> again(QV_REPLAY_HEADER_SIZE_036);
    QVReplay_encodeHeader(&QV_REPLAY_LAYOUT_036, &game, again.data());
    // The byte is kept as read and not replaced by Memoryless's 4, so the whole header comes out
    // identical.
    EXPECT_EQ(again, bytes) << int{byte};

    QVGame memoryless = start;
    QVMoveStream stream{7};
    // Each game has its own counter, since a step gets it by address and sharing one would let the
    // games disturb each other.
    uint8_t das = 10;
    uint8_t dasMemoryless = 10;
    // Stops early if the game ends, as the moves need not keep it alive for all 2000 steps.
    for (int i = 0; i < 2000 && game.state != QV_STATE_OVER; ++i) {
      const QVMove move = QVMoveStream_next(&stream);
      QVRuleSet_stepWith(&QV_RULES_036, &game, move, &das);
      QVRuleSet_stepWith(&QV_RULES_036, &memoryless, move, &dasMemoryless);
      // The randomizer byte is the one difference that is expected. It is evened out on a copy, so
      // the game itself goes on with the raised byte.
      QVGame same = game;
      same.randomizer = QV_RAND_036_MEMORYLESS;
      ASSERT_TRUE(same == memoryless) << int{byte} << " parts from Memoryless at step " << i;
    }
    // Guards against a game that ends almost at once, where the comparison would have covered
    // hardly any deals.
    EXPECT_GT(game.pieces, 20) << int{byte};
  }
}

// Which memory bytes must be piece kinds depends on the mode: those a deal could hand out are
// checked, and the rest may hold anything.
TEST(Replay036, TheRandomizersMemoryIsChecked) {
  struct Case {
    uint8_t mode;
    // Index into the memory, which begins at offset 601, so place 5 is header byte 606.
    int place;
    uint8_t byte;
    bool accepted;
  };
  // QV_PIECE_KINDS is the smallest value that is no longer a kind. The accepted bytes are also out
  // of the range of kinds, but they lie past the bag's count, serve as the flag, or belong to a
  // mode without memory.
  const Case cases[] = {
      {QV_RAND_036_BAG_7, 0, QV_PIECE_KINDS, false},       // a bag slot in use
      {QV_RAND_036_BAG_7, 13, 0xEE, true},                 // past the bag's pieces
      {QV_RAND_036_MOVE_TO_BACK, 6, QV_PIECE_KINDS, false},
      {QV_RAND_036_HISTORY_6_ROLLS, 2, 200, true},         // the first-piece flag
      {QV_RAND_036_HISTORY_6_ROLLS, 5, QV_PIECE_KINDS, false},
      {QV_RAND_036_MEMORYLESS, 0, 0xFF, true},
  };
  QVMessageCapture messages;
  for (const Case& c : cases) {
    QVRuleSet set = QVRuleSet_all036()[0];
    set.randomizer = c.mode;
    const QVGame start = QVRuleSet_startFor(QV_SIM_RELEASE_036, set, 4);
    std::vector<uint8_t> header(QV_REPLAY_HEADER_SIZE_036);
    QVReplay_encodeHeader(&QV_REPLAY_LAYOUT_036, &start, header.data());
    header[601 + c.place] = c.byte;
    // The count decides which slots are in use: with 7, places 0 to 6 are checked and place 13 is
    // not. The reset leaves the count at 0, so it is set here and not left to the starting
    // position.
    if (c.mode == QV_RAND_036_BAG_7) header[615] = 7;  // a full bag
    QVGame game = start;
    EXPECT_EQ(QVReplay_decodeHeader(&QV_REPLAY_LAYOUT_036, header.data(), header.size(), &game), c.accepted ? 1 : 0)
        << "mode " << int(c.mode) << " place " << c.place;
  }
}

}  // namespace
