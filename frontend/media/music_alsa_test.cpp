// The music object playing through the library's real mixer and ALSA
// driver, into a file instead of a sound card.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "files/test_temp_folder.h"
#include "frontend/globals.h"
#include "frontend/media/music.h"
#include "frontend/media/ogg_stream.h"
#include "frontend/media/sound.h"
#include "frontend/media/test_alsa_sound.h"
#include "frontend/media/test_music.h"

namespace {

// Counts the 16-bit values that differ from 0x8000, the middle of the unsigned range and so
// silence. A stereo frame can count twice, and an odd last byte is ignored.
size_t soundingFrames(const std::string& raw) {
  size_t count = 0;
  for (size_t i = 0; i + 1 < raw.size(); i += 2) {
    const unsigned value = static_cast<uint8_t>(raw[i]) | static_cast<uint8_t>(raw[i + 1]) << 8;
    if (value != 0x8000) ++count;
  }
  return count;
}

struct MusicPlayback : testing::Test {
  static inline QVTestXvfb* xvfb = nullptr;
  static inline QVTestAlsaFile* alsa = nullptr;

  static void SetUpTestSuite() {
    xvfb = new QVTestXvfb;
    alsa = new QVTestAlsaFile;
    // Leaving early keeps soundInstalled at 0, which SetUp turns into a failure of each test with
    // the library's error text.
    if (!xvfb->ok() || !QVTest_installSound()) return;
    soundInstalled = 1;
  }
  static void TearDownTestSuite() {
    soundInstalled = 0;
    // The library shuts down while the display and the output file it uses still exist; only then
    // are they deleted.
    allegro_exit();
    delete alsa;
    delete xvfb;
  }
  void SetUp() override { ASSERT_TRUE(soundInstalled) << "no sound through ALSA: " << allegro_error; }

  QVTempFolder folder;

  // Polls as the game's steps do, for about the given time.
  static void playFor(QVMusic* music, int milliseconds) {
    // 300 milliseconds become 30 polls with a rest of 10 after each. Without polls the buffers
    // would not be refilled.
    for (int t = 0; t < milliseconds; t += 10) {
      QVMusic_poll(music);
      rest(10);
    }
  }
};

TEST_F(MusicPlayback, AnOggStreamPlaysPausesAndRestarts) {
  QVMusic* music = QVMusic_create();
  ASSERT_EQ(QVMusic_load(music, folder.write("tune.ogg", QVTest_encodeOgg(44100)).c_str()), 1);
  // The output is shared by the whole suite, so only the growth since this point belongs to this
  // test.
  const size_t before = soundingFrames(alsa->read());
  QVMusic_start(music, QV_MUSIC_BUFFER_SAMPLES, 128);
  ASSERT_NE(music->ogg->stream, nullptr);
  playFor(music, 300);
  EXPECT_GT(soundingFrames(alsa->read()), before + 1000) << "the stream did not reach the output";

  QVMusic_pause(music, 1);
  EXPECT_EQ(music->paused, 1u);
  // A paused stream keeps its voice at frequency 0, and resuming has to bring back the file's own
  // rate.
  EXPECT_EQ(voice_get_frequency(music->ogg->stream->voice), 0);
  QVMusic_pause(music, 0);
  EXPECT_EQ(voice_get_frequency(music->ogg->stream->voice), 44100);

  // Every start begins at the beginning.
  QVMusic_start(music, QV_MUSIC_BUFFER_SAMPLES, 128);
  EXPECT_EQ(ov_pcm_tell(&music->ogg->vorbis), 0);
  QVMusic_stop(music);
  EXPECT_EQ(music->ogg->stream, nullptr);
  // The file is still open after a stop, but with no stream running a poll has nothing to fill.
  EXPECT_EQ(QVOggStream_poll(music->ogg), -1);
  QVMusic_destroy(music);
}

TEST_F(MusicPlayback, AModulePlaysPausesAndStops) {
  QVMusic* music = QVMusic_create();
  ASSERT_EQ(QVMusic_load(music, folder.write("tune.mod", QVTest_makeModule()).c_str()), 1);
  const size_t before = soundingFrames(alsa->read());
  QVMusic_start(music, QV_MUSIC_BUFFER_SAMPLES, 128);
  ASSERT_NE(music->player, nullptr);
  playFor(music, 300);
  EXPECT_GT(soundingFrames(alsa->read()), before + 1000) << "the module did not reach the output";
  QVMusic_pause(music, 1);
  EXPECT_EQ(music->paused, 1u);
  QVMusic_pause(music, 0);
  EXPECT_EQ(music->paused, 0u);
  QVMusic_stop(music);
  EXPECT_EQ(music->player, nullptr);
  EXPECT_NE(music->module, nullptr) << "a stop keeps the loaded music";
  QVMusic_destroy(music);
}

}  // namespace
