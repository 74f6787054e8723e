// The screens around and inside a game: the pause screen, "Ready" / "GO!"
// before a new game and the wipe of the well after one. They draw straight
// to the screen in the skin's fonts and colours; a close request ends
// each of them early.
#pragma once

struct QVDisplay;
struct QVGame;
struct QVMusic;
struct QVPlayHost;
struct QVPlayerView;

// Until Esc has been released twice (the press that opened the pause
// counts) or held 60 ticks; the music pauses meanwhile. 1 when the game
// must end (Esc held, or a close request), else 0.
int QVScreen_runPause(QVDisplay* display);
// The pause screen's picture: the playfield colour and its three lines.
void QVScreen_drawPause();

// "Ready" for 36 ticks, "GO!", then the first piece's voice: 72 ticks in
// all. The music is fed meanwhile only when the skin asks for it.
void QVRender_showReadyGo(QVPlayerView* view);
// The same with a release's score panel.
void QVRender_showReadyGoWith(QVPlayerView* view, void (*drawPanel)(QVPlayerView* view));
// What a release's Ready/GO! does its way: each of the three waits (36, 12
// and 24 ticks) on the display's host, handed the music to feed or null,
// and the panel it draws with "GO!".
struct QVReadyGoRules {
  void (*wait)(const QVPlayHost* host, int ticks, QVMusic* music);
  void (*drawPanel)(QVPlayerView* view);
};
// The same sequence with the texts centred at (x, y).
void QVRender_showReadyGoAt(QVPlayerView* view, int x, int y, QVMusic* music, const QVReadyGoRules* rules);

// The end sound (won: the goal was met) and the well painted over in the
// playfield colour, every row from its top line down, a line a frame.
void QVRender_showGameOver(QVDisplay* display, QVGame* game, int won);
