// The sound layer through the library's real mixer and ALSA driver, into a
// file instead of a sound card.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "frontend/globals.h"
#include "frontend/media/sound.h"
#include "frontend/media/test_alsa_sound.h"

namespace {

// The mixed output holds unsigned 16-bit samples; silence is 0x8000.
size_t soundingFrames(const std::string& raw) {
  size_t count = 0;
  for (size_t i = 0; i + 1 < raw.size(); i += 2) {
    const uint16_t value = static_cast<uint16_t>(static_cast<uint8_t>(raw[i]) | static_cast<uint8_t>(raw[i + 1]) << 8);
    if (value != 0x8000) ++count;
  }
  return count;
}

TEST(SoundMixer, NamedSamplesFromTheDatafileReallyPlay) {
  QVTestXvfb xvfb;
  ASSERT_TRUE(xvfb.ok()) << "Xvfb did not start";
  QVTestAlsaFile alsa;
  ASSERT_TRUE(QVTest_installSound()) << allegro_error;

  // A square wave of 0.1 s, as "rotate_wav" of a datafile made in memory.
  SAMPLE* tone = create_sample(16, 0, 22050, 2205);
  ASSERT_NE(tone, nullptr);
  auto* data = static_cast<uint16_t*>(tone->data);
  for (int i = 0; i < 2205; ++i) data[i] = (i / 25) % 2 ? 0xA000 : 0x6000;
  char name[] = "rotate_wav";
  DATAFILE_PROPERTY properties[] = {{name, DAT_NAME}, {nullptr, DAT_END}};
  DATAFILE datafile[] = {{tone, DAT_SAMPLE, 2205 * 2, properties}, {nullptr, DAT_END, 0, nullptr}};
  soundData = datafile;
  soundInstalled = 1;

  QVSound_play("absent_wav", 128);  // not in the datafile: nothing, no harm
  rest(200);
  const size_t before = soundingFrames(alsa.read());
  QVSound_play("rotate_wav", 128);
  rest(400);
  remove_sound();
  soundInstalled = 0;
  soundData = nullptr;
  destroy_sample(tone);
  allegro_exit();

  EXPECT_EQ(before, 0u) << "a sample that is not in the datafile sounded";
  EXPECT_GT(soundingFrames(alsa.read()), 1000u) << "the sample did not reach the output";
}

}  // namespace
