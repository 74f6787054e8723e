// The calls whose platform form differs on Linux: the message box, the
// sound driver and the wait for the vertical retrace.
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
void QVVideo_waitRetrace();
