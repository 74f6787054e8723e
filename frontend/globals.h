// The program-wide state that the library's threads and many screens
// share: the 60 Hz tick, the redraw and pause requests, whether sound is
// installed, the datafile and its fonts, and the replay to play. Each flag is one word that a callback
// writes and the main thread polls without a lock.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "runner/input.h"

struct DATAFILE;
struct FONT;

extern std::atomic<uint32_t> tickCount;    // +1 per timer call, 60 a second
extern std::atomic<uint8_t> redrawAll;     // the whole screen must be redrawn
extern std::atomic<uint32_t> pauseRequest;  // the in-game hot-key poll acts on it
extern uint8_t soundInstalled;             // set by main; nothing sounds without
extern DATAFILE* mainData;                 // "qv.dat"
extern FONT* smallFont;                    // "Aver16_bmp", else the library's font
extern FONT* bigFont;                      // "Aver32_bmp", else smallFont

// The keyboard, joysticks and bindings every screen reads; its quitRequest
// is set by the window's close button.
extern QVInput gameInput;

inline constexpr size_t QV_DEMO_PATH_SIZE = 512;
extern std::array<char, QV_DEMO_PATH_SIZE> demoPath;  // the replay to play
