// Sampled sound effects: every sound is a named sample of "sound.dat",
// looked up by name each time it plays. The event routine turns one step's
// event bits into sounds in a fixed order and keeps the music fed.
#pragma once

#include <array>
#include <cstdint>

struct DATAFILE;
struct QVPlayerView;

// Set by main: the loaded "sound.dat" (NULL when it was not found). Nothing
// sounds without the library's sound system (soundInstalled,
// frontend/globals.h).
extern DATAFILE* soundData;

// Frequencies of "shift_wav" by box column + 4, about a semitone apart
// around 1000 (the recorded pitch); entry 14 is used as stored.
inline constexpr std::array<uint16_t, 16> QV_SHIFT_PITCHES = {630,  667,  707,  749,  794,  841,  891,  944,
                                                              1000, 1059, 1122, 1189, 1260, 1335, 1424, 1498};
inline constexpr int QV_SOUND_PITCH_NORMAL = 1000;
// The library's volume scale ends here; the end-of-game sounds ask for 256.
inline constexpr int QV_SOUND_VOLUME_MAX = 255;
// Menus pass a countdown above any that a game stores, so no voice sounds.
inline constexpr int QV_SOUND_MENU_COUNTDOWN = 100;

// Where a request goes once sound is installed: the library's mixer
// (looking the name up in soundData) until another sink is installed, a
// recorder in tests. A volume below 1 stops the sample.
using QVSampleSink = void (*)(void* context, const char* name, int volume, int frequency);
struct QVSampleRoute {
  QVSampleSink sink;
  void* context;
};
// Installs a sink and returns the previous one; a null sink restores the
// library's mixer.
QVSampleRoute QVSound_setSink(QVSampleSink sink, void* context);
// The library's mixer: the sample of that name in the datafile that
// `datafile` (a DATAFILE**, read at each request) points to; nothing when
// there is no datafile or no sample of the name. The default sink takes
// &soundData.
void QVSound_playFromData(void* datafile, const char* name, int volume, int frequency);

// Plays the named sample once at the volume (clamped to 255), centre pan
// and the frequency (1000 = recorded pitch); a volume below 1 stops it.
void QVSound_playPitched(const char* name, int volume, int frequency);
void QVSound_play(const char* name, int volume);
// The next-piece voice of a piece byte (its low nibble), at volume 128.
void QVSound_announcePiece(unsigned piece);
// The sounds of one step's events, the line echoes, the countdown voice
// when the countdown fell below the one last announced, then a music poll.
// The shift sound is pitched by column when the skin's shiftScale is set.
void QVSound_playEvents(QVPlayerView* view, unsigned events, int countdown);
// The same with the shift sound pitched by column when shiftScale is set.
void QVSound_playEventsScaled(QVPlayerView* view, unsigned events, int countdown, bool shiftScale);
