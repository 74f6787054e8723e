#include "frontend/media/music.h"

#include <allegro.h>
#include <aldumb.h>

#include <cstdlib>
#include <string>

#include "files/files.h"
#include "files/message.h"
#include "frontend/globals.h"
#include "frontend/media/module_check.h"
#include "frontend/media/ogg_stream.h"

uint32_t moduleSetupDone = 0;

namespace {

// Modules always play in stereo at this rate.
constexpr int MODULE_CHANNELS = 2;
constexpr long MODULE_RATE = 48000;
constexpr int CENTRE_PAN = 128;

enum class QVMusicKind { OGG, MODULE };

struct QVMusicExtension {
  const char* extension;
  QVMusicKind kind;
  QVModuleKind module;
};

// Tested in this order, whatever the case of the letters.
constexpr QVMusicExtension EXTENSIONS[] = {
    {"ogg", QVMusicKind::OGG, QVModuleKind::MOD},     {"it", QVMusicKind::MODULE, QVModuleKind::IT},
    {"xm", QVMusicKind::MODULE, QVModuleKind::XM},    {"s3m", QVMusicKind::MODULE, QVModuleKind::S3M},
    {"mod", QVMusicKind::MODULE, QVModuleKind::MOD},
};

const QVMusicExtension* extensionOf(const char* path) {
  const char* extension = get_extension(path);
  for (const QVMusicExtension& entry : EXTENSIONS) {
    if (ustricmp(extension, entry.extension) == 0) return &entry;
  }
  return nullptr;
}

void setUpModules() {
  if (moduleSetupDone) return;
  std::atexit(dumb_exit);
  dumb_register_stdfiles();
  moduleSetupDone = 1;
}

// The module library reads from memory what the safe reader read, so a
// FIFO or a huge file never reaches it.
DUH* loadModule(QVModuleKind kind, const char* path) {
  std::string bytes;
  if (!QVFile_readWhole(path, QV_MODULE_SIZE_MAX, &bytes)) return nullptr;
  return QVMusic_readModule(kind, bytes, path);
}

}  // namespace

// The library reads only bytes that passed our own check of what its
// reader trusts. The quick readers skip the library's run-through of the
// whole song, which never ends on some modules; the player starts at the
// beginning all the same and loops at the song's end.
DUH* QVMusic_readModule(QVModuleKind kind, std::string_view bytes, const char* path) {
  std::string why;
  if (!QVModule_check(kind, bytes, &why)) {
    QVMessage_reportf("No music: %s %s.\n", path, why.c_str());
    return nullptr;
  }
  DUH* (*read)(DUMBFILE*) = nullptr;
  switch (kind) {
    case QVModuleKind::IT:
      read = dumb_read_it_quick;
      break;
    case QVModuleKind::XM:
      read = dumb_read_xm_quick;
      break;
    case QVModuleKind::S3M:
      read = dumb_read_s3m_quick;
      break;
    case QVModuleKind::MOD:
      read = dumb_read_mod_quick;
      break;
  }
  DUMBFILE* file = dumbfile_open_memory(bytes.data(), static_cast<long>(bytes.size()));
  if (!file) return nullptr;
  DUH* duh = read(file);
  dumbfile_close(file);
  if (!duh) QVMessage_reportf("No music: %s could not be read as a module.\n", path);
  return duh;
}

QVMusic* QVMusic_create() { return static_cast<QVMusic*>(std::calloc(1, sizeof(QVMusic))); }

int QVMusic_load(QVMusic* music, const char* path) {
  if (!music || !path) return -1;
  QVMusic_unload(music);
  const QVMusicExtension* extension = extensionOf(path);
  if (!extension) return 0;
  if (extension->kind == QVMusicKind::OGG) {
    music->ogg = QVOggStream_open(path);
    return music->ogg != nullptr;
  }
  setUpModules();
  music->module = loadModule(extension->module, path);
  return music->module != nullptr;
}

void QVMusic_setLoopStart(QVMusic* music, uint32_t sample) {
  if (music->ogg) QVOggStream_setLoopStart(music->ogg, sample);
}

void QVMusic_start(QVMusic* music, int bufferSamples, int volume) {
  if (!music) return;
  QVMusic_stop(music);
  // Without a sound system a module player would mix into nothing.
  if (music->module && soundInstalled) {
    music->player = al_start_duh(music->module, MODULE_CHANNELS, 0, static_cast<float>(volume) / 256.0f,
                                 bufferSamples, MODULE_RATE);
  }
  if (music->ogg) QVOggStream_start(music->ogg, bufferSamples, volume, CENTRE_PAN);
  music->paused = 0;
}

void QVMusic_stop(QVMusic* music) {
  if (!music) return;
  if (music->player) {
    al_stop_duh(music->player);
    music->player = nullptr;
  }
  QVOggStream_stop(music->ogg);
}

void QVMusic_pause(QVMusic* music, int pause) {
  const int flag = pause != 0;
  if (music->player) {
    if (flag) {
      al_pause_duh(music->player);
    } else {
      al_resume_duh(music->player);
    }
  }
  if (music->ogg) QVOggStream_pause(music->ogg, flag);
  music->paused = static_cast<uint32_t>(flag);
}

void QVMusic_poll(QVMusic* music) {
  if (!music) return;
  if (music->player) al_poll_duh(music->player);
  if (music->ogg) QVOggStream_poll(music->ogg);
}

void QVMusic_unload(QVMusic* music) {
  if (!music) return;
  QVMusic_stop(music);
  if (music->module) {
    unload_duh(music->module);
    music->module = nullptr;
  }
  if (music->ogg) {
    QVOggStream_close(music->ogg);
    music->ogg = nullptr;
  }
}

void QVMusic_destroy(QVMusic* music) {
  if (!music) return;
  QVMusic_unload(music);
  std::free(music);
}
