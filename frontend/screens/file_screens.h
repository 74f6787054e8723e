// The file choosers (a replay, a skin) with the pointer that falls out of
// sight after them, and the screen that says a replay cannot be played.
#pragma once

// Moves the pointer down out of the way, with a landing and a lock sound.
// The fall takes at most the steps that reach the bottom from the top, so
// a pointer that does not move (no mouse) cannot hold the program.
void QVScreen_dropMouse();

// 0 with the chosen file in demoPath, -1 when cancelled; the pointer falls
// after the selector.
int QVScreen_chooseDemo();
// 0 with the chosen file in skinPath, -1 when cancelled or when the path
// cannot be kept as the skin path (then with a message).
int QVScreen_chooseSkin();
// The same with what runs once the selector has closed (the pointer's
// fall, or nothing when null).
using QVChooserEnd = void (*)();
int QVScreen_chooseDemoWith(QVChooserEnd end);
int QVScreen_chooseSkinWith(QVChooserEnd end);

// "The demo ... could not be played" until Esc or Enter (or their
// rotation keys) is pressed anew.
void QVScreen_showDemoMismatch();
