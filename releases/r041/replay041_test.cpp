// Release 0.41's replays: release 0.45's bytes under another stamp, each
// release refusing the other's, and records checked against 0.41's ranges
// before any of them reaches the game.
#include "releases/r041/replay041.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "files/message.h"
#include "releases/r041/rules041.h"
#include "releases/r041/speed041.h"
#include "releases/r041/test_sim041.h"

namespace {

// A recording of a few steps of one game in a layout, as bytes.
std::vector<uint8_t> record(const QVReplayLayout* layout, const QVGame& start) {
  FILE* file = std::tmpfile();
  QVReplay* replay = QVReplay_createFile(layout, file, &start);
  EXPECT_NE(replay, nullptr);
  QVGame game = start;
  // The fixed seed gives each call the same fifty moves, so two recordings of one start can be
  // compared byte for byte.
  QVMoveStream stream{9};
  uint8_t das = 10;
  for (int i = 0; i < 50; ++i) {
    const QVMove move = QVMoveStream_next(&stream);
    // The frame is written before the step, so it pairs the move with the game that move is about
    // to act on.
    QVReplay_writeFrame(replay, &game, 0, &move);
    // Release 0.41's rules step the game whatever the layout, so the layout alone can make two
    // recordings differ.
    QVRuleSet_stepWith(&QV_RULES_041, &game, move, &das);
  }
  // A stream that has been written needs a flush or a reposition before it is read; the rewind
  // also starts the reading at the header.
  std::fflush(file);
  std::rewind(file);
  std::vector<uint8_t> bytes;
  // c stays an int so that a 0xFF byte is not taken for EOF.
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) bytes.push_back(static_cast<uint8_t>(c));
  QVReplay_close(replay);
  return bytes;
}

TEST(Replay041, SameGameDiffersFromRelease045OnlyInTheStamp) {
  const QVGame start = QVRuleSet_startFor(QV_SIM_RELEASE_041, QVRuleSet{"base"}, 4);
  const std::vector<uint8_t> ours = record(&QV_REPLAY_LAYOUT_041, start);
  const std::vector<uint8_t> theirs = record(&QV_REPLAY_LAYOUT, start);
  // One header and one frame for each of the fifty steps in record().
  ASSERT_EQ(ours.size(), QV_REPLAY_HEADER_SIZE + 50 * QV_REPLAY_FRAME_SIZE);
  ASSERT_EQ(ours.size(), theirs.size());
  // 20071127 is 0x013242D7, stored with the highest byte first.
  EXPECT_EQ(std::vector<uint8_t>(ours.begin(), ours.begin() + 4), (std::vector<uint8_t>{0x01, 0x32, 0x42, 0xD7}));
  EXPECT_NE(std::vector<uint8_t>(theirs.begin(), theirs.begin() + 4), std::vector<uint8_t>(ours.begin(), ours.begin() + 4));
  // This form of std::equal has no end for the second range, so the sizes must already have been
  // asserted equal.
  EXPECT_TRUE(std::equal(ours.begin() + 4, ours.end(), theirs.begin() + 4));
}

TEST(Replay041, EachReleaseRefusesTheOthers) {
  QVMessageCapture messages;
  QVGame start = QVRuleSet_startFor(QV_SIM_RELEASE_041, QVRuleSet{"base"}, 4);
  start.floorKickLimit = 3;  // a value both releases accept
  std::vector<uint8_t> header(QV_REPLAY_HEADER_SIZE);
  // Each release takes a turn as writer while the other reads.
  for (const auto& [writer, reader] : {std::pair{&QV_REPLAY_LAYOUT_041, &QV_REPLAY_LAYOUT},
                                       std::pair{&QV_REPLAY_LAYOUT, &QV_REPLAY_LAYOUT_041}}) {
    QVReplay_encodeHeader(writer, &start, header.data());
    QVGame game{};
    EXPECT_EQ(QVReplay_decodeHeader(reader, header.data(), header.size(), &game), 0);
    EXPECT_TRUE(game == QVGame{});
    // The same bytes pass under the writer's own layout, so the refusal above comes from the
    // reader's layout and not from a bad header.
    EXPECT_EQ(QVReplay_decodeHeader(writer, header.data(), header.size(), &game), 1);
    // Encoding the decoded game again shows that the header's fields survive the round trip.
    std::vector<uint8_t> again(QV_REPLAY_HEADER_SIZE);
    QVReplay_encodeHeader(writer, &game, again.data());
    EXPECT_EQ(again, header);
  }
}

// Fields whose ranges differ between the releases, and what each makes of
// a snapshot holding them.
TEST(Replay041, SnapshotsAreCheckedAgainstTheReleasesRanges) {
  struct Case {
    const char* name;
    void (*patch)(QVGame* game);
    const char* field041;  // null: accepted
    const char* field045;
  };
  // Release 0.41 takes a floor kick limit up to its maximum or exactly 255, so 128 and 6 fail
  // there and pass in 0.45. For gravity, its top value passes in 0.41 alone.
  const Case cases[] = {
      {"unlimited floor kicks", [](QVGame* g) { g->floorKickLimit = 255; }, nullptr, nullptr},
      {"release 0.45's unlimited", [](QVGame* g) { g->floorKickLimit = 128; }, "floorKickLimit", nullptr},
      {"six floor kicks", [](QVGame* g) { g->floorKickLimit = 6; }, "floorKickLimit", nullptr},
      {"Exponential at its height", [](QVGame* g) { g->gravity = QV_GRAVITY_MAX_041; }, nullptr, "gravity"},
      {"past it", [](QVGame* g) { g->gravity = QV_GRAVITY_MAX_041 + 1; }, "gravity", "gravity"},
      {"rising", [](QVGame* g) { g->gravity = -1; }, "gravity", "gravity"},
      {"no such gimmick", [](QVGame* g) { g->gimmick = QV_GIMMICK_COUNT; }, "gimmick", "gimmick"},
      {"Master before its start",
       [](QVGame* g) {
         // The level's lower bound holds only for the row curves, so the curve is set together
         // with the level: -2 fails the test level >= -1, and -1 in the next case just passes.
         g->speedCurve = QV_CURVE_MASTER;
         g->level = -2;
       },
       "level", nullptr},
      {"Master at its start",
       [](QVGame* g) {
         g->speedCurve = QV_CURVE_MASTER;
         g->level = -1;
       },
       nullptr, nullptr},
  };
  QVMessageCapture messages;
  for (const Case& c : cases) {
    // A new snapshot for each case keeps one patch from reaching the next, so the field found is
    // the patched one.
    QVGame snapshot = QVRuleSet_startFor(QV_SIM_RELEASE_041, QVRuleSet{"base"}, 4);
    c.patch(&snapshot);
    const char* found041 = QVGame_findInvalidField041(&snapshot);
    const char* found045 = QVGame_findInvalidField(&snapshot);
    // EXPECT_STREQ counts two nulls as equal and a null as different from any string, so one check
    // covers both accepted and refused cases.
    EXPECT_STREQ(found041, c.field041) << c.name;
    EXPECT_STREQ(found045, c.field045) << c.name;
    std::vector<uint8_t> header(QV_REPLAY_HEADER_SIZE);
    // Encoding does not refuse the bad value; the ranges are applied when the header is decoded.
    QVReplay_encodeHeader(&QV_REPLAY_LAYOUT_041, &snapshot, header.data());
    QVGame game{};
    // Decoding must agree with the direct check: a named field gives 0, a null one gives 1.
    EXPECT_EQ(QVReplay_decodeHeader(&QV_REPLAY_LAYOUT_041, header.data(), header.size(), &game), c.field041 ? 0 : 1)
        << c.name;
    if (c.field041) {
      EXPECT_TRUE(game == QVGame{}) << c.name << ": nothing is committed";
    }
  }
}

}  // namespace
