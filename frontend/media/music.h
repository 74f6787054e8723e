// The background music: one object that plays either a tracker module
// (IT, XM, S3M, MOD through the module library's Allegro player) or an Ogg
// Vorbis file (through QVOggStream). Both only sound as far as they are
// polled from the main thread. Every call on an object with nothing loaded
// does nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "frontend/media/module_check.h"

struct DUH;
struct AL_DUH_PLAYER;
struct QVOggStream;

struct QVMusic {
  uint32_t paused;  // 1 while paused; 0 from QVMusic_create, which zero-fills
  QVOggStream* ogg;
  DUH* module;
  AL_DUH_PLAYER* player;  // the running module player, NULL when stopped
};

// Set once the module library's one-time set-up has run.
extern uint32_t moduleSetupDone;

// What callers pass: main starts the music with buffers of this many
// sample frames.
inline constexpr int QV_MUSIC_BUFFER_SAMPLES = 4096;

// Modules are read whole into memory for the module library. The largest
// tracker modules, long samples in many instruments, stay under about
// 20 MB; the game's own is a few kilobytes.
inline constexpr size_t QV_MODULE_SIZE_MAX = 32u * 1024 * 1024;

QVMusic* QVMusic_create();
// -1 for a NULL object or path; 1 when loaded; 0 when not (another
// extension, a missing or bad file; one that is not a regular file within
// its bound is refused with a message by the safe reader, a module that
// fails its check or its reader, or whose content is of another kind than
// its extension says, with a message of its own). Always unloads what was
// held first.
int QVMusic_load(QVMusic* music, const char* path);
// What the load does with a module's bytes: the check, then the kind's
// quick reader. NULL, after a message that names `path`, when either
// refuses them. The module library's set-up must have run.
DUH* QVMusic_readModule(QVModuleKind kind, std::string_view bytes, const char* path);
void QVMusic_setLoopStart(QVMusic* music, uint32_t sample);
void QVMusic_start(QVMusic* music, int bufferSamples, int volume);
void QVMusic_stop(QVMusic* music);
void QVMusic_pause(QVMusic* music, int pause);
void QVMusic_poll(QVMusic* music);
void QVMusic_unload(QVMusic* music);
void QVMusic_destroy(QVMusic* music);
