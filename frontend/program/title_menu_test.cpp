/*
 * Drives the title menu with a table of fakes that append what they did to a log, so each test
 * compares the order of calls, the exit status and the path left in `skinPath`. A `Script` feeds
 * the fakes their answers and reaches most of them as the `program` pointer. The fixture puts the
 * shared globals back after each test.
 */
#include "frontend/program/title_menu.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/files.h"
#include "files/message.h"
#include "frontend/globals.h"
#include "frontend/program/program.h"
#include "frontend/screens/title.h"

namespace {

constexpr int PLAY = 1;
constexpr int OPTIONS = 2;
constexpr int SKIN = 3;
constexpr int KEYS = 4;
// In neither `ACTIONS` nor the skin and keys items, so choosing it runs nothing and the loop asks
// again.
constexpr int NO_ACTION = 9;

// What the menu's items did, in order, and the answers they give.
struct Script {
  std::vector<int> choices;  // the title's answers, one a pass
  size_t asked = 0;
  std::vector<std::string> log;
  int playStatus = QV_PROGRAM_GO_ON;
  int skinChosen = 0;         // the file screen's answer
  std::vector<int> attempts;  // each load's answer in turn; then 1
  const char* chosenPath = "chosen.skin";
};

// For `chooseSkin` and `keys`, whose signatures take no program pointer; set only while a test
// runs.
Script* script = nullptr;

int choose(void* program) {
  auto* s = static_cast<Script*>(program);
  // A used-up list answers Exit, so a test that lists no Exit still ends; `asked` counts only
  // answers taken from the list.
  return s->asked < s->choices.size() ? s->choices[s->asked++] : QV_TITLE_EXIT;
}

int play(void* program) {
  static_cast<Script*>(program)->log.push_back("play");
  return static_cast<Script*>(program)->playStatus;
}

int options(void* program) {
  static_cast<Script*>(program)->log.push_back("options");
  return QV_PROGRAM_GO_ON;
}

int chooseSkin() {
  script->log.push_back("choose skin");
  // A cancelled choice leaves `skinPath` alone, as the menu then returns without restoring it.
  if (script->skinChosen == 0) std::snprintf(skinPath.data(), skinPath.size(), "%s", script->chosenPath);
  return script->skinChosen;
}

int attemptSkin(void* program) {
  auto* s = static_cast<Script*>(program);
  // Logs the path at the moment of the call, which tells the chosen skin's load from the
  // fallback's.
  s->log.push_back(std::string("load ") + skinPath.data());
  if (s->attempts.empty()) return 1;
  const int answer = s->attempts.front();
  s->attempts.erase(s->attempts.begin());
  return answer;
}

void save(void* program) { static_cast<Script*>(program)->log.push_back(std::string("save ") + skinPath.data()); }

void keys() { script->log.push_back("keys"); }

constexpr std::array<QVTitleAction, 2> ACTIONS = {{
    {.item = PLAY, .run = play},
    {.item = OPTIONS, .run = options},
}};

constexpr QVTitleMenu MENU = {
    .choose = choose,
    .actions = ACTIONS,
    .skin = {.item = SKIN, .choose = chooseSkin, .attempt = attemptSkin, .save = save},
    .keys = {.item = KEYS, .run = keys},
};

struct TitleMenuTest : testing::Test {
  // SYSTEM_NONE starts Allegro without a system driver, so the tests need no window.
  static void SetUpTestSuite() { install_allegro(SYSTEM_NONE, &errno, atexit); }

  Script s;
  QVDisplay display{};
  QVMessageCapture messages;
  // Taken when the fixture is built, before `SetUp` overwrites `skinPath`.
  QVPathBuffer savedSkin = skinPath;

  void SetUp() override {
    script = &s;
    std::snprintf(skinPath.data(), skinPath.size(), "%s", "in-use.skin");
    gameInput.quitRequest = 0;
  }
  void TearDown() override {
    script = nullptr;
    skinPath = savedSkin;
    gameInput.quitRequest = 0;
  }
};

TEST_F(TitleMenuTest, EachItemRunsItsActionUntilExit) {
  // Six answers are taken, up to Exit; the last PLAY stays unasked, and NO_ACTION leaves no log
  // entry.
  s.choices = {PLAY, NO_ACTION, KEYS, OPTIONS, PLAY, QV_TITLE_EXIT, PLAY};
  EXPECT_EQ(QVProgram_runTitleMenu(&MENU, &s, &display), 0);
  EXPECT_EQ(s.log, (std::vector<std::string>{"play", "keys", "options", "play"}));
  EXPECT_EQ(s.asked, 6u) << "nothing is asked after Exit";
}

TEST_F(TitleMenuTest, AnActionsExitStatusEndsTheMenuAtOnce) {
  s.choices = {PLAY, OPTIONS};
  s.playStatus = 1;
  EXPECT_EQ(QVProgram_runTitleMenu(&MENU, &s, &display), 1);
  EXPECT_EQ(s.log, (std::vector<std::string>{"play"}));
  EXPECT_EQ(s.asked, 1u);
}

// The Skin item: what is loaded and saved, and where the menu goes next.
TEST_F(TitleMenuTest, TheSkinItemSavesOnlyTheSkinItLoaded) {
  struct Case {
    const char* name;
    int chosen;
    std::vector<int> attempts;
    int status;
    std::vector<std::string> log;
    const char* skinAfter;
  };
  // With attempts {0, 1} chosen.skin fails and in-use.skin loads, so the paths differ and no save
  // is logged. An answer of -1 stops before the fallback, leaving chosen.skin in `skinPath` and
  // status 1.
  const std::vector<Case> cases = {
      {"cancelled", -1, {}, 0, {"choose skin"}, "in-use.skin"},
      {"loaded", 0, {1}, 0, {"choose skin", "load chosen.skin", "save chosen.skin"}, "chosen.skin"},
      {"gives way to the one in use",
       0,
       {0, 1},
       0,
       {"choose skin", "load chosen.skin", "load in-use.skin"},
       "in-use.skin"},
      {"neither loads", 0, {0, 0}, 1, {"choose skin", "load chosen.skin", "load in-use.skin"}, "in-use.skin"},
      {"the load shut down itself", 0, {-1}, 1, {"choose skin", "load chosen.skin"}, "chosen.skin"},
  };
  for (const Case& c : cases) {
    // Assigned in place, so `script` still points at it.
    s = Script{};
    s.choices = {SKIN};
    s.skinChosen = c.chosen;
    s.attempts = c.attempts;
    // Needed for each case, since an earlier one may have left chosen.skin here.
    std::snprintf(skinPath.data(), skinPath.size(), "%s", "in-use.skin");
    EXPECT_EQ(QVProgram_runTitleMenu(&MENU, &s, &display), c.status) << c.name;
    EXPECT_EQ(s.log, c.log) << c.name;
    EXPECT_STREQ(skinPath.data(), c.skinAfter) << c.name;
  }
}

TEST_F(TitleMenuTest, APendingCloseRequestTurnsAChoiceIntoExit) {
  EXPECT_EQ(QVProgram_exitOnQuit(PLAY), PLAY);
  gameInput.quitRequest = 1;
  EXPECT_EQ(QVProgram_exitOnQuit(PLAY), QV_TITLE_EXIT);
}

}  // namespace
