/*
 * Tests the music object and the Ogg stream beneath it with Allegro started but no sound system.
 * Files are encoded in memory, written to a temporary folder and opened by path, and the tests
 * then look at the object's pointers, the messages and the decoded samples. The first tests cover
 * how a load picks its reader, refuses bad files and frees what was held. The later ones work on
 * QVOggStream directly: loop points, decoding across the end, silence and chained files.
 */
#include "frontend/media/music.h"

#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "files/message.h"
#include "files/test_hostile_files.h"
#include "files/test_temp_folder.h"
#include "frontend/media/ogg_stream.h"
#include "frontend/media/test_music.h"

namespace {

// The library without a screen or sound: enough for loading and decoding.
struct MusicTest : testing::Test {
  static void SetUpTestSuite() { install_allegro(SYSTEM_NONE, &errno, atexit); }
  QVTempFolder folder;
  // The fixture is built anew for each test, so both files are too. 20000 samples are just under
  // half a second at 44100 Hz.
  std::string ogg = QVTest_encodeOgg(20000);
  std::string module = QVTest_makeModule();
};

TEST_F(MusicTest, LoadsByExtensionInAnyCase) {
  struct Case {
    const char* name;
    const std::string* contents;
    int result;
    bool ogg;
    bool module;
  };
  // The extension alone picks the reader, and the content then has to fit it. So Ogg bytes named
  // tune.It and a MOD named tune.s3m fail in the module check, while tune.mp3 and tune are turned
  // away before the file is opened.
  const Case cases[] = {
      {"tune.OGG", &ogg, 1, true, false},    {"tune.ogg", &ogg, 1, true, false},
      {"tune.MoD", &module, 1, false, true}, {"tune.mp3", &ogg, 0, false, false},
      {"tune", &ogg, 0, false, false},       {"tune.It", &ogg, 0, false, false},  // not a module
      {"tune.s3m", &module, 0, false, false},
  };
  QVMusic* music = QVMusic_create();
  ASSERT_NE(music, nullptr);
  for (const Case& c : cases) {
    const std::string path = folder.write(c.name, *c.contents);
    EXPECT_EQ(QVMusic_load(music, path.c_str()), c.result) << c.name;
    EXPECT_EQ(music->ogg != nullptr, c.ogg) << c.name;
    EXPECT_EQ(music->module != nullptr, c.module) << c.name;
  }
  EXPECT_EQ(QVMusic_load(music, folder.file("missing.ogg").c_str()), 0);
  // A missing argument gives -1, apart from the 0 of a file that would not load, and returns
  // before anything held is unloaded.
  EXPECT_EQ(QVMusic_load(music, nullptr), -1);
  EXPECT_EQ(QVMusic_load(nullptr, "tune.ogg"), -1);
  QVMusic_destroy(music);
}

// A music file a skin names may be anything: every kind is refused at
// once, with the safe reader's message, and leaves the object empty.
TEST_F(MusicTest, WhatIsNotAMusicFileIsRefusedWithoutWaiting) {
  struct Kind {
    const char* name;
    const std::string* contents;
    size_t bound;
  };
  const Kind kinds[] = {
      {"tune.mod", &module, QV_MODULE_SIZE_MAX}, {"tune.IT", &module, QV_MODULE_SIZE_MAX},
      {"tune.xm", &module, QV_MODULE_SIZE_MAX},  {"tune.s3m", &module, QV_MODULE_SIZE_MAX},
      {"tune.ogg", &ogg, QV_OGG_SIZE_MAX},
  };
  QVWatchdog watchdog(60);
  QVMusic* music = QVMusic_create();
  const std::string held = folder.write("held.ogg", ogg);
  for (const Kind& kind : kinds) {
    for (const QVHostileCase& c : QV_HOSTILE_CASES) {
      // A new folder for each pair, because every case of one kind uses the same file name.
      QVTempFolder place;
      const std::string path = place.file(kind.name);
      ASSERT_TRUE(QVHostile_make(c.kind, path, *kind.contents, kind.bound)) << kind.name << ", " << c.what;
      // Something must be held first, or the null pointers below would prove nothing. It is loaded
      // before the capture begins, so the list holds only what the refused load says.
      ASSERT_EQ(QVMusic_load(music, held.c_str()), 1);
      QVMessageCapture capture;
      EXPECT_EQ(QVMusic_load(music, path.c_str()), 0) << kind.name << ", " << c.what;
      EXPECT_EQ(music->ogg, nullptr) << kind.name << ", " << c.what;
      EXPECT_EQ(music->module, nullptr) << kind.name << ", " << c.what;
      EXPECT_EQ(capture.messages, std::vector<std::string>{QVHostile_message(c.kind, path, kind.bound)})
          << kind.name << ", " << c.what;
    }
  }
  // Missing is silent, as before.
  QVMessageCapture capture;
  EXPECT_EQ(QVMusic_load(music, folder.file("gone.xm").c_str()), 0);
  EXPECT_TRUE(capture.messages.empty());
  QVMusic_destroy(music);
}

TEST_F(MusicTest, ALoadFreesWhatWasHeldAndSetsModulesUpOnce) {
  QVMusic* music = QVMusic_create();
  const std::string oggPath = folder.write("a.ogg", ogg);
  const std::string modPath = folder.write("b.mod", module);
  ASSERT_EQ(QVMusic_load(music, oggPath.c_str()), 1);
  ASSERT_EQ(QVMusic_load(music, modPath.c_str()), 1);
  EXPECT_EQ(music->ogg, nullptr);
  // Set by the first module load in the process. While it is 1 the set-up returns at once, so the
  // library's exit handler is registered a single time.
  EXPECT_EQ(moduleSetupDone, 1u);
  ASSERT_EQ(QVMusic_load(music, oggPath.c_str()), 1);
  EXPECT_EQ(music->module, nullptr);
  QVMusic_destroy(music);
}

TEST_F(MusicTest, EveryCallOnAnEmptyObjectIsHarmless) {
  QVMusic* music = QVMusic_create();
  ASSERT_NE(music, nullptr);
  // This call and the pause need a real object, since both read its fields straight away; that is
  // why neither is among the null calls further down.
  QVMusic_setLoopStart(music, 100);
  QVMusic_start(music, QV_MUSIC_BUFFER_SAMPLES, 128);
  QVMusic_poll(music);
  QVMusic_pause(music, 1);
  // The flag follows the call even when there is nothing to pause. A later start sets it back to
  // 0.
  EXPECT_EQ(music->paused, 1u);
  QVMusic_pause(music, 0);
  QVMusic_stop(music);
  QVMusic_unload(music);
  QVMusic_destroy(music);
  QVMusic_start(nullptr, QV_MUSIC_BUFFER_SAMPLES, 128);
  QVMusic_stop(nullptr);
  QVMusic_poll(nullptr);
  QVMusic_unload(nullptr);
  QVMusic_destroy(nullptr);
  EXPECT_EQ(QVOggStream_start(nullptr, 4096, 128, 128), -1);
  EXPECT_EQ(QVOggStream_poll(nullptr), -1);
  QVOggStream_setLoopStart(nullptr, 0);
  QVOggStream_pause(nullptr, 1);
  QVOggStream_stop(nullptr);
  QVOggStream_close(nullptr);
}

TEST_F(MusicTest, WithoutSoundNothingStarts) {
  QVOggStream* s = QVOggStream_open(folder.write("a.ogg", ogg).c_str());
  ASSERT_NE(s, nullptr);
  // Without sound the start fails, but the stream object stays open and must still be closed.
  EXPECT_EQ(QVOggStream_start(s, 4096, 128, 128), -1);
  EXPECT_EQ(s->stream, nullptr);
  EXPECT_EQ(QVOggStream_poll(s), -1);
  QVOggStream_close(s);
}

TEST_F(MusicTest, LoopStartBeyondTheEndMeansTheBeginning) {
  QVOggStream* s = QVOggStream_open(folder.write("a.ogg", ogg).c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->totalSamples, 20000u);
  EXPECT_EQ(s->channels, 2);
  EXPECT_EQ(s->rate, 44100);
  // Positions run from 0 to 19999, so this is the last one accepted; 20000, the length itself,
  // already falls back to 0.
  QVOggStream_setLoopStart(s, 19999);
  EXPECT_EQ(s->loopStart, 19999u);
  QVOggStream_setLoopStart(s, 20000);
  EXPECT_EQ(s->loopStart, 0u);
  QVOggStream_setLoopStart(s, 0xFFFFFFFF);
  EXPECT_EQ(s->loopStart, 0u);
  QVOggStream_close(s);
}

// Decoded samples are unsigned 16-bit stereo frames of 4 bytes.
std::string decode(QVOggStream* s, long frames) {
  // A frame is two channels of two bytes, so 20000 frames need 80000 bytes.
  std::string buffer(static_cast<size_t>(frames) * 4, '\0');
  EXPECT_EQ(QVOggStream_decode(s, buffer.data(), static_cast<long>(buffer.size())), 0);
  return buffer;
}

TEST_F(MusicTest, TheEndContinuesWithoutAGapFromTheLoopStart) {
  QVOggStream* s = QVOggStream_open(folder.write("a.ogg", ogg).c_str());
  ASSERT_NE(s, nullptr);
  const std::string whole = decode(s, 20000);
  // The first decode read the stream to its end, so it has to go back to the start before the
  // looped pass.
  ov_pcm_seek(&s->vorbis, 0);
  QVOggStream_setLoopStart(s, 5000);
  // 23000 frames cross the end once: 20000 from the start, then frames 5000 to 7999. In bytes, the
  // tail must equal the 12000 bytes at offset 20000 of the plain decode.
  const std::string looped = decode(s, 20000 + 3000);
  EXPECT_EQ(looped.substr(0, whole.size()), whole);
  EXPECT_EQ(looped.substr(whole.size()), whole.substr(5000 * 4, 3000 * 4));
  QVOggStream_close(s);
}

TEST_F(MusicTest, AStreamWithoutSamplesFillsSilenceInsteadOfLoopingForEver) {
  QVOggStream* s = QVOggStream_open(folder.write("empty.ogg", QVTest_encodeOgg(0)).c_str());
  ASSERT_NE(s, nullptr);
  alarm(10);  // a refill that never ends fails the test instead of holding CI
  const std::string buffer = decode(s, 4096);
  alarm(0);
  // Silence in unsigned samples is the midpoint 0x8000, not 0. The 4096 frames make 8192 values to
  // look at.
  for (size_t i = 0; i + 1 < buffer.size(); i += 2) {
    ASSERT_EQ(static_cast<uint8_t>(buffer[i]) | static_cast<uint8_t>(buffer[i + 1]) << 8, 0x8000) << "at byte " << i;
  }
  QVOggStream_close(s);
}

TEST_F(MusicTest, OnlyMonoAndStereoAtOneRateAreTaken) {
  QVOggStream* mono = QVOggStream_open(folder.write("mono.ogg", QVTest_encodeOgg(2000, 1)).c_str());
  ASSERT_NE(mono, nullptr);
  EXPECT_EQ(mono->channels, 1);
  QVOggStream_close(mono);
  EXPECT_EQ(QVOggStream_open(folder.write("three.ogg", QVTest_encodeOgg(2000, 3)).c_str()), nullptr);
  EXPECT_EQ(QVOggStream_open(folder.write("four.ogg", QVTest_encodeOgg(2000, 4)).c_str()), nullptr);
  // Chained links: the second changes the rate, then the channel count.
  const std::string rateChange = QVTest_encodeOgg(2000, 2, 44100, 1) + QVTest_encodeOgg(2000, 2, 22050, 2);
  EXPECT_EQ(QVOggStream_open(folder.write("rate.ogg", rateChange).c_str()), nullptr);
  const std::string channelChange = QVTest_encodeOgg(2000, 2, 44100, 1) + QVTest_encodeOgg(2000, 1, 44100, 2);
  EXPECT_EQ(QVOggStream_open(folder.write("channels.ogg", channelChange).c_str()), nullptr);
  const std::string sameForm = QVTest_encodeOgg(2000, 2, 44100, 1) + QVTest_encodeOgg(3000, 2, 44100, 2);
  QVOggStream* chained = QVOggStream_open(folder.write("chained.ogg", sameForm).c_str());
  ASSERT_NE(chained, nullptr);
  // Links of the same form count as one piece of music: 2000 + 3000 samples.
  EXPECT_EQ(chained->totalSamples, 5000u);
  QVOggStream_close(chained);
}

}  // namespace
