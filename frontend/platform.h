// The calls whose platform form differs on Linux: the message box, the
// sound driver, the wait for the vertical retrace and the hand-over of a
// drawn frame to the display.
#pragma once

// A message sink (files/message.h) that shows each message in the
// library's message box, and then notes the box closed, since it had the
// keyboard. The program installs it; tests never do, since the box is
// modal.
void QVPlatform_showMessageBox(void* context, const char* text);

// Installs the library's digital sound with its automatic driver choice
// and no MIDI; 1 when sound works.
int QVPlatform_installSound();

// Waits for the next frame of the display. Under X11 the library's vsync
// is an emulation of about 28 ms, which would hold drawing near 36 frames
// a second; this sleeps until the next 1/60 s boundary of a monotonic
// clock instead, so drawing keeps the game's 60 Hz without spinning.
// Sends the frame just drawn first, so every frame also leaves when it was
// drawn.
void QVVideo_waitRetrace();

// Hands what was drawn to the X server now. The library's X11 driver
// leaves drawing in the connection's output buffer until its own thread
// flushes it on a 10 ms grid, so frames drawn 16.7 ms apart would reach
// the screen 10 and 20 ms apart. Nothing without a display.
void QVVideo_flushFrame();
