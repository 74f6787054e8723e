// Release 0.36's controls, step and play loop, driven by a clock, hot keys
// and keys of the test's own: the keys a lock holds back, the countdowns,
// the hot keys polled once per step before the move is built, a replay
// recorded by '[' mid-game played back by ']' to the same record, games
// recorded live played back straight after to the same end, and each game
// counting its own key presses from 0.
#include "releases/r036/play_loop036.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "files/message.h"
#include "files/test_temp_folder.h"
#include "releases/r036/control036.h"
#include "releases/r036/replay036.h"
#include "releases/r036/test_sim036.h"
#include "releases/r041/replay041.h"
#include "runner/input.h"
#include "runner/keys.h"
#include "runner/play_host.h"
#include "runner/play_step.h"
#include "runner/replay.h"
#include "runner/test_controls.h"
#include "runner/test_key_bot.h"
#include "runner/test_support.h"
#include "runner/view.h"

namespace {

// ---- Controls ---------------------------------------------------------------

QVGame fallingGame036() {
  QVRuleSet set = QVRuleSet_all036()[0];
  set.lockdown = QV_LOCK_STEP_RESET;
  QVGame game = QVRuleSet_startFor(QV_SIM_RELEASE_036, set, 1);
  game.state = QV_STATE_FALLING;
  game.entryDelay = 30;
  game.lockDelay = 30;
  return game;
}

// Release 0.36's controls over a falling piece.
struct Controls036 : QVTestControls {
  Controls036() : QVTestControls(fallingGame036(), QVControlState_buildMove036) {}
};

TEST(Controls036, FewerKeysAreHeldBackAfterALock) {
  struct Case {
    const char* what;
    uint8_t entryDelay;
    uint8_t hardDropLock;
    uint8_t lockdown;
    uint8_t lockDelay;
    int32_t locked036;
    int32_t locked045;
  };
  constexpr int32_t soft = QV_KEY_SOFT_DROP;
  constexpr int32_t hard = QV_KEY_SOFT_DROP | QV_KEY_HARD_DROP;
  constexpr int32_t all = hard | QV_KEY_ALT_FIRM_DROP;
  const std::vector<Case> cases = {
      {"long entry", 11, QV_DROP_LOCK, QV_LOCK_CLASSIC, 0, 0, 0},
      {"entry equal to the delay", 10, QV_DROP_SLIDE, QV_LOCK_STEP_RESET, 30, 0, soft},
      {"entry equal to the delay, hard drop locks", 10, QV_DROP_LOCK, QV_LOCK_STEP_RESET, 30, 0, all},
      {"short entry", 9, QV_DROP_SLIDE, QV_LOCK_STEP_RESET, 30, soft, soft},
      {"hard drop set to lock", 3, QV_DROP_LOCK, QV_LOCK_STEP_RESET, 30, hard, all},
      {"hard drop locks on release", 3, QV_DROP_LOCK_ON_RELEASE, QV_LOCK_STEP_RESET, 30, hard, all},
      {"classic lockdown", 3, QV_DROP_SLIDE, QV_LOCK_CLASSIC, 30, soft, all},
      {"short lock delay", 3, QV_DROP_SLIDE, QV_LOCK_STEP_RESET, 10, soft, all},
      {"no entry delay", 0, QV_DROP_SLIDE, QV_LOCK_STEP_RESET, 30, soft, soft},
  };
  for (const Case& c : cases) {
    Controls036 controls;
    controls.game.entryDelay = c.entryDelay;
    controls.control.hardDropLock = c.hardDropLock;
    controls.game.lockdown = c.lockdown;
    controls.game.lockDelay = c.lockDelay;
    controls.game.events = QV_EVENT_LOCK;
    EXPECT_EQ(QVControlState_entryLocks(&controls.control, &controls.game), c.locked045) << c.what;
    controls.step(0, QV_EVENT_LOCK);
    EXPECT_EQ(controls.control.lockedKeys, c.locked036) << c.what;
    // Without a lock in the previous step nothing is held back.
    controls.control.lockedKeys = 0;
    controls.step(0, QV_EVENT_NEW_PIECE);
    EXPECT_EQ(controls.control.lockedKeys, 0) << c.what;
  }
}

// Hard drop set to Lock: held through the entry of the next piece it stays
// held back until let go; Alt. Firm Drop held the same way acts at once
// (held macro keys act on a new piece's first step with initial rotation).
TEST(Controls036, HardDropHeldThroughTheEntryWaitsAltFirmDropDoesNot) {
  Controls036 controls;
  controls.game.entryDelay = 2;
  controls.control.hardDropLock = QV_DROP_LOCK;
  controls.control.initialRotation = 1;
  EXPECT_EQ(controls.step(QV_KEY_HARD_DROP).drop, QV_DROP_HARD);
  controls.step(QV_KEY_HARD_DROP, QV_EVENT_LOCK);
  EXPECT_EQ(controls.step(QV_KEY_HARD_DROP, QV_EVENT_NEW_PIECE).drop, 0);
  EXPECT_EQ(controls.step(QV_KEY_HARD_DROP).drop, 0);
  controls.step(0);
  EXPECT_EQ(controls.step(QV_KEY_HARD_DROP).drop, QV_DROP_HARD) << "a fresh press after the release";

  Controls036 firm;
  firm.game.entryDelay = 2;
  firm.control.hardDropLock = QV_DROP_LOCK;
  firm.control.initialRotation = 1;
  EXPECT_EQ(firm.step(QV_KEY_ALT_FIRM_DROP).drop, 160);
  firm.step(QV_KEY_ALT_FIRM_DROP, QV_EVENT_LOCK);
  EXPECT_EQ(firm.control.lockedKeys & QV_KEY_ALT_FIRM_DROP, 0);
  EXPECT_EQ(firm.step(QV_KEY_ALT_FIRM_DROP, QV_EVENT_NEW_PIECE).drop, 160) << "acts on the new piece at once";
}

// ---- Countdowns -------------------------------------------------------------

TEST(PlayStep036, EachStepCountsDownFromSix) {
  struct Case {
    const char* what;
    uint8_t gimmick;
    uint32_t frames;
    int32_t lines;
    uint32_t keyPresses;
    int8_t before;
    int after;
  };
  constexpr Case cases[] = {
      {"marathon", QV_GIMMICK_MARATHON, 20000, 300, 900, 2, 6},
      {"items", QV_GIMMICK_ITEMS, 20000, 300, 900, -1, 6},
      {"time: 6 before frame 10500", QV_GIMMICK_TIME, 10499, 0, 0, 3, 6},
      {"time: 5 from frame 10500", QV_GIMMICK_TIME, 10500, 0, 0, 6, 5},
      {"time: 0 at 180 seconds", QV_GIMMICK_TIME, 10800, 0, 0, 1, 0},
      {"lines left of 40", QV_GIMMICK_LINES, 0, 39, 0, 6, 1},
      {"baboo: 1 at 299 presses", QV_GIMMICK_BABOO, 0, 0, 299, 6, 1},
      {"baboo: 0 from 300 presses", QV_GIMMICK_BABOO, 0, 0, 300, 1, 0},
      {"baboo: negative from 320", QV_GIMMICK_BABOO, 0, 0, 320, 0, -1},
      // Kept in 8 bits without wrapping round to a count not yet met.
      {"baboo: far past the goal", QV_GIMMICK_BABOO, 0, 0, 2000, 0, INT8_MIN},
  };
  // One step of a falling piece without keys, ending on c.frames.
  for (const Case& c : cases) {
    QVGame game = fallingGame036();
    game.gimmick = c.gimmick;
    game.frames = c.frames - 1;
    game.lines = c.lines;
    QVControlState control{};
    control.dasDelay = 10;
    control.keyPresses = c.keyPresses;
    control.countdown = c.before;
    QVPlay_stepPlayer036(&game, &control, 0);
    ASSERT_EQ(game.frames, c.frames) << c.what;
    EXPECT_EQ(control.countdown, c.after) << c.what;
  }
}

// ---- The loop with the test's clock, hot keys and keys -------------------------

enum Hotkey { QV_HOT_ESC, QV_HOT_RECORD, QV_HOT_PLAY };

// A player's records, the loop's outside world (a host and the loop's own
// calls) and a log of its calls.
struct Loop036 {
  QVGame game{};
  QVControlState control{};
  QVDisplay display{};
  QVPlayerView view{};
  QVPlayLoop036 loop{};
  QVInputDevices devices{};
  QVInput input;
  QVPlayHost host{};
  // Stands for the front end's form, which the loop only hands on.
  char formTag = 0;
  const QVPlayForm* form = reinterpret_cast<const QVPlayForm*>(&formTag);

  uint32_t tick = 1000;
  int steps = 0;    // steps whose keys were read
  int pauses = 0;
  unsigned restMs = 0;  // the last rest's length
  int32_t held = 0;     // the key word of the step being read
  std::vector<Hotkey> pending;  // hot keys waiting in the keyboard buffer
  std::string demoPath;
  std::string log;
  // The test's hooks: hot keys to press before a step's poll, keys of a
  // step, and a look after each step.
  std::function<void(Loop036*)> beforePoll = [](Loop036*) {};
  std::function<int32_t(Loop036*)> keys = [](Loop036*) { return 0; };
  std::function<void(Loop036*)> afterStep = [](Loop036*) {};

  explicit Loop036(const QVGame& start) : game(start) {
    control.dasDelay = 10;
    control.dasSpeed = 1;
    control.initialRotation = 1;
    view.game = &game;
    view.control = &control;
    view.display = &display;
    display.host = &host;
    // The player's keys read the key word the test gives for the step: key
    // bit i is bound to scancode i + 1. The joystick poll opens the read.
    devices = {
        .context = this,
        .pollJoysticks = [](void* c, QVJoysticks* out) {
          *out = {};
          Loop036* l = self(c);
          l->log += "keys ";
          l->steps += 1;
          l->held = l->keys(l);
        },
        .isKeyDown = [](void* c, int scancode) {
          return scancode > 0 && (self(c)->held >> (scancode - 1) & 1) ? 1 : 0;
        },
        .keyName = [](void*, int) -> const char* { return "KEY"; },
        .readKey = [](void*) { return -1; },
        .clearKeys = [](void*) {},
    };
    QVInput_setup(&input, &devices);
    for (int i = 0; i < QV_KEY_COUNT; ++i) {
      input.bindings[0][static_cast<size_t>(i)] = {QV_BINDING_KEYBOARD, QV_BINDING_KEYBOARD, static_cast<int8_t>(i + 1)};
    }
    host = {
        .context = this,
        .getTicks = [](void* c) { return self(c)->tick; },
        .rest = [](void* c, unsigned ms) {
          self(c)->log += "rest ";
          self(c)->restMs = ms;
        },
        .input = &input,
        .readKey = [](void*, int*) { return -1; },
        .clearKeys = [](void*) {},
        .drawView = [](void* c, const QVPlayForm* drawn, QVPlayerView*) {
          EXPECT_EQ(drawn, self(c)->form) << "the loop's form goes to the host's drawing";
          self(c)->log += "draw ";
        },
    };
    loop = {
        .context = this,
        .form = form,
        .pollHotkeys = [](void* c, QVPlayerView* v) { return self(c)->poll(v); },
        .redrawScreen = [](void* c, QVPlayerView*) { self(c)->log += "redraw "; },
        .drawWellRows = [](void* c, QVPlayerView*, uint32_t) { self(c)->log += "rows "; },
        .showReadyGo = [](void* c, QVPlayerView*) { self(c)->log += "ready "; },
        .copyDirtyRows = [](void* c, QVPlayerView*) { self(c)->log += "copy "; },
        .afterStep = [](void* c, QVPlayerView*, int8_t) { self(c)->afterStep(self(c)); },
    };
  }
  ~Loop036() {
    QVReplay_close(control.playback);
    QVReplay_close(control.recording);
  }
  Loop036(const Loop036&) = delete;
  Loop036& operator=(const Loop036&) = delete;

  static Loop036* self(void* context) { return static_cast<Loop036*>(context); }

  // The hot keys as release 0.36 has them: Esc pauses (here the pause is
  // counted and left at once); '[' starts or stops a recording of the game
  // as it stands, ']' plays demoPath into it, both in release 0.36's form.
  int poll(QVPlayerView* v) {
    log += "poll ";
    beforePoll(this);
    for (Hotkey key : pending) {
      if (key == QV_HOT_ESC) {
        pauses += 1;
      } else if (key == QV_HOT_RECORD) {
        if (control.recording) {
          QVReplay_close(control.recording);
          control.recording = nullptr;
        } else {
          control.recording = QVReplay_create036(demoPath.c_str(), v->game);
        }
      } else if (QVReplay* replay = QVReplay_open036(demoPath.c_str(), v->game)) {
        QVControlState_startPlayback(&control, replay);
        v->game->fromSavedState = 1;
      }
    }
    pending.clear();
    return 0;
  }

  // Passes of one tick each until the game is over or the steps are done.
  void runSteps(int count, uint32_t* lastTick) {
    for (int i = 0; i < count && game.state != QV_STATE_OVER; ++i) {
      tick += 1;
      QVPlay_runPass036(&view, &loop, lastTick);
    }
  }
};

QVRuleSet ruleSet036(uint8_t gimmick) {
  QVRuleSet set = QVRuleSet_all036()[0];
  set.gimmick = gimmick;
  set.dropScoring = QV_DSCO_CONTINUOUS;
  set.lineScoring = QV_LSCO_GUIDELINE;
  return set;
}

QVGame settings036(uint8_t gimmick, uint32_t seed) {
  return QVRuleSet_startFor(QV_SIM_RELEASE_036, ruleSet036(gimmick), seed);
}

TEST(PlayLoop036, HotKeysArePolledOncePerStepBeforeTheKeys) {
  Loop036 l(settings036(QV_GIMMICK_MARATHON, 5));
  ASSERT_TRUE(QVPlay_setUp036(&l.view, &l.loop, ""));
  EXPECT_EQ(l.log, "rows ready copy ");
  uint32_t lastTick = l.tick;
  // One pass after the clock moved on by that many ticks: its calls.
  auto pass = [&](uint32_t ticks) {
    l.log.clear();
    l.tick += ticks;
    QVPlay_runPass036(&l.view, &l.loop, &lastTick);
    return l.log;
  };

  // Esc pressed between steps: a pass that runs no step polls nothing, so
  // the pause waits for the next step.
  l.pending.push_back(QV_HOT_ESC);
  EXPECT_EQ(pass(0), "rest draw ");
  EXPECT_EQ(l.restMs, QV_PASS_REST_MS_036);
  EXPECT_EQ(l.pauses, 0);
  EXPECT_EQ(l.game.frames, 0u);
  EXPECT_EQ(pass(1), "poll keys draw ");
  EXPECT_EQ(l.pauses, 1);
  EXPECT_EQ(l.game.frames, 1u);

  // Three ticks behind: three steps, each polling first, then one drawing.
  EXPECT_EQ(pass(3), "poll keys poll keys poll keys draw ");
  EXPECT_EQ(lastTick, l.tick);

  // A stall of more than ten ticks runs one step and goes on from the present.
  EXPECT_EQ(pass(25), "poll keys draw ");
  EXPECT_EQ(lastTick, l.tick + 1);
}

// '[' mid-game in one game, ']' at the first step of another: the replay
// must give the recorded record. The keys read right after each hot key
// are a hard drop, so a recording that missed the move of the step '[' was
// pressed in, or a playback that ran the live move of the step ']' was
// pressed in on the loaded snapshot, could not give the same record.
TEST(PlayLoop036, ReplayRecordedByBracketMidGamePlaysBackToTheSameRecord) {
  QVTempFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const std::string demo = folder.file("demo.qvm");
  constexpr int QV_FRAMES = 300;

  // Recording: '[' once a piece falls with no drop under way, '[' again
  // 300 steps later; the record just before that is the one to reach.
  Loop036 a(settings036(QV_GIMMICK_MARATHON, 0x36A));
  a.demoPath = demo;
  ASSERT_TRUE(QVPlay_setUp036(&a.view, &a.loop, ""));
  QVKeyBot botA = QVKeyBot_make({.seed = 31, .erraticEvery = 4, .holdEvery = 5, .softEvery = 3, .tapShifts = 0});
  int startStep = 0;  // the steps run when the recording started
  bool dropNext = false;
  QVGame recorded{};
  a.beforePoll = [&](Loop036* l) {
    if (startStep == 0 && l->steps >= 40 && l->game.state == QV_STATE_FALLING && l->game.dropRows == 0) {
      startStep = l->steps;
      dropNext = true;
      l->pending.push_back(QV_HOT_RECORD);
    } else if (startStep != 0 && l->steps == startStep + QV_FRAMES) {
      recorded = l->game;
      l->pending.push_back(QV_HOT_RECORD);
    }
  };
  a.keys = [&](Loop036* l) {
    const int32_t word = QVKeyBot_keys(&botA, l->game, l->control);
    return std::exchange(dropNext, false) ? int32_t{QV_KEY_HARD_DROP} : word;
  };
  uint32_t lastTick = a.tick;
  a.runSteps(60, &lastTick);
  ASSERT_NE(startStep, 0);
  a.runSteps(startStep + QV_FRAMES + 10 - a.steps, &lastTick);
  ASSERT_NE(a.game.state, QV_STATE_OVER) << "the game outlasts the recording";
  ASSERT_EQ(a.control.recording, nullptr);

  // 719 bytes of snapshot, then one 8-byte frame for each step.
  const std::vector<uint8_t> bytes = QVTest_readFile(demo);
  ASSERT_EQ(bytes.size(), QV_REPLAY_HEADER_SIZE_036 + QV_FRAMES * QV_REPLAY_FRAME_SIZE);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<uint8_t>{0x01, 0x32, 0x40, 0x6F}));
  // The first frame is the hard drop of the step '[' was pressed in.
  EXPECT_EQ(QVReplay_readBE32(&bytes[QV_REPLAY_HEADER_SIZE_036]), uint32_t{QV_KEY_HARD_DROP});
  EXPECT_EQ(bytes[QV_REPLAY_HEADER_SIZE_036 + 6], QV_DROP_HARD);

  // Playback: ']' at the first step of another game.
  Loop036 b(settings036(QV_GIMMICK_MARATHON, 0x36B));
  b.demoPath = demo;
  ASSERT_TRUE(QVPlay_setUp036(&b.view, &b.loop, ""));
  b.pending.push_back(QV_HOT_PLAY);
  b.keys = [](Loop036*) { return int32_t{QV_KEY_HARD_DROP}; };
  QVGame played{};
  b.afterStep = [&](Loop036* l) {
    EXPECT_NE(l->control.playback, nullptr) << "the replay is playing at step " << l->steps;
    if (l->steps == QV_FRAMES) played = l->game;
  };
  lastTick = b.tick;
  b.runSteps(QV_FRAMES, &lastTick);

  // ']' marks the game as continued; the rest is the recorded record.
  QVGame expected = recorded;
  expected.fromSavedState = 1;
  EXPECT_TRUE(played == expected);
  // At the end of the file the player takes over.
  b.afterStep = [](Loop036*) {};
  b.runSteps(1, &lastTick);
  EXPECT_EQ(b.control.playback, nullptr);
}

// Records a few steps of a Baboo! game from its start, pressing a key every
// other step, into path.
void recordBaboo(const std::string& path, int steps) {
  Loop036 r(settings036(QV_GIMMICK_BABOO, 0xBAB));
  r.demoPath = path;
  ASSERT_TRUE(QVPlay_setUp036(&r.view, &r.loop, ""));
  r.pending.push_back(QV_HOT_RECORD);
  r.keys = [](Loop036* l) { return l->steps % 2 ? int32_t{QV_KEY_ROTATE_RIGHT} : 0; };
  uint32_t lastTick = r.tick;
  r.runSteps(steps, &lastTick);
  QVReplay_close(r.control.recording);
  r.control.recording = nullptr;
}

// A playback counts the presses of its own game from 0, as a new game does,
// whatever the previous game left: a Baboo! replay is not cut short.
TEST(PlayLoop036, EveryGameCountsItsKeyPressesFromZero) {
  QVTempFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const std::string demo = folder.file("demo.qvm");
  recordBaboo(demo, 40);

  Loop036 p(settings036(QV_GIMMICK_BABOO, 1));
  p.control.keyPresses = 290;
  p.game.gimmick = QV_GIMMICK_PLAYBACK;
  ASSERT_TRUE(QVPlay_setUp036(&p.view, &p.loop, demo.c_str()));
  EXPECT_EQ(p.log, "redraw copy ") << "no Ready/GO! for a playback";
  EXPECT_EQ(p.game.gimmick, QV_GIMMICK_BABOO);
  EXPECT_EQ(p.control.keyPresses, 0u);
  EXPECT_EQ(p.control.countdown, QV_COUNTDOWN_START);
  uint32_t lastTick = p.tick;
  p.runSteps(40, &lastTick);
  EXPECT_NE(p.game.state, QV_STATE_OVER);
  EXPECT_EQ(p.steps, 40);
  EXPECT_EQ(p.control.keyPresses, 20u) << "the replay's twenty presses";
  EXPECT_EQ(p.control.countdown, (309 - 20) / 10);

  Loop036 live(settings036(QV_GIMMICK_BABOO, 1));
  live.control.keyPresses = 290;
  ASSERT_TRUE(QVPlay_setUp036(&live.view, &live.loop, ""));
  EXPECT_EQ(live.control.keyPresses, 0u);
  live.keys = [](Loop036* l) { return l->steps % 2 ? int32_t{QV_KEY_ROTATE_RIGHT} : 0; };
  lastTick = live.tick;
  live.runSteps(40, &lastTick);
  EXPECT_EQ(live.control.keyPresses, 20u);
  EXPECT_EQ(live.control.countdown, (309 - 20) / 10);
}

// How a whole game ended, as the result page reports it.
struct Outcome036 {
  QVGame game;
  uint32_t keyPresses;
  int8_t countdown;
  int steps;
};

// One whole game through the entry point, the clock running while the loop
// rests, from the loop's records as the previous game left them.
Outcome036 playWholeGame036(Loop036* l, const char* demoPath) {
  l->steps = 0;
  l->host.rest = [](void* c, unsigned) { Loop036::self(c)->tick += 1; };
  QVPlay_runGame036(&l->view, &l->loop, demoPath);
  return {l->game, l->control.keyPresses, l->control.countdown, l->steps};
}

void expectSameOutcome(const Outcome036& a, const Outcome036& b, const char* what) {
  EXPECT_TRUE(a.game == b.game) << what << ": " << a.game.pieces << " pieces, " << a.game.frames << " frames against "
                                << b.game.pieces << ", " << b.game.frames;
  EXPECT_EQ(a.keyPresses, b.keyPresses) << what;
  EXPECT_EQ(a.countdown, b.countdown) << what;
  EXPECT_EQ(a.steps, b.steps) << what;
}

// A game recorded from its start ("Record all games") and played back
// straight after through "Play .qvm", in the same records: the playback is
// the recorded game, its presses and its end. Another live game after them
// counts from 0 again and, from the same start and keys, is the same game.
TEST(PlayLoop036, AGameRecordedLivePlaysBackStraightAfterToTheSameResult) {
  struct Case {
    const char* what;
    uint8_t gimmick;
    uint32_t seed;
  };
  const Case cases[] = {{"Baboo!", QV_GIMMICK_BABOO, 0xBAB0}, {"40 lines", QV_GIMMICK_LINES, 0x4040}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVTempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    Loop036 l(settings036(c.gimmick, c.seed));
    l.demoPath = folder.file("demo.qvm");
    constexpr QVKeyBotHabits habits = {.seed = 5, .erraticEvery = 6, .holdEvery = 7, .softEvery = 3, .tapShifts = 1};
    QVKeyBot bot = QVKeyBot_make(habits);
    l.keys = [&](Loop036* s) { return QVKeyBot_keys(&bot, s->game, s->control); };
    l.pending.push_back(QV_HOT_RECORD);
    const Outcome036 recorded = playWholeGame036(&l, "");
    ASSERT_EQ(recorded.game.state, QV_STATE_OVER);
    ASSERT_GT(recorded.keyPresses, 100u);
    ASSERT_EQ(QVTest_readFile(l.demoPath).size(),
              QV_REPLAY_HEADER_SIZE_036 + static_cast<size_t>(recorded.steps) * QV_REPLAY_FRAME_SIZE);

    // The live keys are held and ignored while the replay plays.
    l.keys = [](Loop036*) { return int32_t{QV_KEY_LEFT | QV_KEY_SOFT_DROP}; };
    l.game.gimmick = QV_GIMMICK_PLAYBACK;
    expectSameOutcome(playWholeGame036(&l, l.demoPath.c_str()), recorded, "the playback");

    l.game = settings036(c.gimmick, c.seed);
    bot = QVKeyBot_make(habits);
    l.keys = [&](Loop036* s) { return QVKeyBot_keys(&bot, s->game, s->control); };
    expectSameOutcome(playWholeGame036(&l, ""), recorded, "the next live game");
  }
}

// A previous game that ended with keys held, a drop key locked across an
// entry and the auto-repeat charged leaves nothing to the next one: a key
// held through its Ready/GO! is a new press on its first step, and the game
// runs as it would in fresh records.
TEST(PlayLoop036, ANewGameStartsFromNoKeysWhateverThePreviousGameLeft) {
  const auto held = [](Loop036*) { return int32_t{QV_KEY_LEFT | QV_KEY_SOFT_DROP}; };
  QVGame start = settings036(QV_GIMMICK_MARATHON, 0x5EED);
  start.maxEntryDelay = 2;  // shorter than the auto-repeat delay: a lock holds soft drop back

  Loop036 previous(start);
  previous.control.allowDiagonal = 1;
  previous.keys = held;
  ASSERT_TRUE(QVPlay_setUp036(&previous.view, &previous.loop, ""));
  uint32_t lastTick = previous.tick;
  previous.runSteps(400, &lastTick);
  ASSERT_NE(previous.control.keys, 0);
  ASSERT_NE(previous.control.lockedKeys & QV_KEY_SOFT_DROP, 0) << "no lock held soft drop back";
  ASSERT_LE(previous.control.dasCounter, -previous.control.dasDelay) << "the auto-repeat is not charged";

  Loop036 fresh(start);
  fresh.control.allowDiagonal = 1;
  fresh.keys = held;
  std::vector<QVGame> freshGames;
  fresh.afterStep = [&](Loop036* l) { freshGames.push_back(l->game); };
  ASSERT_TRUE(QVPlay_setUp036(&fresh.view, &fresh.loop, ""));
  lastTick = fresh.tick;
  fresh.runSteps(60, &lastTick);
  ASSERT_EQ(fresh.control.lockedKeys, 0);

  previous.game = start;
  std::vector<QVGame> nextGames;
  previous.afterStep = [&](Loop036* l) {
    if (nextGames.empty()) {
      EXPECT_EQ(l->control.keyPresses, 2u) << "the held keys are not new presses";
    }
    nextGames.push_back(l->game);
  };
  ASSERT_TRUE(QVPlay_setUp036(&previous.view, &previous.loop, ""));
  EXPECT_EQ(previous.control.keyPresses, 0u);
  lastTick = previous.tick;
  previous.runSteps(60, &lastTick);
  ASSERT_EQ(nextGames.size(), freshGames.size());
  for (size_t i = 0; i < nextGames.size(); ++i) {
    ASSERT_TRUE(nextGames[i] == freshGames[i]) << "the games part at step " << i + 1;
  }
}

TEST(PlayLoop036, PlaybackThatCannotBeOpenedChangesNothing) {
  QVMessageCapture messages;
  QVTempFolder folder;
  ASSERT_FALSE(folder.path.empty());
  // A replay of release 0.41 and a missing file.
  const std::string other = folder.file("other.qvm");
  const QVGame some = settings036(QV_GIMMICK_MARATHON, 9);
  QVReplay_close(QVReplay_create041(other.c_str(), &some));
  for (const std::string& path : {other, folder.file("missing.qvm")}) {
    QVGame start = settings036(QV_GIMMICK_MARATHON, 2);
    start.gimmick = QV_GIMMICK_PLAYBACK;
    Loop036 l(start);
    l.control.keyPresses = 17;
    l.game.frames = 77;
    const QVGame before = l.game;
    QVPlay_runGame036(&l.view, &l.loop, path.c_str());
    EXPECT_TRUE(l.game == before) << path;
    EXPECT_EQ(l.game.gimmick, QV_GIMMICK_PLAYBACK) << path;
    EXPECT_EQ(l.control.keyPresses, 17u) << path;
    EXPECT_EQ(l.log, "") << path << ": nothing drawn";
  }
}

// A whole game through the entry point: it ends at the goal with every
// replay closed, a recording started by the first step's poll holding the
// game from its first move.
TEST(PlayLoop036, WholeGameEndsAtItsGoalWithTheRecordingClosed) {
  QVTempFolder folder;
  ASSERT_FALSE(folder.path.empty());
  Loop036 l(settings036(QV_GIMMICK_BABOO, 3));
  l.demoPath = folder.file("demo.qvm");
  l.pending.push_back(QV_HOT_RECORD);  // as "Record all games" asks at the first poll
  l.keys = [](Loop036* s) { return s->steps % 2 ? int32_t{QV_KEY_LEFT} : int32_t{QV_KEY_RIGHT}; };
  l.host.rest = [](void* c, unsigned) { Loop036::self(c)->tick += 1; };  // the clock runs while the loop rests
  QVPlay_runGame036(&l.view, &l.loop, "");
  EXPECT_EQ(l.game.state, QV_STATE_OVER);
  EXPECT_LE(l.control.countdown, 0);
  EXPECT_EQ(l.control.recording, nullptr);
  EXPECT_EQ(QVTest_readFile(l.demoPath).size(),
            QV_REPLAY_HEADER_SIZE_036 + static_cast<size_t>(l.steps) * QV_REPLAY_FRAME_SIZE);
}

}  // namespace
