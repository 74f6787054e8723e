// The play loop, its hot keys and its pause on a clock of the test's own:
// whole games from Ready/GO! to their end, with keys scripted step by step
// and stalls made by moving the clock, no window, no timer and no sleeping.
// The renderer is stood in for by a log of its calls.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/test_ruleset_sim.h"
#include "files/message.h"
#include "files/test_hostile_files.h"
#include "files/test_temp_folder.h"
#include "frontend/globals.h"
#include "frontend/media/music.h"
#include "frontend/media/skin.h"
#include "frontend/media/sound.h"
#include "frontend/render/test_render.h"
#include "frontend/screens/game_screens.h"
#include "frontend/screens/hotkeys.h"
#include "frontend/screens/play.h"
#include "frontend/test_play_host.h"
#include "runner/control.h"
#include "runner/keys.h"
#include "runner/play_step.h"
#include "runner/replay.h"
#include "runner/test_support.h"
#include "runner/view.h"

namespace {

// The default bindings' scancodes.
constexpr int UP = QV_SCANCODE_UP;  // hard drop
constexpr int LEFT = QV_SCANCODE_LEFT;
constexpr int RIGHT = QV_SCANCODE_RIGHT;
constexpr int X = 24;  // rotate right
constexpr int Q = 17;  // far left
constexpr int S = 19;  // hold

constexpr uint32_t ALL_ROWS = 0xFFFFFFFF;
constexpr int32_t DEMO_SCORE = 4321;  // tells a loaded snapshot from the game

// What one pass of the loop drew, and the game as that drawing saw it.
struct Pass {
  uint32_t tick;
  uint32_t frames;
  uint32_t state;
  uint32_t events;
  int32_t lines;
  uint16_t pieces;
  uint32_t keyPresses;
  int countdown;
  uint32_t drawn;   // the rows drawn into the back buffer
  uint32_t copied;  // the rows and panels copied in the frame
  bool piece;       // the falling piece was drawn
  uint8_t hidePreviews;
  uint8_t hideBlocks;
  bool playing;  // a replay was being played
};

bool pieceInPlay(uint32_t state) {
  return state == QV_STATE_ENTRY || state == QV_STATE_FALLING || state == QV_STATE_LANDED;
}

// Every sound asked for, with the step it came at.
struct Sounds {
  struct Played {
    std::string name;
    uint32_t frames;
  };
  std::vector<Played> played;
  const QVGame* game = nullptr;
  QVSampleRoute previous;
  uint8_t previousInstalled;

  Sounds() : previous(QVSound_setSink(record, this)), previousInstalled(soundInstalled) { soundInstalled = 1; }
  ~Sounds() {
    QVSound_setSink(previous.sink, previous.context);
    soundInstalled = previousInstalled;
  }
  Sounds(const Sounds&) = delete;
  Sounds& operator=(const Sounds&) = delete;

  static void record(void* context, const char* name, int, int) {
    auto* self = static_cast<Sounds*>(context);
    self->played.push_back({name, self->game ? self->game->frames : 0});
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const Played& p : played) out.push_back(p.name);
    return out;
  }
};

QVRuleSet shortGame() {
  QVRuleSet rules{"short"};
  rules.width = 4;
  rules.height = 8;
  return rules;
}

// Only I pieces in a well four columns wide: every hard drop clears a row,
// so the game goes on as long as the keys do.
QVRuleSet endlessGame(uint8_t gimmick) {
  QVRuleSet rules = shortGame();
  rules.pieceSet = QV_PIECES_I;
  rules.gimmick = gimmick;
  return rules;
}

struct PlayLoop : testing::Test {
  static void SetUpTestSuite() {
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
  }
  static void TearDownTestSuite() { allegro_exit(); }

  // On the test clock a whole game takes well under a second; a screen
  // that never ends fails here long before the run's own timeout.
  QVWatchdog watchdog{20};
  QVTempFolder folder;
  std::filesystem::path oldFolder = std::filesystem::current_path();
  QVMessageCapture messages;
  QVTestPlayHost clock;
  QVGame game{};
  QVControlState control{};
  QVSkin skin{};
  QVDisplay display{};
  QVPlayerView view{};
  QVPlayerView secondView{};  // main passes both views and a count of 1
  std::array<QVPlayerView*, 2> views{&view, &secondView};
  Sounds sounds;
  std::vector<Pass> passes;
  std::vector<std::string> beforeLoop;  // the renderer's calls before the first pass
  uint32_t startTick = 0;
  uint32_t tickLimit = 20000;  // a runaway game is ended by a close request

  void SetUp() override {
    screen = create_bitmap(800, 600);
    ASSERT_NE(screen, nullptr);
    bigFont = font;
    pfBgColor = makecol(0, 0, 0);
    pfColor = makecol(255, 255, 255);
    skin.blkW = 24;
    skin.blkH = 24;
    skin.wellBottom = 552;
    skin.music = QVMusic_create();
    display.skin = &skin;
    display.wellX = 256;
    display.host = &clock.host;
    view.game = &game;
    view.control = &control;
    view.display = &display;
    sounds.game = &game;
    std::filesystem::current_path(folder.path);
    pauseRequest = 0;
    redrawAll = 0;
    clock.onDraw = [this](QVPlayerView* drawn) { notePass(drawn); };
    begin(shortGame(), 11);
  }
  void TearDown() override {
    QVPlay_closeReplay(&control.playback);
    QVPlay_closeReplay(&control.recording);
    QVMusic_destroy(skin.music);
    destroy_bitmap(screen);
    screen = nullptr;
    std::filesystem::current_path(oldFolder);
  }

  // Fresh records for a game under these rules, as main leaves them.
  void begin(const QVRuleSet& rules, uint32_t seed) {
    game = QVRuleSet_configure(rules, seed);
    control = QVControlState{};
    control.hardDropLock = QV_DROP_LOCK;
    control.countdown = QV_SOUND_MENU_COUNTDOWN;
    view.drawRows = -1;
    view.copyRows = 0;
    view.hidePreviews = 0;
    view.hideBlocks = 0;
    view.lockCount = 0;
    view.lockTimes = {};
    display.recordRequest = 0;
    passes.clear();
    beforeLoop.clear();
    sounds.played.clear();
    testRenderLog = {};
    clock.held.clear();
    clock.typed.clear();
    clock.onStep = nullptr;
    clock.onRest = nullptr;
    clock.input.quitRequest = 0;
  }
  void run() {
    startTick = clock.ticks();
    QVPlay_runGame(views.data(), 1);
  }
  void requestPlayback(const std::string& name) {
    game.gimmick = QV_GIMMICK_PLAYBACK;
    std::snprintf(demoPath.data(), demoPath.size(), "%s", folder.file(name).c_str());
  }
  // A replay of just a snapshot: the player takes over at once.
  static void writeSnapshot(const char* name, const QVGame& snapshot) {
    QVReplay_close(QVReplay_create(name, &snapshot));
  }
  // Keys held at each step, chosen from the game as the step finds it.
  void script(std::function<std::set<int>(const QVGame&)> keys) {
    clock.onStep = [this, keys = std::move(keys)] { clock.held = keys(game); };
  }

  void notePass(QVPlayerView* drawn) {
    std::vector<QVTestRenderCall>& calls = testRenderLog.calls;
    size_t first = calls.size();
    while (first > 0 && calls[first - 1].name != "drawWellRows") --first;
    if (first > 0) --first;
    if (passes.empty()) {
      for (size_t i = 0; i < first; ++i) beforeLoop.push_back(calls[i].name);
    }
    Pass pass{clock.ticks(), game.frames, game.state, game.events, game.lines, game.pieces,
              control.keyPresses, control.countdown, 0, 0, false, drawn->hidePreviews, drawn->hideBlocks,
              control.playback != nullptr};
    for (size_t i = first; i < calls.size(); ++i) {
      if (calls[i].name == "drawWellRows") pass.drawn = calls[i].rows;
      if (calls[i].name == "beginFrame") pass.copied = calls[i].rows;
      if (calls[i].name == "drawFallingPiece") pass.piece = true;
    }
    calls.clear();
    passes.push_back(pass);
    if (static_cast<uint32_t>(clock.ticks() - startTick) > tickLimit) clock.input.quitRequest = 1;
  }
  // The first pass that drew a step, and the last pass.
  const Pass& firstStep() const {
    for (const Pass& pass : passes) {
      if (pass.frames > 0) return pass;
    }
    return passes.back();
  }
};

// ---- Set-up -------------------------------------------------------------------

// Nothing is reset, drawn, sounded or waited for, and the request stays
// visible.
TEST_F(PlayLoop, AReplayThatCannotBePlayedLeavesEverythingAlone) {
  for (const QVRefusedReplay& c : QVTest_refusedReplays()) {
    SCOPED_TRACE(c.what);
    begin(shortGame(), 11);
    game.frames = 77;
    view.lockCount = 4;
    view.hidePreviews = 1;
    std::filesystem::remove("refused.qvm");
    if (!c.bytes.empty()) folder.write("refused.qvm", c.bytes);
    requestPlayback("refused.qvm");
    const QVGame before = game;
    const unsigned rests = clock.rests;
    run();
    EXPECT_EQ(game.gimmick, QV_GIMMICK_PLAYBACK);
    EXPECT_TRUE(game == before) << "the game record was changed";
    EXPECT_EQ(control.playback, nullptr);
    EXPECT_EQ(view.lockCount, 4);
    EXPECT_EQ(view.hidePreviews, 1);
    EXPECT_TRUE(testRenderLog.calls.empty());
    EXPECT_TRUE(passes.empty());
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_EQ(clock.rests, rests) << "the loop waited";
  }
}

// A replay opened at the start skips the new game's resets, so the view
// that the last game left must not carry over into it.
TEST_F(PlayLoop, APlaybackStartsWithoutThePreviousGamesViewState) {
  writeSnapshot("snap.qvm", QVRuleSet_start(shortGame(), 3));
  view.hidePreviews = 1;
  view.lockCount = 7;
  view.lockTimes.fill(1234);
  control.keyPresses = 55;
  requestPlayback("snap.qvm");
  tickLimit = 3;
  run();
  ASSERT_FALSE(passes.empty());
  EXPECT_EQ(passes.front().hidePreviews, 0);
  EXPECT_EQ(view.lockCount, 0);
  EXPECT_EQ(view.lockTimes, (std::array<uint32_t, QV_LOCK_HISTORY>{}));
  EXPECT_EQ(control.keyPresses, 0u);
  EXPECT_EQ(control.countdown, QV_COUNTDOWN_START);
  EXPECT_EQ(game.gimmick, QV_GIMMICK_MARATHON);
  // From the snapshot at once: the whole screen, no Ready/GO!.
  ASSERT_FALSE(beforeLoop.empty());
  EXPECT_EQ(beforeLoop.front(), "redrawScreen");
  EXPECT_TRUE(sounds.played.empty() || sounds.played.front().name != "ready_wav");
}

// The last game ended with Up held, and it is still held: the first step
// after the 72 ticks of Ready/GO! counts it as a new press.
TEST_F(PlayLoop, AKeyHeldThroughReadyGoIsANewPress) {
  control.keys = QV_KEY_HARD_DROP;
  control.lockedKeys = QV_KEY_HARD_DROP;
  clock.held = {UP};
  script([](const QVGame&) { return std::set<int>{UP}; });
  tickLimit = 80;
  run();
  const std::vector<std::string> names = sounds.names();
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names[0], "ready_wav");
  EXPECT_EQ(names[1], "go_wav");
  EXPECT_TRUE(names[2].starts_with("next")) << names[2];
  EXPECT_EQ(beforeLoop, (std::vector<std::string>{"drawWellRows", "redrawScreen", "copyDirtyRows", "copyDirtyRows",
                                                  "drawPanel", "copyDirtyRows"}));
  const Pass& first = firstStep();
  EXPECT_EQ(first.frames, 1u);
  EXPECT_EQ(static_cast<uint32_t>(first.tick - startTick), 73u) << "Ready/GO! did not take 72 ticks";
  EXPECT_EQ(first.keyPresses, 1u) << "the key held through Ready/GO! was not a new press";
}

TEST_F(PlayLoop, AQuitRequestDuringReadyGivesNoGo) {
  clock.onRest = [this] {
    if (static_cast<uint32_t>(clock.ticks() - startTick) == 10) clock.input.quitRequest = 1;
  };
  run();
  EXPECT_EQ(sounds.names(), std::vector<std::string>{"ready_wav"}) << "\"GO!\" or the voice came after the quit";
  EXPECT_EQ(game.frames, 0u);
  EXPECT_EQ(passes.size(), 1u) << "the loop did not end at its first poll";
  EXPECT_LT(static_cast<uint32_t>(clock.ticks() - startTick), 12u);
}

// ---- Goals --------------------------------------------------------------------

// Taps every other step; a piece entering takes the next one.
std::set<int> tapEvery(const QVGame& game, uint32_t period, std::set<int> keys) {
  return game.frames % period == 0 ? keys : std::set<int>{};
}

// Each game ends on the first step with a piece in play at or past its
// goal; steps at the goal during a line clear go on.
void expectEndAtGoal(const std::vector<Pass>& passes, const std::function<bool(const Pass&)>& atGoal) {
  ASSERT_FALSE(passes.empty());
  const Pass& last = passes.back();
  EXPECT_EQ(last.state, QV_STATE_OVER);
  EXPECT_TRUE(atGoal(last));
  EXPECT_LE(last.countdown, 0) << "the goal does not read as met";
  for (size_t i = 0; i + 1 < passes.size(); ++i) {
    if (atGoal(passes[i])) {
      ASSERT_FALSE(pieceInPlay(passes[i].state)) << "the goal was met at frame " << passes[i].frames << " in state "
                                                 << passes[i].state << " and the game went on";
    }
  }
}

TEST_F(PlayLoop, FortyLinesEndsAtTheFortiethLineAndShowsHiddenBlocks) {
  begin(endlessGame(QV_GIMMICK_LINES), 5);
  view.hideBlocks = 1;
  script([](const QVGame& g) { return tapEvery(g, 2, {UP}); });
  run();
  ASSERT_FALSE(passes.empty());
  EXPECT_EQ(firstStep().countdown, 40);
  expectEndAtGoal(passes, [](const Pass& p) { return p.lines >= 40; });
  EXPECT_EQ(game.lines, 40);
  EXPECT_EQ(control.countdown, 0);
  // The stack hidden all game is drawn on the pass that sees the end.
  for (size_t i = 0; i + 1 < passes.size(); ++i) ASSERT_EQ(passes[i].hideBlocks, 1) << i;
  EXPECT_EQ(passes.back().hideBlocks, 0);
  EXPECT_EQ(passes.back().drawn & QV_REDRAW_VISIBLE_ROWS, QV_REDRAW_VISIBLE_ROWS);
  EXPECT_EQ(view.hideBlocks, 0);
}

TEST_F(PlayLoop, OneHundredEightySecondsCountsDownTheLastFive) {
  begin(endlessGame(QV_GIMMICK_TIME), 5);
  script([](const QVGame& g) { return tapEvery(g, 30, {UP}); });
  run();
  expectEndAtGoal(passes, [](const Pass& p) { return p.frames >= 10800; });
  const Pass& last = passes.back();
  EXPECT_GE(last.frames, 10800u);
  for (const Pass& pass : passes) {
    if (pass.frames == 0 || pass.frames >= 10800) continue;
    const int expected = pass.frames < 10500 ? 6 : static_cast<int>(10859 - pass.frames) / 60;
    ASSERT_EQ(pass.countdown, expected) << "at frame " << pass.frames;
  }
  // One step a tick all game long.
  EXPECT_EQ(static_cast<uint32_t>(last.tick - firstStep().tick), last.frames - firstStep().frames);
}

TEST_F(PlayLoop, BabooEndsAtThreeHundredPresses) {
  begin(endlessGame(QV_GIMMICK_BABOO), 5);
  script([](const QVGame& g) {
    if (g.frames % 8 == 0) return std::set<int>{UP};
    return g.frames % 2 == 0 ? std::set<int>{g.frames % 4 == 0 ? LEFT : RIGHT} : std::set<int>{};
  });
  run();
  expectEndAtGoal(passes, [](const Pass& p) { return p.keyPresses >= QV_BABOO_KEY_LIMIT; });
  EXPECT_GE(control.keyPresses, QV_BABOO_KEY_LIMIT);
}

// A well arranged at the first falling piece: row 0 full but for its left
// column. A flat I clears row 1 above it, which only lowers the
// countdown; a standing I in the left column clears row 0 and ends it.
TEST_F(PlayLoop, DrillAttackEndsWhenRowZeroIsCleared) {
  begin(endlessGame(QV_GIMMICK_DRILL_ATTACK), 5);
  bool arranged = false;
  script([&](const QVGame& g) -> std::set<int> {
    if (!arranged && g.state == QV_STATE_FALLING) {
      arranged = true;
      for (int row = 0; row < QV_WELL_ROWS; ++row) {
        for (int column = game.leftWall; column < game.rightWall; ++column) game.cells[row][column] = 0;
      }
      for (int column = game.leftWall + 1; column < game.rightWall; ++column) game.cells[0][column] = 0x80;
      game.garbagePending = 0;
      QVGame_updateLandingRow(&game);
    }
    if (g.state != QV_STATE_FALLING || g.frames % 2 != 0) return {};
    if (g.lines == 0) return {UP};
    // Stand the piece up, push it to the wall, drop it.
    switch (g.frames % 8) {
      case 0: return {X};
      case 2: return {Q};
      case 4: return {UP};
      default: return {};
    }
  });
  run();
  ASSERT_FALSE(passes.empty());
  EXPECT_EQ(game.state, QV_STATE_OVER);
  EXPECT_EQ(game.lines, 2);
  EXPECT_EQ(control.countdown, 0);
  // After the first clear the countdown names the row cleared.
  bool sawOne = false;
  for (const Pass& pass : passes) {
    if (pass.lines == 1) {
      sawOne = true;
      ASSERT_EQ(pass.countdown, 1) << "at frame " << pass.frames;
      ASSERT_NE(pass.state, QV_STATE_OVER);
    }
  }
  EXPECT_TRUE(sawOne);
  expectEndAtGoal(passes, [](const Pass& p) { return p.countdown <= 0; });
}

TEST_F(PlayLoop, MarathonEndsOnlyWhenTheStackTopsOut) {
  begin(shortGame(), 5);
  script([](const QVGame& g) { return tapEvery(g, 2, {UP}); });
  run();
  EXPECT_EQ(game.state, QV_STATE_OVER);
  for (const Pass& pass : passes) ASSERT_EQ(pass.countdown, QV_COUNTDOWN_START);
  EXPECT_LT(static_cast<uint32_t>(clock.ticks() - startTick), tickLimit) << "the game was ended by the test";
}

TEST_F(PlayLoop, VsWithItemsHidesThePreviewsAtTheEighthPiece) {
  begin(endlessGame(QV_GIMMICK_ITEMS), 5);
  script([](const QVGame& g) { return tapEvery(g, 2, {UP}); });
  clock.onRest = [this] {
    if (game.pieces > 9) clock.input.quitRequest = 1;
  };
  run();
  bool sawEighth = false;
  uint32_t framesBefore = 0;
  for (const Pass& pass : passes) {
    const bool stepped = pass.frames != framesBefore;
    framesBefore = pass.frames;
    if (pass.frames == 0) continue;
    ASSERT_EQ(pass.hidePreviews, pass.pieces > 7 ? 1 : 0) << "at piece " << pass.pieces;
    if (stepped && (pass.events & QV_EVENT_NEW_PIECE) && pass.pieces == 8) {
      sawEighth = true;
      EXPECT_TRUE(pass.copied & QV_REDRAW_PREVIEWS) << "the previews were not drawn again";
    }
  }
  EXPECT_TRUE(sawEighth);
}

// ---- Pacing -------------------------------------------------------------------

struct StallCase {
  uint32_t ticks;
  uint32_t steps;  // run before the next drawing
};

// More than 10 ticks behind, the loop runs one step and goes on from the
// present; up to 10 it catches up.
TEST_F(PlayLoop, AStallOfMoreThanTenTicksRunsOneStep) {
  for (const StallCase c : {StallCase{10, 10}, StallCase{11, 1}, StallCase{100, 1}}) {
    SCOPED_TRACE(c.ticks);
    begin(QVRuleSet{"long"}, 5);
    size_t stalledAt = 0;
    clock.onDraw = [&](QVPlayerView* drawn) {
      notePass(drawn);
      if (stalledAt == 0 && passes.back().frames == 20) {
        stalledAt = passes.size();
        clock.skipTicks(c.ticks);
      }
      if (stalledAt != 0 && passes.size() > stalledAt + 40) clock.input.quitRequest = 1;
    };
    run();
    clock.onDraw = [this](QVPlayerView* drawn) { notePass(drawn); };
    ASSERT_NE(stalledAt, 0u);
    ASSERT_GT(passes.size(), stalledAt + 1);
    EXPECT_EQ(passes[stalledAt].frames - passes[stalledAt - 1].frames, c.steps);
    // Then one step a tick again (the tick after a dropped backlog has
    // none: the loop goes on from the tick after the one it ran).
    for (size_t i = stalledAt + 1; i < passes.size(); ++i) ASSERT_LE(passes[i].frames - passes[i - 1].frames, 1u);
    for (size_t i = stalledAt + 12; i < passes.size(); ++i) {
      ASSERT_EQ(passes[i].tick - passes[i].frames, passes.back().tick - passes.back().frames) << i;
    }
  }
}

// A hold and a lock in two steps before one drawing: both the previews and
// the score are copied in that drawing.
TEST_F(PlayLoop, LockAndHoldBeforeOneDrawingLeaveBothBits) {
  begin(QVRuleSet{"long"}, 5);
  int stepsLeft = -1;
  clock.onStep = [&] {
    clock.held.clear();
    if (stepsLeft == 2) clock.held = {S};
    if (stepsLeft == 1) clock.held = {UP};
    if (stepsLeft > 0) --stepsLeft;
  };
  size_t doubleStep = 0;
  clock.onDraw = [&](QVPlayerView* drawn) {
    notePass(drawn);
    if (stepsLeft < 0 && passes.back().state == QV_STATE_FALLING && passes.back().frames >= 10) {
      stepsLeft = 2;
      doubleStep = passes.size();
      clock.skipTicks(2);
    }
    if (stepsLeft == 0 && passes.size() > doubleStep) clock.input.quitRequest = 1;
  };
  run();
  ASSERT_NE(doubleStep, 0u);
  ASSERT_GT(passes.size(), doubleStep);
  const Pass& both = passes[doubleStep];
  EXPECT_EQ(both.frames - passes[doubleStep - 1].frames, 2u);
  EXPECT_EQ(view.lockCount, 1) << "no lock";
  EXPECT_GE(game.holdPiece, 0) << "no hold";
  EXPECT_TRUE(both.copied & QV_REDRAW_SCORE);
  EXPECT_TRUE(both.copied & QV_REDRAW_PREVIEWS);
}

// ---- Hot keys -----------------------------------------------------------------

constexpr std::pair<int, int> OPEN = {'[', KEY_OPENBRACE};
constexpr std::pair<int, int> CLOSE = {']', KEY_CLOSEBRACE};

struct HotkeyOrder {
  const char* what;
  std::vector<std::pair<int, int>> keys;
  bool recording;
  bool playback;
  bool loaded;  // demo.qvm's snapshot replaced the game
};

TEST_F(PlayLoop, RecordAndPlaybackKeysInOnePoll) {
  const std::vector<HotkeyOrder> cases = {
      {"two [ start one recording", {OPEN, OPEN}, true, false, false},
      {"[ then ] start no recording and play demo.qvm", {OPEN, CLOSE}, false, true, true},
      {"] then [ play demo.qvm, then stop it and record", {CLOSE, OPEN}, true, false, true},
      {"] twice play demo.qvm and stop it", {CLOSE, CLOSE}, false, false, true},
  };
  for (const HotkeyOrder& c : cases) {
    SCOPED_TRACE(c.what);
    begin(shortGame(), 11);
    game = QVRuleSet_start(shortGame(), 11);
    QVGame recorded = game;
    recorded.score = DEMO_SCORE;
    std::filesystem::remove(QV_DEMO_FILE);
    writeSnapshot(QV_DEMO_FILE, recorded);
    view.lockCount = 5;
    for (const auto& [character, scancode] : c.keys) clock.type(character, scancode);
    EXPECT_EQ(QVPlay_pollHotkeys(&view), 0);
    EXPECT_TRUE(clock.typed.empty());
    EXPECT_EQ(control.recording != nullptr, c.recording);
    EXPECT_EQ(control.playback != nullptr, c.playback);
    EXPECT_EQ(game.score == DEMO_SCORE, c.loaded);
    // Every ']' marks the game and starts the speed figure again.
    const bool toggled = std::find(c.keys.begin(), c.keys.end(), CLOSE) != c.keys.end();
    EXPECT_EQ(game.fromSavedState, toggled ? 1 : 0);
    EXPECT_EQ(view.lockCount, toggled ? 0 : 5);
    EXPECT_EQ(display.recordRequest, 0);
    QVPlay_closeReplay(&control.playback);
    QVPlay_closeReplay(&control.recording);
  }
}

struct PauseCase {
  const char* what;
  bool byEsc;  // else by a task switch
  // Esc held at each tick of the pause, from its start.
  std::function<bool(uint32_t)> escHeld;
  uint32_t closeAt;  // 0: no close request
  int result;
  uint32_t minTicks;
  uint32_t maxTicks;
};

// Far past every case's end: a pause still open then never ends.
constexpr uint32_t QV_ENDLESS_PAUSE_TICKS = 10000;

TEST_F(PlayLoop, PauseScreen) {
  const std::vector<PauseCase> cases = {
      {"holding the Esc that paused quits after 60 ticks", true, [](uint32_t) { return true; }, 0, 1, 60, 64},
      {"releasing it, then one press and release, resumes", true, [](uint32_t t) { return t < 10 || (t >= 20 && t < 30); },
       0, 0, 30, 34},
      {"every new press starts the hold count again", true, [](uint32_t t) { return t < 10 || t >= 20; }, 0, 1, 80,
       84},
      {"a pause from a task switch resumes on one press and release", false,
       [](uint32_t t) { return t >= 10 && t < 20; }, 0, 0, 20, 24},
      {"a close request ends the game", false, [](uint32_t) { return false; }, 10, 1, 10, 14},
      {"Esc let go stays up: the pause stays open until a close request", true, [](uint32_t t) { return t < 10; },
       2000, 1, 2000, 2003},
  };
  for (const PauseCase& c : cases) {
    SCOPED_TRACE(c.what);
    begin(shortGame(), 11);
    redrawAll = 0;
    const uint32_t start = clock.ticks();
    bool musicPaused = true;
    clock.onRest = [&] {
      const uint32_t t = clock.ticks() - start;
      musicPaused = musicPaused && skin.music->paused == 1;
      clock.held = c.escHeld(t) ? std::set<int>{QV_SCANCODE_ESC} : std::set<int>{};
      if (c.closeAt != 0 && t >= c.closeAt) clock.input.quitRequest = 1;
      if (t == 5 && clock.typed.empty()) clock.type('x', KEY_X);  // dropped when the pause ends
      if (t >= QV_ENDLESS_PAUSE_TICKS) clock.input.quitRequest = 1;  // fails the bounds at once
    };
    if (c.byEsc) {
      clock.type(27, KEY_ESC);
      clock.held = {QV_SCANCODE_ESC};
    } else {
      pauseRequest = 1;
    }
    const int result = QVPlay_pollHotkeys(&view);
    const uint32_t ticks = clock.ticks() - start;
    EXPECT_EQ(result, c.result);
    EXPECT_GE(ticks, c.minTicks);
    EXPECT_LE(ticks, c.maxTicks);
    EXPECT_TRUE(musicPaused) << "the music played on during the pause";
    EXPECT_EQ(skin.music->paused, 0u);
    EXPECT_EQ(pauseRequest.load(), 0u);
    EXPECT_EQ(redrawAll.load(), 1) << "the game's screen is not asked to come back";
    EXPECT_TRUE(clock.typed.empty());
  }
}

// Esc held from the game: the loop ends after 60 ticks of pause, the game
// not over.
TEST_F(PlayLoop, EscHeldInTheGameQuitsIt) {
  begin(QVRuleSet{"long"}, 5);
  uint32_t pausedAt = 0;
  clock.onDraw = [&](QVPlayerView* drawn) {
    notePass(drawn);
    if (pausedAt == 0 && passes.back().frames == 30) {
      pausedAt = clock.ticks();
      clock.type(27, KEY_ESC);
      clock.held = {QV_SCANCODE_ESC};
    }
  };
  run();
  ASSERT_NE(pausedAt, 0u);
  EXPECT_NE(game.state, QV_STATE_OVER);
  // The pass that saw the quit runs the one step the drift rule leaves of
  // the paused ticks, and no more.
  EXPECT_EQ(game.frames, 31u);
  EXPECT_GE(clock.ticks() - pausedAt, 60u);
  EXPECT_LE(clock.ticks() - pausedAt, 64u);
}

// A replay of a game where nothing was pressed, played with Up held: the
// held key does nothing until ']' hands the game over, then drops the
// piece at once.
TEST_F(PlayLoop, CloseBracketWhilePlayingBackHandsTheGameOver) {
  begin(QVRuleSet{"long"}, 5);
  QVGame recorded = QVRuleSet_start(QVRuleSet{"long"}, 5);
  {
    QVControlState recorder{};
    recorder.countdown = QV_COUNTDOWN_START;
    recorder.recording = QVReplay_create("idle.qvm", &recorded);
    ASSERT_NE(recorder.recording, nullptr);
    for (int i = 0; i < 200; ++i) QVPlay_stepPlayer(&recorded, &recorder, 0);
    QVPlay_closeReplay(&recorder.recording);
  }
  requestPlayback("idle.qvm");
  script([](const QVGame&) { return std::set<int>{UP}; });
  uint32_t handedAt = 0;
  clock.onDraw = [&](QVPlayerView* drawn) {
    notePass(drawn);
    if (handedAt == 0 && passes.back().frames == 50) {
      handedAt = 50;
      clock.type(CLOSE.first, CLOSE.second);
    }
    if (handedAt != 0 && passes.back().frames > 60) clock.input.quitRequest = 1;
  };
  run();
  ASSERT_NE(handedAt, 0u);
  uint32_t firstLock = 0;
  for (const Pass& pass : passes) {
    if (pass.frames < 50) {
      ASSERT_TRUE(pass.playing) << pass.frames;
    }
    if (pass.frames > 50) {
      ASSERT_FALSE(pass.playing) << pass.frames;
    }
    if (firstLock == 0 && (pass.events & QV_EVENT_LOCK)) firstLock = pass.frames;
  }
  EXPECT_EQ(firstLock, 51u) << "the player's key did not take over at once";
  EXPECT_EQ(game.fromSavedState, 1);
  EXPECT_EQ(control.playback, nullptr);
}

// ---- A whole game and its replay ----------------------------------------------

// Recorded by "Record all games" through the loop, then played back
// through it: the record ends the same in every field.
TEST_F(PlayLoop, AGameRecordedLivePlaysBackToTheSameRecord) {
  begin(shortGame(), 11);
  display.recordRequest = 1;
  const auto keys = [](const QVGame& g) -> std::set<int> {
    switch (g.frames % 24) {
      case 0: return {LEFT};
      case 5: return {X};
      case 9: return {RIGHT, S};
      case 14: return {UP};
      case 19: return {X, RIGHT};
      default: return {};
    }
  };
  script(keys);
  run();
  ASSERT_EQ(game.state, QV_STATE_OVER);
  ASSERT_EQ(control.recording, nullptr);
  EXPECT_GT(game.pieces, 5u);
  const QVGame played = game;
  const uint32_t presses = control.keyPresses;
  std::filesystem::copy_file(QV_DEMO_FILE, "played.qvm");

  begin(shortGame(), 99);
  requestPlayback("played.qvm");
  script([](const QVGame&) { return std::set<int>{UP, LEFT}; });  // ignored while the replay plays
  run();
  EXPECT_TRUE(game == played) << "the playback ended elsewhere than the game";
  EXPECT_EQ(control.keyPresses, presses);
  EXPECT_EQ(control.playback, nullptr);
  EXPECT_TRUE(sounds.played.empty() || sounds.played.front().name != "ready_wav");
}

}  // namespace
