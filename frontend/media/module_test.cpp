/*
 * Checks what QVMusic_load takes and refuses for IT, XM, S3M and MOD bytes, with no sound system
 * involved. Modules are built in memory, written to a temporary folder, loaded through the music
 * object and mixed by the library's renderer into plain sample arrays. The library's full reader
 * serves as the reference for how a quickly read module must sound. For the refusals a copy of a
 * good module has a few bytes changed at offsets found by small helpers, and the exact message is
 * compared. A read that may not end runs in a forked child, so it cannot hold up the test process.
 */
#include <allegro.h>
#include <aldumb.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "files/message.h"
#include "files/test_hostile_files.h"
#include "files/test_temp_folder.h"
#include "frontend/media/module_check.h"
#include "frontend/media/music.h"
#include "frontend/media/test_modules.h"

namespace {

// Must equal MODULE_RATE in music.cpp, so that the tests hear what the player would mix. The
// library counts time in 1/65536 second, so one output frame advances it by 65536 / 48000, about
// 1.37 units.
constexpr long RATE = 48000;

struct ModuleTest : testing::Test {
  static void SetUpTestSuite() { install_allegro(SYSTEM_NONE, &errno, atexit); }
  QVTempFolder folder;
};

// `frames` stereo frames of a module from its start, as the player renders
// them; fewer when the module ends.
std::vector<int16_t> render(DUH* duh, long frames) {
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
  DUH_SIGRENDERER* renderer = duh_start_sigrenderer(duh, 0, 2, 0);
  if (!renderer) return {};
  long done = 0;
  while (done < frames) {
    // At most 4096 frames a call, and the last call takes the rest: 48000 frames are eleven full
    // calls and one of 2944. The output pointer moves by two samples a frame.
    const long n = duh_render(renderer, 16, 0, 1.0f, 65536.0f / RATE, std::min(4096L, frames - done),
                              out.data() + done * 2);
    // A module that has ended gives no more frames; without this exit the loop would spin for
    // ever.
    if (n <= 0) break;
    done += n;
  }
  duh_end_sigrenderer(renderer);
  // The size tells callers how much was really rendered, which is how the tests notice a module
  // that ends early.
  out.resize(static_cast<size_t>(done) * 2);
  return out;
}

// `from` counts single samples, not frames, so a caller skipping n stereo frames passes 2 * n.
// With nothing to look at the peak is 0, which fails every loudness check.
int loudest(const std::vector<int16_t>& samples, size_t from = 0) {
  int peak = 0;
  for (size_t i = from; i < samples.size(); ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  return peak;
}

// The library's own reader, with its run-through, on the same bytes.
DUH* readWhole(const std::string& name, const std::string& bytes) {
  DUMBFILE* file = dumbfile_open_memory(bytes.data(), static_cast<long>(bytes.size()));
  // Unlike the load, this compares the extension in lower case only, and anything unknown is read
  // as MOD. The caller owns the result and must unload it.
  const std::string extension = name.substr(name.rfind('.') + 1);
  DUH* duh = extension == "it"    ? dumb_read_it(file)
             : extension == "xm"  ? dumb_read_xm(file)
             : extension == "s3m" ? dumb_read_s3m(file)
                                  : dumb_read_mod(file);
  dumbfile_close(file);
  return duh;
}

struct GoodModule {
  const char* name;
  std::string bytes;
};

std::vector<GoodModule> goodModules() {
  std::vector<GoodModule> modules = {
      {"four.it", QVTest_makeIt()},
      {"eight16.it", QVTest_makeIt({8, true, true})},
      {"plain.it", QVTest_makeIt({2, false, false})},
      {"four.xm", QVTest_makeXm()},
      {"six16.xm", QVTest_makeXm({6, true, true})},
      {"plain.xm", QVTest_makeXm({3, true, false})},
      {"four.s3m", QVTest_makeS3m()},
      {"eight16.s3m", QVTest_makeS3m({8, true, true})},
      {"four.mod", QVTest_makeMod()},
      {"eight.mod", QVTest_makeMod({8, false, true})},
      {"plain.mod", QVTest_makeMod({6, false, false})},
  };
  std::string game;
  // Appended last, because the first test looks at back() to see whether the game's own file was
  // found. Without it the other tests still run on the built modules.
  if (QVFile_readWhole(QV_GAME_DIR_PATH "/bgm.s3m", QV_MODULE_SIZE_MAX, &game)) {
    modules.push_back({"bgm.s3m", game});
  }
  return modules;
}

TEST_F(ModuleTest, GoodModulesOfEveryKindLoadAndSound) {
  const std::vector<GoodModule> modules = goodModules();
  ASSERT_EQ(modules.back().name, std::string("bgm.s3m")) << "the game's own module is built with the tests";
  QVMusic* music = QVMusic_create();
  for (const GoodModule& m : modules) {
    QVMessageCapture capture;
    ASSERT_EQ(QVMusic_load(music, folder.write(m.name, m.bytes).c_str()), 1) << m.name;
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(capture.messages.empty()) << m.name << ": " << capture.messages.front();
    const std::vector<int16_t> second = render(music->module, RATE);
    EXPECT_EQ(second.size(), static_cast<size_t>(RATE) * 2) << m.name;
    EXPECT_GT(loudest(second), 1000) << m.name;
  }
  QVMusic_destroy(music);
}

// Without the run-through a module still starts at its beginning, sounds
// as the library's own reader has it, and loops at its end.
TEST_F(ModuleTest, AQuickReadModulePlaysFromTheStartAndLoops) {
  QVMusic* music = QVMusic_create();
  for (const GoodModule& m : goodModules()) {
    DUH* whole = readWhole(m.name, m.bytes);
    ASSERT_NE(whole, nullptr) << m.name;
    // From 1/65536 second to frames: a song of two seconds is 131072 units, and 131072 * 48000 /
    // 65536 = 96000 frames.
    const long length = duh_get_length(whole) * RATE / 65536;  // the song, once through
    // Keeps the quarter second compared below well inside the first pass of the song.
    ASSERT_GT(length, RATE / 2) << m.name;
    ASSERT_EQ(QVMusic_load(music, folder.write(m.name, m.bytes).c_str()), 1) << m.name;
    const std::vector<int16_t> quick = render(music->module, length + RATE);
    EXPECT_EQ(quick.size(), static_cast<size_t>(length + RATE) * 2) << m.name << " ends instead of looping";
    // 12000 frames, so 24000 samples, have to match one for one. The full reader's run-through
    // must not have changed how the song begins.
    const std::vector<int16_t> expected = render(whole, RATE / 4);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), quick.begin())) << m.name;
    EXPECT_GT(loudest(quick, static_cast<size_t>(length) * 2), 1000) << m.name << " is silent after its first pass";
    unload_duh(whole);
  }
  QVMusic_destroy(music);
}

// Offsets of the test modules' fields, for the hostile copies.
uint32_t le32(const std::string& s, size_t at) {
  uint32_t v = 0;
  // Goes from the highest byte down. The cast stops a byte of 0x80 or more from being
  // sign-extended over the bytes already gathered; 10 02 00 00 gives 0x210.
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(s[at + static_cast<size_t>(i)]);
  return v;
}
// Fits the default IT only: three order bytes follow the header at 0xC0, then 4-byte offsets of
// two instruments, two samples and the patterns. Sample 0's offset is thus read at 0xC0 + 3 + 8 =
// 0xCB, and pattern 0's at 0xD3.
size_t itSampleHeader(const std::string& it, int n) { return le32(it, 0xC0 + 3 + 4 * (2 + n)); }
size_t itPattern(const std::string& it, int n) { return le32(it, 0xC0 + 3 + 4 * (4 + n)); }
size_t s3mSampleHeader(const std::string& s, int n) {
  // S3M stores positions as 16-bit counts of 16 bytes, hence the shift: a stored 0x0012 means
  // offset 0x120. The two sample entries at 0x64 are followed by the pattern entries at 0x68.
  return static_cast<size_t>(static_cast<uint8_t>(s[0x64 + 2 * n]) | static_cast<uint8_t>(s[0x65 + 2 * n]) << 8) << 4;
}
// Reads four bytes and keeps two, so `at` must lie at least four bytes before the end.
uint32_t le16(const std::string& s, size_t at) { return le32(s, at) & 0xFFFF; }
size_t s3mPattern(const std::string& s, int n) { return static_cast<size_t>(le16(s, 0x68 + 2 * n)) << 4; }
// The first XM instrument follows the two patterns; its sample header
// follows its 263 bytes.
size_t xmFirstSampleHeader(const std::string& xm) {
  // The first pattern starts at 336 with a 9-byte header, whose packed size is at its offset 7.
  // With a size of 100 the second pattern starts at 445.
  const size_t second = 336 + 9 + le16(xm, 336 + 7);
  return second + 9 + le16(xm, second + 7) + 263;
}
// The first pattern's cell of row 5 on channel 1: its head, then the
// note and instrument of a note that follows row 1's on that channel.
constexpr size_t XM_ROW5_CHANNEL1 = 336 + 9 + 35;

// Takes the module by value, so each change works on its own copy and the base stays good for the
// next case.
std::string patched(std::string s, const std::function<void(std::string*)>& change) {
  change(&s);
  return s;
}

// The library's reader with its run-through, in a child that must finish
// within the time: false when it did not.
bool wholeReadEnds(const std::string& name, const std::string& bytes, unsigned seconds) {
  const pid_t child = fork();
  if (child == 0) {
    // The default action of SIGALRM ends the child, even in the middle of a read that goes round
    // for ever. The child leaves through _exit, which skips the exit handlers and buffered output
    // it inherited from the test process.
    alarm(seconds);
    DUH* duh = readWhole(name, bytes);
    _exit(duh ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Only death by the alarm counts as not ending; a module that the reader refuses in time, exit
  // code 1, did end.
  return !(WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM);
}

// An IT whose run-through never ends: its song goes on into a pattern of
// no rows, after which the library no longer sees the song come round.
std::string endlessIt() {
  // The order list now starts with pattern 1, then pattern 0, whose row count at offset 2 becomes
  // 0. The song therefore plays something before it reaches the empty pattern.
  return patched(QVTest_makeIt(), [](std::string* s) {
    (*s)[0xC0] = 1;
    (*s)[0xC1] = 0;
    (*s)[itPattern(*s, 0) + 2] = 0;
  });
}

// Shows that the module is a real example of what the quick readers avoid; the table below expects
// the same bytes to load and play.
TEST_F(ModuleTest, TheLibrarysRunThroughOfTheEndlessItNeverEnds) {
  EXPECT_FALSE(wholeReadEnds("endless.it", endlessIt(), 2));
}

TEST_F(ModuleTest, HostileModulesAreRefusedWithTheirReasonOrLoadAtOnce) {
  using qvtest_modules::put16;
  using qvtest_modules::put32;
  struct Case {
    const char* name;
    std::string bytes;
    const char* why;  // nullptr: it loads and plays
  };
  const std::string it = QVTest_makeIt();
  const std::string s3m = QVTest_makeS3m();
  const std::string xm = QVTest_makeXm();
  const std::string mod = QVTest_makeMod();
  // Messages number samples from 1 but patterns from 0, while the helpers count both from 0:
  // itSampleHeader(s, 1) is "sample 2", yet itPattern(s, 1) is "pattern 1". In length.mod the
  // 16-bit length at offset 42 counts words, so 0xFFFF declares 131070 bytes. In patterns.mod the
  // last of the 128 order entries names pattern 255.
  const Case cases[] = {
      {"length.it",
       patched(it,
               [](std::string* s) {
                 (*s)[itSampleHeader(*s, 0) + 0x12] &= ~16;  // no loop to cut it short
                 put32(s, itSampleHeader(*s, 0) + 0x30, 0x7FFFFFF0);
               }),
       "sample 1 runs past the end of the file"},
      {"loop.it",
       patched(it,
               [](std::string* s) {
                 // Length and loop end are both raised, since a loop that ends early would limit
                 // what is read. Values this close to 2^32 wrap round when sizes are worked out in
                 // 32 bits.
                 put32(s, itSampleHeader(*s, 1) + 0x30, 0xFFFFFFFF);
                 put32(s, itSampleHeader(*s, 1) + 0x38, 0xFFFFFFF0);
               }),
       "sample 2 runs past the end of the file"},
      {"packed.it",
       patched(it,
               [](std::string* s) {
                 (*s)[itSampleHeader(*s, 0) + 0x12] |= 8;
                 put32(s, itSampleHeader(*s, 0) + 0x30, 0x7FFFFFF0);
               }),
       "sample 1 runs past the end of the file"},
      {"stereo.it", patched(it, [](std::string* s) { (*s)[itSampleHeader(*s, 0) + 0x12] |= 8 | 4; }),
       "sample 1 is a packed stereo sample"},
      {"orders.it", patched(it, [](std::string* s) { put16(s, 0x20, 0xFFFF); }), "is cut short in its order list"},
      {"patterns.it", patched(it, [](std::string* s) { put16(s, 0x26, 0xFFFF); }),
       "declares 2 instruments, 2 samples and 65535 patterns (at most 256 each)"},
      {"pattern.it", patched(it, [](std::string* s) { put16(s, itPattern(*s, 1), 0xFFFF); }),
       "pattern 1 runs past the end of the file"},
      {"tempo.it", patched(it, [](std::string* s) { (*s)[0x33] = 0; }), "has a tempo of 0"},
      {"twice.it",
       patched(it,
               [](std::string* s) {
                 // Row 0's end becomes a second note on channel 1, with the
                 // mask of the first, whose fields are row 1's only note.
                 (*s)[itPattern(*s, 0) + 8 + 6] = 1;
               }),
       "pattern 0 has two notes on channel 1 in one row"},
      {"rate.it", patched(it, [](std::string* s) { put32(s, itSampleHeader(*s, 1) + 0x3C, 0xFFFFDFD4); }),
       "sample 2 plays at 4294959060 Hz, outside 1000 to 1000000 Hz"},
      {"silent.it", patched(it, [](std::string* s) { put32(s, itSampleHeader(*s, 0) + 0x3C, 0); }),
       "sample 1 plays at 0 Hz, outside 1000 to 1000000 Hz"},
      {"keyoff.it", patched(it, [](std::string* s) { (*s)[itPattern(*s, 0) + 8 + 4] = 32; }),  // row 0's effect
       "pattern 0 has effect 32, which the format does not have"},
      {"skips.it", patched(it, [](std::string* s) { (*s)[0xC0] = (*s)[0xC1] = static_cast<char>(254); }),
       "plays no pattern"},
      {"endless.it", endlessIt(), nullptr},
      {"length.s3m",
       patched(s3m,
               [](std::string* s) {
                 (*s)[s3mSampleHeader(*s, 0) + 0x1F] &= ~1;
                 // With the loop flag cleared the whole length counts. The loop.s3m case declares
                 // the same length on sample 2 but leaves its flags alone, and that one loads.
                 put32(s, s3mSampleHeader(*s, 0) + 0x10, 0xFFFFFFFF);
               }),
       "sample 1 runs past the end of the file"},
      {"loop.s3m", patched(s3m, [](std::string* s) { put32(s, s3mSampleHeader(*s, 1) + 0x10, 0xFFFFFFFF); }),
       nullptr},  // the data after the loop is never read
      {"orders.s3m", patched(s3m, [](std::string* s) { put16(s, 0x20, 0xFFFF); }), "is cut short in its order list"},
      {"patterns.s3m", patched(s3m, [](std::string* s) { put16(s, 0x24, 0x1000); }),
       "declares 2 samples and 4096 patterns (at most 256 each)"},
      {"keyoff.s3m", patched(s3m, [](std::string* s) { (*s)[s3mPattern(*s, 0) + 2 + 3] = 32; }),  // row 0's effect
       "pattern 0 has effect 32, which the format does not have"},
      {"tempo.s3m", patched(s3m, [](std::string* s) { (*s)[0x32] = 0; }), "has a tempo of 0"},
      {"length.xm", patched(xm, [](std::string* s) { put32(s, xmFirstSampleHeader(*s), 0xFFFFFFFF); }),
       "the samples of instrument 1 run past the end of the file"},
      {"orders.xm", patched(xm, [](std::string* s) { put16(s, 64, 0xFFFF); }),
       "declares 65535 orders, 2 patterns, 2 instruments and 4 channels"},
      {"pattern.xm", patched(xm, [](std::string* s) { put16(s, 336 + 7, 0xFFFF); }),
       "pattern 0 is larger than its rows can be"},
      {"tempo.xm", patched(xm, [](std::string* s) { put16(s, 78, 0x200); }), "has a tempo of 0"},
      {"keyoff.xm",
       patched(xm,
               [](std::string* s) {
                 (*s)[XM_ROW5_CHANNEL1 + 1] = 97;  // a key off for the playing note
                 (*s)[XM_ROW5_CHANNEL1 + 2] = static_cast<char>(200);
               }),
       "pattern 0 names a missing instrument 200 without a note to play"},
      {"missing.xm", patched(xm, [](std::string* s) { (*s)[XM_ROW5_CHANNEL1 + 2] = 3; }),
       nullptr},  // with a note it only stops the channel
      {"rate.xm", patched(xm, [](std::string* s) { (*s)[xmFirstSampleHeader(*s) + 16] = 100; }),
       "sample 1 plays at 5394801 Hz, outside 1000 to 1000000 Hz"},
      {"length.mod", patched(mod, [](std::string* s) { (*s)[42] = (*s)[43] = static_cast<char>(0xFF); }),
       "sample 1 runs past the end of the file"},
      {"patterns.mod", patched(mod, [](std::string* s) { (*s)[952 + 127] = static_cast<char>(0xFF); }),
       "has patterns past the end of the file"},
      {"flt8.mod", patched(mod, [](std::string* s) { s->replace(1080, 4, "FLT8"); }),
       "is an FLT8 module, which the player cannot read"},
      {"xm.mod", xm, "is an XM module, not a MOD one"},
      {"it.s3m", it, "is an IT module, not an S3M one"},
      {"mod.xm", mod, "is a MOD module, not an XM one"},
      {"noise.it", std::string(600, 'x'), "is not an IT module"},
      {"short.mod", std::string(100, '\0'), "is cut short in its header"},
  };
  QVWatchdog watchdog(60);
  QVMusic* music = QVMusic_create();
  for (const Case& c : cases) {
    const std::string path = folder.write(c.name, c.bytes);
    QVMessageCapture capture;
    if (!c.why) {
      EXPECT_EQ(QVMusic_load(music, path.c_str()), 1) << c.name;
      EXPECT_TRUE(capture.messages.empty()) << c.name;
      // Asks for one second only, so even the song that the full reader cannot get through is
      // rendered in bounded time.
      EXPECT_GT(loudest(render(music->module, RATE)), 1000) << c.name;
      continue;
    }
    EXPECT_EQ(QVMusic_load(music, path.c_str()), 0) << c.name;
    // The object is shared by all cases, so this also shows that a refused load drops the module
    // an accepted case left behind.
    EXPECT_EQ(music->module, nullptr) << c.name;
    // Comparing the whole list demands exactly one message. Its text also proves that our check
    // refused the bytes, because a failure in the library's reader is reported as "could not be
    // read as a module".
    EXPECT_EQ(capture.messages, std::vector<std::string>{"No music: " + path + " " + c.why + ".\n"}) << c.name;
  }
  QVMusic_destroy(music);
}

}  // namespace
