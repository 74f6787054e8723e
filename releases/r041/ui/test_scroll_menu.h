// Test support for the older releases' scrolling options menus and key
// screens on a memory screen: the current folder they keep their files in,
// a script of polls (keys held and typed, a look at the screen), one tick
// per poll, and Esc pressed past the end of the script until the menu ends.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "files/message.h"
#include "files/test_hostile_files.h"
#include "files/test_temp_folder.h"
#include "frontend/screens/test_menu_keys.h"
#include "frontend/screens/test_screens.h"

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

// Short names for the scrolling menus' tests (`using namespace
// QVScrollMenuTestNames;`), the menu keys among them.
namespace QVScrollMenuTestNames {
using namespace QVTestKeys;
inline constexpr int TAB = QV_TEST_SCANCODE_TAB;
inline constexpr int PRINT_SCREEN = QV_TEST_SCANCODE_PRINT_SCREEN;
inline int slotTop(int slot) { return QVTest_slotTop(slot); }
inline int slotTextY(int slot) { return QVTest_slotTextY(slot); }
using Poll = QVMenuPoll;
}  // namespace QVScrollMenuTestNames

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

  // Settings that cannot be kept (a folder that is a regular file, the
  // file-size limit): the frame says so where it would say "(Saved to
  // qv.ini)", and leaving says once what could not be written and why.
  void expectUnsavedSaid(const std::function<void(const char* settingsPath)>& menu) {
    here.folder.write("file", "");
    for (const bool limited : {false, true}) {
      const std::string path = limited ? "qv.ini" : "file/qv.ini";
      SCOPED_TRACE(path);
      polls = {QVMenuPoll{}};
      look([] { EXPECT_TRUE(showsText("(Not saved: qv.ini cannot be written)", 16, 552, textColor, bgColor)); });
      QVMessageCapture messages;
      {
        std::optional<QVFileSizeLimit> limit;
        if (limited) limit.emplace(8);
        runMenu([&] { menu(path.c_str()); });
      }
      const std::string reason = limited ? "File too large" : "Not a directory";
      EXPECT_EQ(messages.messages, std::vector<std::string>{"Could not save " + path + ": " + reason + "\n"});
      EXPECT_FALSE(std::filesystem::exists(here.folder.file("qv.ini")));
    }
  }

  // From the top to Lockdown, one step above "Classic": Left greys "Lock
  // delay" below it (its value column showing the text), Right ungreys it.
  void scriptLockdownToClassicAndBack(int lockdownRow, const char* overriddenText) {
    for (int i = 0; i < lockdownRow; ++i) press(QV_SCANCODE_DOWN);
    // The selection is the 8th visible row once the list has scrolled.
    constexpr int below = 8;
    press(QV_SCANCODE_LEFT);
    look([overriddenText] {
      EXPECT_TRUE(showsText("Lock delay", 88, QVTest_slotTextY(below), grey(), bgColor));
      EXPECT_TRUE(showsText(overriddenText, 280, QVTest_slotTextY(below), grey(), bgColor));
    });
    press(QV_SCANCODE_RIGHT);
    look([overriddenText] {
      EXPECT_TRUE(showsText("Lock delay", 88, QVTest_slotTextY(below), textColor, bgColor));
      EXPECT_FALSE(showsText(overriddenText, 280, QVTest_slotTextY(below), grey(), bgColor));
    });
  }

  static int grey() { return makecol(128, 128, 128); }
  static int lightGrey() { return makecol(204, 204, 204); }
  static int darkGrey() { return makecol(102, 102, 102); }
};
