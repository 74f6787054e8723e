// The keys that act during a game whatever the bindings: Esc pauses,
// Print Screen saves the screen, '[' starts or stops a recording and ']'
// starts or stops playing "demo.qvm".
#pragma once

#include "files/files.h"

struct QVDisplay;
struct QVGame;
struct QVPlayerView;
struct QVReplay;

// The replay file the hot keys record and play.
inline constexpr const char* QV_DEMO_FILE = "demo.qvm";

// What a release's hot keys reach: where "demo.qvm" is read from and
// written to, its replay form, and its pause screen.
struct QVHotkeyRules {
  // The path of the replay to play, or false when there is none.
  bool (*findDemo)(QVPathBuffer* path);
  // The path to record to, or false (after a message) when there is none.
  bool (*demoForWriting)(QVPathBuffer* path);
  QVReplay* (*open)(const char* path, QVGame* game);
  QVReplay* (*create)(const char* path, const QVGame* game);
  int (*runPause)(QVDisplay* display);
};
// Release 0.45's: the file search for playing, the user folder for
// recording.
extern const QVHotkeyRules QV_HOTKEY_RULES;

// Reads every key waiting in the keyboard buffer, then acts on a recording
// request and a pause request. 1 when the game must end (quit from the
// pause screen or a close request), else 0.
int QVPlay_pollHotkeysWith(QVPlayerView* view, const QVHotkeyRules* rules);
int QVPlay_pollHotkeys(QVPlayerView* view);

// Closes an open replay of the control state and clears its slot.
void QVPlay_closeReplay(QVReplay** slot);
