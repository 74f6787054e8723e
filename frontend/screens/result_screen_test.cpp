// The result screen in a window of a private X server: its pages as drawn,
// the keys that turn and close them (scripted through the input devices,
// and once as real key events), the page sound and the screenshot key.
#include "frontend/screens/result_screen.h"

#include <allegro.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "files/files.h"
#include "files/test_hostile_files.h"
#include "files/test_temp_folder.h"
#include "frontend/globals.h"
#include "frontend/media/skin.h"
#include "frontend/media/sound.h"
#include "frontend/render/render.h"
#include "frontend/screens/test_result_page.h"
#include "frontend/test_allegro.h"
#include "result/result.h"
#include "result/test_player.h"
#include "runner/input_allegro.h"

// The renderer's screenshot, for as long as this branch of the tree has
// only its declaration: it saves the screen where the real one does. Weak,
// so the renderer's own takes its place once it is linked.
int screenshotsTaken = 0;
__attribute__((weak)) void QVRender_saveScreenshot() {
  ++screenshotsTaken;
  save_bitmap("qvsnap.bmp", screen, nullptr);
}

namespace {

constexpr const char* WINDOW_TITLE = "qv result screen test";

// Held keys by pass of the screen: pass 0 is the poll before the loop.
// Every pass reads Enter first and only once (the bindings that would read
// it again are moved off the keyboard), which is how a pass is told from
// the next. After the script Esc is held, so a screen that should have
// closed earlier still ends.
struct KeyScript {
  std::vector<std::set<int>> passes;
  int pass = -1;
  std::function<void(int)> atPass;

  const std::set<int>& held() const {
    static const std::set<int> escape = {QV_SCANCODE_ESC};
    return pass >= 0 && pass < static_cast<int>(passes.size()) ? passes[static_cast<size_t>(pass)] : escape;
  }
  static int isKeyDown(void* context, int scancode) {
    auto* script = static_cast<KeyScript*>(context);
    if (scancode == QV_SCANCODE_ENTER) {
      ++script->pass;
      if (script->atPass) script->atPass(script->pass);
    }
    return script->held().count(scancode) ? 1 : 0;
  }
  static const char* keyName(void*, int) { return "key"; }
};

constexpr int Z_KEY = 26;  // Rotate Left by default
constexpr int X_KEY = 24;  // Rotate Right by default
constexpr int LEFT = QV_SCANCODE_LEFT;
constexpr int RIGHT = QV_SCANCODE_RIGHT;
constexpr int ESC = QV_SCANCODE_ESC;
constexpr int ENTER = QV_SCANCODE_ENTER;

struct ResultScreen : testing::Test {
  static inline QVTestXvfb* xvfb = nullptr;
  static inline DATAFILE* fonts = nullptr;
  static inline bool ready = false;

  static void SetUpTestSuite() {
    xvfb = new QVTestXvfb;
    if (!xvfb->ok() || allegro_init() != 0) return;
    // The library rests only with its timer, which main installs.
    install_timer();
    install_keyboard();
    set_color_depth(32);
    set_window_title(WINDOW_TITLE);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 800, 600, 0, 0) != 0) return;
    fonts = load_datafile(QV_GAME_DIR_PATH "/qv.dat");
    if (!fonts) return;
    smallFont = static_cast<FONT*>(find_datafile_object(fonts, "Aver16_bmp")->dat);
    bigFont = static_cast<FONT*>(find_datafile_object(fonts, "Aver32_bmp")->dat);
    bgColor = makecol(0, 0, 64);
    textColor = makecol(255, 255, 200);
    ready = true;
  }
  static void TearDownTestSuite() {
    if (fonts) unload_datafile(fonts);
    smallFont = bigFont = nullptr;
    allegro_exit();
    delete xvfb;
  }

  QVWatchdog watchdog{60};
  QVFolderSandbox folders;
  std::filesystem::path savedFolder = std::filesystem::current_path();
  QVTestPlayer player;
  QVSkin skin{};
  KeyScript script;
  QVInputDevices devices{
      .context = &script,
      .pollJoysticks = nullptr,
      .isKeyDown = KeyScript::isKeyDown,
      .keyName = KeyScript::keyName,
      .readKey = nullptr,
      .clearKeys = nullptr,
  };
  struct Played {
    int pass;
    std::string name;
  };
  std::vector<Played> played;
  QVSampleRoute previousSink{};

  void SetUp() override {
    ASSERT_TRUE(ready) << "no window or no fonts: " << allegro_error;
    std::filesystem::current_path(folders.user.path);
    player.display.skin = &skin;
    QVInput_setup(&gameInput, &devices);
    // Enter is read once a pass, by the fixed menu keys only.
    for (QVPlayerBindings& bindings : gameInput.bindings) bindings[12] = {0, QV_BINDING_BUTTON, 0};
    clear_keybuf();
    screenshotsTaken = 0;
    soundInstalled = 1;
    previousSink = QVSound_setSink(
        [](void* context, const char* name, int, int) {
          auto* test = static_cast<ResultScreen*>(context);
          test->played.push_back({test->script.pass, name});
        },
        this);
  }
  void TearDown() override {
    QVSound_setSink(previousSink.sink, previousSink.context);
    soundInstalled = 0;
    QVInput_setup(&gameInput, nullptr);
    std::filesystem::current_path(savedFolder);
  }

  std::string echoed;  // what the screen wrote to standard output

  // Runs the screen under the script; the pass at which it closed.
  int run(std::vector<std::set<int>> passes) {
    script.passes = std::move(passes);
    runScreen();
    return script.pass;
  }
  void runScreen() {
    testing::internal::CaptureStdout();
    QVResult_runScreen(&player.view);
    echoed = testing::internal::GetCapturedStdout();
  }

  // Whether the screen shows the text as the font draws it with its left
  // edge at x and its top at y: the rectangle it covers is pixel for pixel
  // the text on the background.
  static bool shows(const std::string& text, FONT* f, int x, int y) {
    const int w = text_length(f, text.c_str());
    const int h = text_height(f);
    BITMAP* expected = create_bitmap(w, h);
    BITMAP* actual = create_bitmap(w, h);
    clear_to_color(expected, bgColor);
    textout_ex(expected, f, text.c_str(), 0, 0, textColor, -1);
    blit(screen, actual, x, y, 0, 0, w, h);
    bool same = true;
    for (int py = 0; py < h && same; ++py) {
      for (int px = 0; px < w && same; ++px) same = getpixel(expected, px, py) == getpixel(actual, px, py);
    }
    destroy_bitmap(expected);
    destroy_bitmap(actual);
    return same;
  }
  static bool showsCentred(const std::string& text, FONT* f, int y) {
    return shows(text, f, SCREEN_W / 2 - text_length(f, text.c_str()) / 2, y);
  }
  static bool showsPage(unsigned number) {
    const std::string text = "Page " + std::to_string(number);
    return shows(text, bigFont, SCREEN_W - 40 - text_length(bigFont, text.c_str()), 40);
  }
  // The page the screen shows: 1, 2, or 0 for neither.
  static int pageShown() { return showsPage(1) ? 1 : showsPage(2) ? 2 : 0; }

  std::vector<int> pageSoundPasses() const {
    std::vector<int> passes;
    for (const Played& p : played) {
      EXPECT_EQ(p.name, "hold_wav");
      passes.push_back(p.pass);
    }
    return passes;
  }
};

TEST_F(ResultScreen, PageLayoutByFontAndLine) {
  const std::string longLine(400, 'i');
  QVResult_drawPage("Result:\n\n(aside in small)\nBig line\n" + longLine + "\nlast", 1);
  const int big = text_height(bigFont) * 6 / 5;
  const int small = text_height(smallFont) * 6 / 5;
  EXPECT_TRUE(showsCentred("GAME OVER", bigFont, 40));
  EXPECT_TRUE(showsPage(2));
  EXPECT_FALSE(showsPage(1));
  EXPECT_TRUE(showsCentred("Left/Right: Change; Rotate: close", bigFont, SCREEN_H - 40));
  // Every line from the heading's own line down, each a step of 6/5 of
  // its font's height below the one before.
  int y = 40;
  EXPECT_TRUE(shows("Result:", bigFont, 40, y));
  y += big + small;
  EXPECT_TRUE(shows("(aside in small)", smallFont, 40, y));
  EXPECT_FALSE(shows("(aside in small)", bigFont, 40, y));
  y += small;
  EXPECT_TRUE(shows("Big line", bigFont, 40, y));
  y += big + big;
  EXPECT_TRUE(shows("last", bigFont, 40, y));
}

// Both pages of a long game in the game's own fonts: no line runs into
// another, the heading or the help line.
TEST_F(ResultScreen, NoTwoLinesOfEitherPageOverlap) {
  QVTest_setLongGame(&player, 999999);
  std::string report, summary;
  QVResult_buildReport(&report, &player.view);
  QVResult_buildOptionsSummary(&summary, &player.view);
  const int helpY = SCREEN_H - 40;
  for (unsigned page : {0u, 1u}) {
    const std::string& text = page == 0 ? report : summary;
    QVResult_drawPage(text, page);
    std::vector<QVTestBox> boxes = QVTest_resultLineBoxes(text, helpY);
    const QVTestBox help = QVTestBox_centred("Left/Right: Change; Rotate: close", bigFont, SCREEN_W / 2, helpY);
    const std::string number = "Page " + std::to_string(page + 1);
    boxes.push_back(help);
    boxes.push_back(QVTestBox_centred("GAME OVER", bigFont, SCREEN_W / 2, 40));
    boxes.push_back(QVTestBox_of(number, bigFont, SCREEN_W - 40 - text_length(bigFont, number.c_str()), 40));
    EXPECT_EQ(QVTest_overlaps(boxes), std::vector<std::string>{}) << "page " << page + 1;
    EXPECT_TRUE(QVTest_showsClean(help, bigFont)) << "page " << page + 1;
  }
}

TEST_F(ResultScreen, ReportFirstThenSummaryWithThePageSound) {
  player.game.pieces = 3;
  EXPECT_EQ(run({{}, {}, {RIGHT}, {}, {ESC}}), 4);
  EXPECT_EQ(pageSoundPasses(), std::vector<int>{2});
  EXPECT_EQ(pageShown(), 2);
  EXPECT_TRUE(shows("Options", bigFont, 40, 40));
  // The summary's empty second line is set small.
  const int y = 40 + text_height(bigFont) * 6 / 5 + text_height(smallFont) * 6 / 5;
  EXPECT_TRUE(shows("Well: 10x20, Enter: Above", bigFont, 40, y));
}

TEST_F(ResultScreen, ReportPageSetsAsidesSmall) {
  player.game.pieces = 3;
  std::string report;
  QVResult_buildReport(&report, &player.view);
  script.atPass = [&](int pass) {
    if (pass != 2) return;
    EXPECT_EQ(pageShown(), 1);
    // Lines 1-5 big but the empty second one; the sixth is the active time.
    const int big = text_height(bigFont) * 6 / 5;
    const int small = text_height(smallFont) * 6 / 5;
    const int y = 40 + big + small + 3 * big;
    const size_t start = report.find("(active");
    EXPECT_TRUE(shows(report.substr(start, report.find('\n', start) - start), smallFont, 40, y));
    EXPECT_TRUE(shows("Played 3 tetrominoes in", bigFont, 40, y - big));
  };
  run({{}, {}, {}, {ESC}});
}

TEST_F(ResultScreen, PagesTurnOnlyTowardsTheOtherPage) {
  // A mark in the corner that only a redraw of the page wipes out.
  const int mark = makecol(255, 0, 255);
  std::vector<int> redrawnBefore;
  script.atPass = [&](int pass) {
    if (pass > 0 && getpixel(screen, 1, 1) != mark) redrawnBefore.push_back(pass);
    putpixel(screen, 1, 1, mark);
  };
  // Left on page 1 and Right on page 2 neither redraw nor sound.
  EXPECT_EQ(run({{}, {LEFT}, {}, {RIGHT}, {}, {RIGHT}, {}, {LEFT}, {}, {LEFT}, {}, {ESC}}), 11);
  EXPECT_EQ(pageSoundPasses(), (std::vector<int>{3, 7}));
  EXPECT_EQ(redrawnBefore, (std::vector<int>{1, 4, 8}));  // the first page, and the two turns
  EXPECT_EQ(pageShown(), 1);
}

TEST_F(ResultScreen, KeysHeldAsTheScreenOpensWaitForARelease) {
  EXPECT_EQ(run({{RIGHT}, {RIGHT}, {RIGHT}, {}, {RIGHT}, {}, {ESC}}), 6);
  EXPECT_EQ(pageSoundPasses(), std::vector<int>{4});
  // A close key held from the start does not close it either.
  played.clear();
  script.pass = -1;
  EXPECT_EQ(run({{ESC}, {ESC}, {ESC}, {}, {ENTER}}), 4);
}

TEST_F(ResultScreen, EveryCloseKeyClosesEitherPage) {
  for (int key : {ESC, ENTER, Z_KEY, X_KEY}) {
    for (bool secondPage : {false, true}) {
      script.pass = -1;
      std::vector<std::set<int>> passes = {{}, {}};
      if (secondPage) passes.insert(passes.end(), {{RIGHT}, {}});
      passes.push_back({key});
      const int closing = static_cast<int>(passes.size()) - 1;
      EXPECT_EQ(run(passes), closing) << key << (secondPage ? " on page 2" : " on page 1");
      EXPECT_EQ(pageShown(), secondPage ? 2 : 1);
    }
  }
}

TEST_F(ResultScreen, CloseRequestActsWhenItIsNew) {
  script.atPass = [](int pass) {
    if (pass == 3) gameInput.quitRequest.store(1);
  };
  EXPECT_EQ(run({{}, {}, {}, {}, {}, {}}), 3);
  // One made during the wipe, before the screen opened, ends it after the
  // first poll, with the entry written and no page drawn.
  script.pass = -1;
  script.atPass = nullptr;
  std::filesystem::remove(folders.user.file(QV_SCORES_FILE));
  const int mark = makecol(255, 0, 255);
  clear_to_color(screen, mark);
  gameInput.quitRequest.store(1);
  EXPECT_EQ(run({{}, {}, {ESC}, {}, {}, {X_KEY}}), 0);
  EXPECT_NE(QVTempFolder::read(folders.user.file(QV_SCORES_FILE)).find("Result:"), std::string::npos);
  EXPECT_EQ(getpixel(screen, 1, 1), mark);
}

TEST_F(ResultScreen, PrintScreenSavesEveryTimeAndKeepsThePage) {
  const std::string snap = folders.user.file("qvsnap.bmp");
  std::vector<int> savedAt;
  script.atPass = [&](int pass) {
    if (std::filesystem::exists(snap)) {
      savedAt.push_back(pass);
      std::filesystem::remove(snap);
    }
    if (pass == 2 || pass == 4 || pass == 5) simulate_keypress(KEY_PRTSCR << 8);
    if (pass == 4) simulate_keypress('a');  // other keys are dropped
  };
  EXPECT_EQ(run({{}, {}, {}, {}, {}, {}, {}, {ESC}}), 7);
  // Each press is saved by the pass that polls it, seen at the next.
  EXPECT_EQ(savedAt, (std::vector<int>{3, 5, 6}));
  EXPECT_TRUE(played.empty());
  EXPECT_EQ(pageShown(), 1);
}

TEST_F(ResultScreen, TheEntryIsWrittenBeforeTheFirstPage) {
  script.atPass = [&](int pass) {
    if (pass == 0) {
      EXPECT_NE(QVTempFolder::read(folders.user.file(QV_SCORES_FILE)).find("Result:"), std::string::npos);
    }
  };
  run({{ESC}, {}, {ESC}});
  EXPECT_NE(echoed.find("Options\n"), std::string::npos);
}

// The same screen under real key events from the X server, through the
// library's keyboard and the game's own devices.
TEST_F(ResultScreen, RealKeysTurnSaveAndClose) {
  QVInput_init(&gameInput);
  const std::string keys = std::string("id=$(xdotool search --sync --name '") + WINDOW_TITLE +
                           "' | head -n 1); xdotool mousemove --window \"$id\" 10 10; sleep 0.3; "
                           "for k in Right Print Escape; do xdotool keydown $k; sleep 0.15; xdotool keyup $k; "
                           "sleep 0.4; done";
  std::vector<char*> argv = {const_cast<char*>("sh"), const_cast<char*>("-c"), const_cast<char*>(keys.c_str()),
                             nullptr};
  pid_t typist = -1;
  ASSERT_EQ(posix_spawnp(&typist, "sh", nullptr, nullptr, argv.data(), environ), 0);
  runScreen();
  int status = 0;
  waitpid(typist, &status, 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(played.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(folders.user.file("qvsnap.bmp")));
  EXPECT_EQ(pageShown(), 2);
}

}  // namespace
