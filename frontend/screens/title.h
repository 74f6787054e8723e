// The title screen: a carousel of six items over a fresh background.
#pragma once

#include <array>
#include <span>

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

// What a release's title shows: its items (the first one is "Exit", the
// second the one selected on entry), how far the neighbours stand from the
// selected item, where the art goes, and the version line.
struct QVTitleLayout {
  std::span<const char* const> items;
  int itemSpacing;
  // The art's top-left corner in a picture of the given width.
  void (*placeArt)(int pictureW, int artW, int artH, int* x, int* y);
  const char* version;
  int versionFromBottom;
};
// Release 0.45's.
extern const QVTitleLayout QV_TITLE_LAYOUT;

// Runs until an item is chosen and returns its index; 0 ("Exit") on a quit
// request or without memory for the picture.
int QVScreen_runTitleWith(const QVTitleLayout* layout);
// The same without the look at a quit request before the picture is
// built: a pending request ends it after the first pass.
int QVScreen_showTitleWith(const QVTitleLayout* layout);
int QVScreen_runTitle();
