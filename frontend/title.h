// The title screen: a carousel of six items over a fresh background.
#pragma once

#include <array>

enum QVTitleChoice : int {
  QV_TITLE_EXIT = 0,
  QV_TITLE_PLAY = 1,
  QV_TITLE_REPLAY = 2,
  QV_TITLE_OPTIONS = 3,
  QV_TITLE_SKIN = 4,
  QV_TITLE_KEYS = 5,
};

inline constexpr std::array<const char*, 6> QV_TITLE_ITEMS = {"Exit",       "Play",    "Replay",
                                                              "Options...", "Skin...", "Game Keys..."};

// The text a title without memory for its picture shows before it gives
// up with QV_TITLE_EXIT.
inline constexpr const char* QV_TITLE_NO_MEMORY =
    "Not enough memory to display the title screen.\n"
    "(If you don't even have RAM for a title screen,\n"
    "then what do you have RAM for?)\n";

// Runs until an item is chosen and returns it; QV_TITLE_EXIT on a quit
// request or without memory for the picture.
int QVScreen_runTitle();
