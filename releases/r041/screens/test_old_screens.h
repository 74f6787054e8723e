// The first player's records on the menu tests' 800 x 600 window, in a
// fresh current folder, as the screens of releases 0.41 and 0.36 find
// them: files by plain names, every bitmap and the music freed after.
#pragma once

#include <allegro.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "core/game.h"
#include "files/test_temp_folder.h"
#include "frontend/media/music.h"
#include "frontend/media/skin.h"
#include "frontend/screens/test_menu_script.h"
#include "runner/control.h"
#include "runner/view.h"

struct QVOldScreensTest : QVMenuScreenTest {
  static constexpr int LEFT = QV_SCANCODE_LEFT;
  static constexpr int RIGHT = QV_SCANCODE_RIGHT;
  static constexpr int ENTER = QV_SCANCODE_ENTER;
  static constexpr int ESC = QV_SCANCODE_ESC;
  // A value-name lookup that knows no names.
  static const char* noNames(int, int32_t) { return nullptr; }

  QVGame game{};
  QVControlState control{};
  QVSkin skin{};
  QVDisplay display{};
  QVPlayerView view{};
  QVTempFolder folder;
  std::filesystem::path oldFolder = std::filesystem::current_path();

  void SetUp() override {
    QVMenuScreenTest::SetUp();
    view.game = &game;
    view.control = &control;
    view.display = &display;
    display.skin = &skin;
    control.countdown = 100;
    gameInput.quitRequest.store(0);
    std::filesystem::current_path(folder.path);
  }
  void TearDown() override {
    std::filesystem::current_path(oldFolder);
    for (BITMAP* bitmap : {skin.background, skin.blocks, skin.connectedSheet, display.backBuffer}) {
      if (bitmap) destroy_bitmap(bitmap);
    }
    QVMusic_destroy(skin.music);
    QVMenuScreenTest::TearDown();
  }
  static void write(const std::string& name, const std::string& text) { std::ofstream(name) << text; }

  // A skin naming both blocks images, neither there: rotation systems 1
  // to 5 ask for Sega's, the others (and any past the list) for SRS's.
  void expectSegaBlocksFollowTheRotationSystems(int (*loadSkin)(QVPlayerView* view, const char* path)) {
    write("s.skin", "qvblocksSRS=srs.bmp\nqvblocksSega=sega.bmp\n");
    const std::pair<uint8_t, const char*> cases[] = {{0, "srs.bmp"}, {1, "sega.bmp"}, {5, "sega.bmp"},
                                                     {6, "srs.bmp"}, {7, "srs.bmp"},  {200, "srs.bmp"}};
    for (const auto& [system, name] : cases) {
      game.rotationSystem = system;
      messages.messages.clear();
      EXPECT_EQ(loadSkin(&view, "s.skin"), 0);
      ASSERT_FALSE(messages.messages.empty());
      EXPECT_EQ(messages.messages.back(), std::string("Blocks image \"") + name + "\" not found.\n") << int{system};
    }
  }
};
