// Test support for the older releases' scrolling options menus and key
// screens on a memory screen: the current folder they keep their files in,
// a script of polls (keys held and typed, a look at the screen), one tick
// per poll, and Esc pressed past the end of the script until the menu ends.
#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "files/hostile_files.h"
#include "files/temp_folder.h"
#include "frontend/test_screens.h"

inline constexpr int QV_TEST_SCANCODE_TAB = 64;
inline constexpr int QV_TEST_SCANCODE_PRINT_SCREEN = 92;

// A slot of the list, and where the built-in font's text in it starts.
inline int QVTest_slotTop(int slot) { return 100 + 24 * slot; }
inline int QVTest_slotTextY(int slot) { return QVTest_slotTop(slot) + 8; }

// The current folder for as long as it lives.
struct QVInCurrentFolder {
  QVTempFolder folder;
  std::filesystem::path before = std::filesystem::current_path();
  QVInCurrentFolder() { std::filesystem::current_path(folder.path); }
  ~QVInCurrentFolder() { std::filesystem::current_path(before); }
};

// One poll of the menu: a look at the screen as it reads its keys (after
// the drawing the poll before asked for), then the keys held and typed.
struct QVMenuPoll {
  std::vector<int> held;
  std::vector<int> typed;
  std::function<void()> check;
};

struct QVScrollMenuScreenTest : QVScreenTest {
  QVInCurrentFolder here;
  std::vector<QVMenuPoll> polls = {QVMenuPoll{}};
  size_t pollsRun = 0;

  void press(int scancode) {
    polls.push_back({{scancode}, {}, {}});
    polls.push_back({});
  }
  void look(std::function<void()> check) { polls.push_back({{}, {}, std::move(check)}); }

  // Enter is asked for first in every poll, and by nothing else once no
  // game key is bound to it: that question starts the next poll.
  void runMenu(const std::function<void()>& menu) {
    pollsRun = 0;
    fake.onMenuPoll = [this] {
      if (pollsRun < polls.size()) {
        QVMenuPoll& poll = polls[pollsRun];
        if (poll.check) poll.check();
        fake.held = std::set<int>(poll.held.begin(), poll.held.end());
        for (const int typedKey : poll.typed) fake.typed.push_back(typedKey);
      } else {
        fake.held = (pollsRun - polls.size()) % 2 ? std::set<int>{QV_SCANCODE_ESC} : std::set<int>{};
      }
      tickCount += 1;
      ++pollsRun;
    };
    QVWatchdog watchdog(30);
    menu();
    fake.onMenuPoll = nullptr;
  }
  std::string saved() const { return QVTempFolder::read(here.folder.file("qv.ini")); }

  static int grey() { return makecol(128, 128, 128); }
  static int lightGrey() { return makecol(204, 204, 204); }
  static int darkGrey() { return makecol(102, 102, 102); }
};
