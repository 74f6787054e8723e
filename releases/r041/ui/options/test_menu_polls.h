// Test support for what the older releases' scrolling options menus do
// with their keys: a menu and its options, polled with a menu word at a
// time by the release's own step.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "releases/r041/ui/options/menu041.h"
#include "runner/input.h"

template <typename Options>
struct QVMenuPollTest : testing::Test {
  using HandleKeys = unsigned (*)(QVScrollMenu* menu, Options* options, uint32_t keys, bool tab, bool quit);

  Options options;
  QVScrollMenu menu = QVScrollMenu_open();
  HandleKeys handleKeys;

  QVMenuPollTest(const Options& defaults, HandleKeys step) : options(defaults), handleKeys(step) {}

  unsigned poll(uint32_t keys, bool tab = false, bool quit = false) {
    return handleKeys(&menu, &options, keys, tab, quit);
  }
  // A press: held for one poll, then released.
  unsigned press(uint32_t keys) {
    const unsigned sounds = poll(keys);
    poll(0);
    return sounds;
  }

  // Down held from the top to the last of rows: the selection stays on the
  // eighth visible row until the list's end shows, then a repeat wraps
  // round to the top.
  void expectDownScrollsToTheEndAndWraps(uint32_t rows) {
    const uint32_t last = rows - 1, lastFirst = rows - 15;
    poll(0);
    poll(QV_MENU_DOWN);
    uint32_t previous = menu.selection;
    for (int i = 0; i < 200 && menu.selection != last; ++i) {
      poll(QV_MENU_DOWN);
      if (menu.selection == previous) continue;
      previous = menu.selection;
      const uint32_t expected = menu.selection <= 7 ? 0 : std::min(menu.selection - 7, lastFirst);
      EXPECT_EQ(menu.first, expected) << "selection " << menu.selection;
    }
    EXPECT_EQ(menu.selection, last);
    EXPECT_EQ(menu.first, lastFirst);
    for (int i = 0; i < 2 && menu.selection == last; ++i) poll(QV_MENU_DOWN);
    EXPECT_EQ(menu.selection, 0u) << "a repeat wraps round";
    EXPECT_EQ(menu.first, 0u);
  }
};
