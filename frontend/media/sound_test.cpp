/*
 * Checks which sounds are requested, at what volume and pitch and on which step, without playing
 * anything. The fixture links zeroed game, control, display and skin records into one player view
 * and installs a sink that appends each request to a list. Tests set a few fields, send event bits
 * through the event routine or call the voice functions directly, then compare the list with exact
 * expectations. The installed flag and the sink are global, so setup and teardown must stay
 * paired.
 */
#include "frontend/media/sound.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game.h"
#include "frontend/globals.h"
#include "frontend/media/skin.h"
#include "runner/control.h"
#include "runner/view.h"

namespace {

struct QVPlayedSound {
  std::string name;
  int volume;
  int frequency;
  bool operator==(const QVPlayedSound&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the type's namespace; a
// failure then reads like shift_wav@128/1059.
void PrintTo(const QVPlayedSound& s, std::ostream* os) { *os << s.name << "@" << s.volume << "/" << s.frequency; }

// One player's records wired together as main wires them, and a recorder
// in place of the mixer.
struct SoundTest : testing::Test {
  QVGame game{};
  QVControlState control{};
  QVDisplay display{};
  QVSkin skin{};
  QVPlayerView view{};
  std::vector<QVPlayedSound> played;
  QVSampleRoute previous{};

  void SetUp() override {
    view.game = &game;
    view.control = &control;
    view.display = &display;
    display.skin = &skin;
    // The countdown voice needs a stored value above the one passed, so 100 against 100 keeps it
    // out of tests about other sounds.
    control.countdown = QV_SOUND_MENU_COUNTDOWN;
    game.queue = {QV_PIECE_I, QV_PIECE_T, QV_PIECE_O};
    soundInstalled = 1;
    // Only a lambda without captures converts to the plain function pointer of a sink, so the
    // fixture travels as the context.
    previous = QVSound_setSink(
        [](void* context, const char* name, int volume, int frequency) {
          static_cast<SoundTest*>(context)->played.push_back({name, volume, frequency});
        },
        this);
  }
  void TearDown() override {
    // The installed context points at this fixture, which is destroyed after the test, so the
    // route must let go of it here.
    QVSound_setSink(previous.sink, previous.context);
    soundInstalled = 0;
  }

  // Runs the event routine for each step's events, returning at which
  // step (index) each sound was played.
  std::vector<std::pair<int, QVPlayedSound>> run(const std::vector<unsigned>& steps, int countdown = 100) {
    std::vector<std::pair<int, QVPlayedSound>> timeline;
    for (size_t i = 0; i < steps.size(); ++i) {
      played.clear();
      QVSound_playEvents(&view, steps[i], countdown);
      for (const QVPlayedSound& s : played) timeline.emplace_back(static_cast<int>(i), s);
    }
    return timeline;
  }
};

TEST_F(SoundTest, EveryEventOfOneStepSoundsInTheFixedOrder) {
  skin.shiftScale = 1;
  // Column 5 is table index 9, hence the 1059 below.
  game.x = 5;
  const unsigned all = QV_EVENT_ROTATE | QV_EVENT_SHIFT | QV_EVENT_LAND | QV_EVENT_LOCK | QV_EVENT_LINES |
                       QV_EVENT_NEW_PIECE | QV_EVENT_HOLD | QV_EVENT_INITIAL_ROTATION | QV_EVENT_SQUARE |
                       QV_EVENT_SECTION;
  QVSound_playEvents(&view, all, 100);
  const std::vector<QVPlayedSound> expected = {
      {"nextT_wav", 128, 1000},  {"hold_wav", 128, 1000}, {"rotate_wav", 128, 1000},
      {"irs_wav", 128, 1000},    {"square_wav", 128, 1000}, {"shift_wav", 128, 1059},
      {"land_wav", 192, 1000},   {"lock_wav", 192, 1000}, {"line_wav", 128, 1000},
      {"sectionup_wav", 128, 1000},
  };
  EXPECT_EQ(played, expected);
}

TEST_F(SoundTest, ShiftPitchFollowsTheColumnOnlyWithShiftScale) {
  struct Case {
    uint8_t shiftScale;
    int8_t x;
    int frequency;
  };
  // Columns past -4..11 come only from damaged replays; they stay in the table.
  const Case cases[] = {{0, -3, 1000}, {0, 11, 1000}, {1, -3, 667}, {1, 4, 1000},
                        {1, 11, 1498}, {1, -128, 630}, {1, 127, 1498}, {1, -4, 630}};
  // -128 + 4 clamps to index 0 (630), and 127 + 4 to index 15 (1498).
  for (const Case& c : cases) {
    skin.shiftScale = c.shiftScale;
    game.x = c.x;
    played.clear();
    QVSound_playEvents(&view, QV_EVENT_SHIFT, 100);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].frequency, c.frequency) << "shiftScale " << int{c.shiftScale} << " column " << int{c.x};
  }
}

TEST_F(SoundTest, LineEchoesSoundTenAndTwentyStepsAfterTheirClear) {
  std::vector<unsigned> steps(30, 0);
  // Both echoes are armed after this step's countdown, so the first decrement falls on step 1 and
  // the count of 10 runs out on step 10.
  steps[0] = QV_EVENT_LINES | QV_EVENT_DIFFICULT | QV_EVENT_BACK_TO_BACK;
  const auto timeline = run(steps);
  const std::vector<std::pair<int, QVPlayedSound>> expected = {
      {0, {"line_wav", 128, 1000}}, {10, {"line_wav", 148, 1200}}, {20, {"line_wav", 168, 1440}}};
  EXPECT_EQ(timeline, expected);
}

TEST_F(SoundTest, ASecondDifficultClearRestartsThePendingEcho) {
  std::vector<unsigned> steps(30, 0);
  steps[0] = QV_EVENT_DIFFICULT;
  // Steps 1 to 5 take the count from 10 to 5, then this clear sets it back to 10: one echo on step
  // 15, none on step 10.
  steps[5] = QV_EVENT_DIFFICULT;
  const auto timeline = run(steps);
  const std::vector<std::pair<int, QVPlayedSound>> expected = {{15, {"line_wav", 148, 1200}}};
  EXPECT_EQ(timeline, expected);
}

TEST_F(SoundTest, HiddenPreviewsKeepTheNextPieceSecret) {
  view.hidePreviews = 1;
  QVSound_playEvents(&view, QV_EVENT_NEW_PIECE, 100);
  EXPECT_TRUE(played.empty());
}

TEST_F(SoundTest, CountdownSpeaksOnlyWhenItFell) {
  control.countdown = 5;
  QVSound_playEvents(&view, 0, 5);
  EXPECT_TRUE(played.empty());
  // The routine leaves the stored countdown at 5, so 5 > 5 was silent and 5 > 4 speaks.
  QVSound_playEvents(&view, 0, 4);
  const std::vector<QVPlayedSound> expected = {{"count_4_wav", 128, 1000}};
  EXPECT_EQ(played, expected);
}

TEST_F(SoundTest, VoicesAndVolumes) {
  QVSound_announcePiece(QV_PIECE_I2);
  QVSound_announcePiece(QV_PIECE_I3);
  QVSound_announcePiece(0xA0 | QV_PIECE_L3);  // the high nibble carries block flags
  QVSound_announcePiece(QV_EMPTY_PIECE);
  // The ten voice letters cover kinds 0 to 9, so 10 is the first kind without a voice.
  QVSound_announcePiece(10);
  QVSound_play("win_wav", 256);
  QVSound_play("sectionup_wav", 0);
  const std::vector<QVPlayedSound> expected = {{"next2_wav", 128, 1000},
                                               {"next2_wav", 128, 1000},
                                               {"nextV_wav", 128, 1000},
                                               {"win_wav", 255, 1000},
                                               {"sectionup_wav", 0, 1000}};
  EXPECT_EQ(played, expected);
}

TEST_F(SoundTest, NothingSoundsWithoutASoundSystem) {
  soundInstalled = 0;
  QVSound_play("line_wav", 128);
  // The stored countdown of 100 is above 0, so a count voice is requested here too and must also
  // stop before the sink.
  QVSound_playEvents(&view, QV_EVENT_LINES | QV_EVENT_NEW_PIECE, 0);
  EXPECT_TRUE(played.empty());
}

}  // namespace
