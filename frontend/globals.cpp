/*
 * Defines the shared state; redrawAll starts at 1, so a full redraw is pending from the start.
 */
#include "frontend/globals.h"

std::atomic<uint32_t> tickCount{0};
std::atomic<uint8_t> redrawAll{1};
std::atomic<uint32_t> pauseRequest{0};
uint8_t soundInstalled = 0;
DATAFILE* mainData = nullptr;
FONT* smallFont = nullptr;
FONT* bigFont = nullptr;
std::array<char, QV_DEMO_PATH_SIZE> demoPath{};
QVInput gameInput;
