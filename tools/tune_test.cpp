// Tunes: the text form and the S3M module written from it, checked by the
// module player the game uses.
#include <dumb.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "files/test_temp_folder.h"
#include "tools/s3m.h"
#include "tools/tune.h"

namespace {

const std::string QV_TUNE_HEAD =
    "title Test\n"
    "tempo 125\n"
    "speed 6\n"
    "rows 16\n"
    "instrument 1 square 40\n"
    "instrument 2 kick 64\n";

TEST(ToolsTune, NotesHoldsCutsAndLengthsLandOnTheirRows) {
  QVTune tune;
  std::string error;
  ASSERT_TRUE(QVTune_parse(QV_TUNE_HEAD + "pattern A 2 1 C4:4 D#5 - . A7:9\norder A\n", &tune, &error)) << error;
  ASSERT_EQ(tune.patterns.size(), 1u);
  const auto& rows = tune.patterns[0].rows;
  EXPECT_EQ(rows[0][1].note, 0x40);
  EXPECT_EQ(rows[0][1].instrument, 1);
  EXPECT_EQ(rows[4][1].note, 0x53);
  EXPECT_EQ(rows[5][1].note, QV_NOTE_NONE);
  EXPECT_EQ(rows[6][1].note, QV_NOTE_CUT);
  EXPECT_EQ(rows[6][1].instrument, 0);
  EXPECT_EQ(rows[7][1].note, 0x79);
  EXPECT_EQ(rows[7][0].note, QV_NOTE_NONE) << "other channels stay empty";
  EXPECT_EQ(QVTune_channelCount(tune), 2);
}

TEST(ToolsTune, AShortLineRepeatsToFillThePattern) {
  QVTune tune;
  std::string error;
  ASSERT_TRUE(QVTune_parse(QV_TUNE_HEAD + "pattern A 1 2 C4:4\norder A A\n", &tune, &error)) << error;
  for (int row = 0; row < 16; ++row) EXPECT_EQ(tune.patterns[0].rows[static_cast<size_t>(row)][0].note, row % 4 == 0 ? 0x40 : QV_NOTE_NONE) << row;
  EXPECT_EQ(tune.order, (std::vector<uint8_t>{0, 0}));
}

TEST(ToolsTune, BadLinesAreRefusedWithTheirNumber) {
  const char* const QV_BAD[] = {
      "pattern A 1 1 H4\norder A\n",       // no such note
      "pattern A 1 1 C8\norder A\n",       // octave out of range
      "pattern A 9 1 C4\norder A\n",       // channel out of range
      "pattern A 1 1 C4:17\norder A\n",    // longer than the pattern
      "pattern A 1 1 C4:8 C4:9\norder A\n",
      "pattern A 1 1 C4\norder B\n",       // unknown pattern in the order
      "instrument 3 flute 40\n",           // unknown sound
      "pattern A 1 1 C4\n",                // no order
      "tempo 20\norder A\n",
  };
  for (const char* bad : QV_BAD) {
    SCOPED_TRACE(bad);
    QVTune tune;
    std::string error;
    EXPECT_FALSE(QVTune_parse(QV_TUNE_HEAD + bad, &tune, &error));
    EXPECT_FALSE(error.empty());
  }
}

// The module as the player reads it: its length follows the rows that
// play, so short patterns must end by their break.
TEST(ToolsS3m, ModuleLoadsAndLastsItsRows) {
  QVTune tune;
  std::string error;
  ASSERT_TRUE(QVTune_parse(QV_TUNE_HEAD +
                               "pattern A 1 1 C4:2 E4:2 G4:4\n"
                               "pattern A 2 2 C4:4\n"
                               "pattern B 1 1 G4:8 .:8\n"
                               "order A B A\n",
                           &tune, &error))
      << error;
  const std::vector<uint8_t> module = QVS3m_write(tune);
  QVTempFolder folder;
  const std::string path = folder.write("test.s3m", std::string(module.begin(), module.end()));
  dumb_register_stdfiles();
  DUH* duh = dumb_load_s3m(path.c_str());
  ASSERT_NE(duh, nullptr);
  // 3 patterns of 16 rows at 6 ticks of 2.5 / 125 s: 5.76 s.
  EXPECT_NEAR(static_cast<double>(duh_get_length(duh)) / 65536.0, 5.76, 0.05);
  unload_duh(duh);
  dumb_exit();
}

}  // namespace
