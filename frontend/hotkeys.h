// The keys that act during a game whatever the bindings: Esc pauses,
// Print Screen saves the screen, '[' starts or stops a recording and ']'
// starts or stops playing "demo.qvm".
#pragma once

struct QVPlayerView;
struct QVReplay;

// The replay file the hot keys record and play.
inline constexpr const char* QV_DEMO_FILE = "demo.qvm";

// Reads every key waiting in the keyboard buffer, then acts on a recording
// request and a pause request. 1 when the game must end (quit from the
// pause screen or a close request), else 0.
int QVPlay_pollHotkeys(QVPlayerView* view);

// Closes an open replay of the control state and clears its slot.
void QVPlay_closeReplay(QVReplay** slot);
