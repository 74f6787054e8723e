// Release 0.36's sounds and music: the event routine without a square
// sound and with the option's shift scale, every sample it asks for found
// in "qv.dat" and played from there through the real mixer, and the music
// pause that leaves empty music alone.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "files/message.h"
#include "frontend/globals.h"
#include "frontend/media/music.h"
#include "frontend/media/sound.h"
#include "frontend/media/test_alsa_sound.h"
#include "frontend/screens/test_screens.h"
#include "releases/r036/replay036.h"
#include "releases/r036/screens/screens036.h"
#include "releases/r041/screens/screens041.h"

namespace {

// Every sample release 0.36 asks for: the event routine's, the menus' and
// the key screen's, Ready/GO!'s and the end of a game's, the voices of the
// pieces' letters and of the countdown values it speaks.
const std::vector<std::string>& samples036() {
  static const std::vector<std::string> names = {
      "rotate_wav", "shift_wav",  "land_wav",  "lock_wav",  "line_wav",    "hold_wav",    "irs_wav",
      "sectionup_wav", "ready_wav", "go_wav",  "win_wav",   "gameover_wav", "nextI_wav",  "nextJ_wav",
      "nextL_wav", "nextO_wav",   "nextS_wav", "nextT_wav", "nextZ_wav",   "next2_wav",   "nextV_wav",
      "count_1_wav", "count_2_wav", "count_3_wav", "count_4_wav", "count_5_wav"};
  return names;
}

// gtest builds a new fixture for each test, so options that one test sets on the player do not
// reach the next.
struct Events036 : testing::Test {
  QVSoundRecorder sounds;
  QVTestPlayer player;
};

TEST_F(Events036, NoSquareSoundAndTheSectionOnTheRecordsBit) {
  struct Case {
    const char* what;
    uint32_t stored;  // the event word as release 0.36 keeps it
    std::vector<std::string> names;
  };
  const std::vector<Case> cases = {
      {"a square", QV_EVENT_SQUARE, {}},
      {"a square with a lock", QV_EVENT_SQUARE | QV_EVENT_LOCK, {"lock_wav"}},
      {"the section bit of release 0.36", QV_EVENT_SECTION_036, {"sectionup_wav"}},
      {"0x8000 without 0x1000", 0x8000, {}},
      {"lines and section", QV_EVENT_LINES | QV_EVENT_SECTION_036, {"line_wav", "sectionup_wav"}},
  };
  for (const Case& c : cases) {
    // The recorder gathers names across calls; without this a case would also see the sounds of
    // the cases before it.
    sounds.played.clear();
    // The stored word goes through the section swap first, because the event routine is given the
    // shared layout and not release 0.36's own.
    QVSound_playEvents036(&player.view, QVEvents_swapSection036(c.stored), QV_SOUND_MENU_COUNTDOWN);
    EXPECT_EQ(sounds.names(), c.names) << c.what;
  }
}

TEST_F(Events036, TheShiftFollowsTheOptionsScale) {
  std::vector<int> frequencies;
  // The lambda captures nothing, so the vector reaches it through the context pointer.
  QVSampleRoute previous = QVSound_setSink(
      [](void* context, const char*, int, int frequency) { static_cast<std::vector<int>*>(context)->push_back(frequency); },
      &frequencies);
  struct Case {
    uint8_t option;
    uint8_t skin;
    int8_t column;
    int frequency;
  };
  // Only the display's option bends the pitch: with it on, column -3 plays at 667 and column 11 at
  // 1498. The skin's flag alone leaves column 11 at 1000, the same as with both off.
  for (const Case c : {Case{1, 0, -3, 667}, Case{1, 0, 11, 1498}, Case{0, 1, 11, 1000}, Case{0, 0, -3, 1000}}) {
    frequencies.clear();
    player.display.shiftScale = c.option;
    player.skin.shiftScale = c.skin;
    player.game.x = c.column;
    QVSound_playEvents036(&player.view, QV_EVENT_SHIFT, QV_SOUND_MENU_COUNTDOWN);
    EXPECT_EQ(frequencies, std::vector<int>{c.frequency}) << int{c.option} << " " << int{c.column};
  }
  // The sink holds a pointer to the local vector, so the earlier route is put back before that
  // vector goes away.
  QVSound_setSink(previous.sink, previous.context);
}

TEST(Music036, APauseOfEmptyMusicDoesNothingAndLoadedMusicSaysWhenNothingChanges) {
  struct Case {
    bool loaded;
    uint32_t already;
    int asked;
    size_t messages;
    uint32_t after;
  };
  // Empty music keeps its flag whatever is asked, and without a message. Loaded music takes the
  // asked value, and the message comes in the one loaded case where the flag already has it:
  // {true, 1, 1}.
  const Case cases[] = {{false, 1, 1, 0, 1}, {false, 0, 0, 0, 0}, {false, 0, 1, 0, 0}, {true, 1, 1, 1, 1},
                        {true, 0, 1, 0, 1},  {true, 1, 0, 0, 0}};
  for (const Case& c : cases) {
    QVMusic* music = QVMusic_create();
    if (c.loaded) {
      ASSERT_EQ(QVMusic_load(music, QV_GAME_DIR_PATH "/bgm-rhythm.ogg"), 1);
    }
    // The flag is set directly, before the capture starts, so that the messages counted are those
    // of the pause call alone.
    music->paused = c.already;
    QVMessageCapture capture;
    QVMusic_pause036(music, c.asked);
    EXPECT_EQ(capture.messages.size(), c.messages) << c.loaded << c.already << c.asked;
    if (!capture.messages.empty()) {
      EXPECT_EQ(capture.messages[0], QV_MUSIC_UNCHANGING_041);
    }
    EXPECT_EQ(music->paused, c.after) << c.loaded << c.already << c.asked;
    QVMusic_destroy(music);
  }
  // A null pointer has to be accepted; returning from the call is the whole check.
  QVMusic_pause036(nullptr, 1);
}

TEST(Samples036, EveryOneIsInQvDatAndPlaysFromThere) {
  QVTestXvfb xvfb;
  ASSERT_TRUE(xvfb.ok()) << "Xvfb did not start";
  QVTestAlsaFile alsa;
  ASSERT_TRUE(QVTest_installSound()) << allegro_error;
  // Allegro converts truecolour images while it loads a datafile, by the colour depth in force, so
  // the depth is set before the load.
  set_color_depth(32);
  mainData = load_datafile(QV_GAME_DIR_PATH "/qv.dat");
  ASSERT_NE(mainData, nullptr);
  for (const std::string& name : samples036()) {
    const DATAFILE* object = find_datafile_object(mainData, name.c_str());
    // The lookup gives null for an absent name, so the pointer is tested before its type. EXPECT
    // lets the loop go on and report every bad name in one run.
    EXPECT_TRUE(object && object->type == DAT_SAMPLE) << name << " is not a sample of qv.dat";
  }

  soundData = nullptr;  // release 0.36 has none
  soundInstalled = 1;
  // With no sink set, the sample goes to the real mixer and not to a recorder.
  const QVSampleRoute previous = QVSound_setSink(nullptr, nullptr);
  QVSound_useMainData036();
  rest(200);
  // What the output holds up to here is the baseline; its length is where the count below begins,
  // so earlier output is not taken for the sample.
  const std::string before = alsa.read();
  QVSound_play("rotate_wav", 128);
  rest(400);
  // Sound is removed before the datafile is unloaded, because the mixer may still be reading
  // sample data that belongs to it.
  remove_sound();
  QVSound_setSink(previous.sink, previous.context);
  soundInstalled = 0;
  unload_datafile(mainData);
  mainData = nullptr;
  allegro_exit();

  const std::string after = alsa.read();
  size_t sounding = 0;
  // Each pair of bytes is one little-endian unsigned 16-bit value with silence at 0x8000: bytes 00
  // 80 are not counted, 01 80 are. Testing i + 1 keeps an odd last byte from being read as half a
  // pair.
  for (size_t i = before.size(); i + 1 < after.size(); i += 2) {
    sounding += (static_cast<uint8_t>(after[i]) | static_cast<uint8_t>(after[i + 1]) << 8) != 0x8000;
  }
  EXPECT_GT(sounding, 1000u) << "rotate_wav from qv.dat did not reach the output";
}

}  // namespace
