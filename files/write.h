// The parts every writer of a whole file shares: the file-size signal held
// off while writing, and a temporary of its own beside the file it is to
// replace, renamed over it once it is whole.
//
// A temporary is named after its file: "qv.ini" is written as
// "qv.ini.XXXXXX", the six characters chosen by mkstemp. One left behind by
// a copy of the game that was killed while writing is removed by the next
// save of the same file, once it is old enough and unlocked (see
// QVTemporary_removeStale).
#pragma once

#include <signal.h>

#include <string>

// Past the file-size limit a write raises SIGXFSZ, whose default ends the
// program and leaves the temporary behind. Ignored while the guard lives,
// the write fails with EFBIG instead, like any other failed write.
struct QVFileSizeSignalIgnored {
  struct sigaction previous {};
  bool saved = false;

  QVFileSizeSignalIgnored();
  ~QVFileSizeSignalIgnored();
  QVFileSizeSignalIgnored(const QVFileSizeSignalIgnored&) = delete;
  QVFileSizeSignalIgnored& operator=(const QVFileSizeSignalIgnored&) = delete;
};

// A temporary that goes again unless it was put in place. path is empty
// while there is none.
struct QVTemporaryFile {
  std::string path;

  QVTemporaryFile() = default;
  ~QVTemporaryFile();
  QVTemporaryFile(const QVTemporaryFile&) = delete;
  QVTemporaryFile& operator=(const QVTemporaryFile&) = delete;
};

// A temporary left unmodified this long is no longer written by anyone: a
// save writes its temporary within a second, and a recording writes its own
// at every step and holds a lock on it (which a paused game keeps) for as
// long as it is open. An hour leaves room for a stalled disk or a clock put
// back; a leftover costs only its space until then.
inline constexpr long QV_TEMPORARY_STALE_SECONDS = 60 * 60;

// Makes a new temporary beside target, after removing stale ones of it:
// made with O_EXCL, so never a file or link someone else put there, and so
// never blocking; readable by all like any of the game's files; locked for
// as long as the descriptor is open. A target that is there but is not a
// regular file (a folder, a FIFO, a device) is refused: a save never puts a
// file in its place. The descriptor (read and write, close-on-exec), or -1
// with the reason.
int QVTemporaryFile_make(QVTemporaryFile* temporary, const char* target, std::string* reason);
// Renames the temporary over target. 1 when in place, else 0 with the
// reason, and the temporary goes when its owner does.
int QVTemporaryFile_putInPlace(QVTemporaryFile* temporary, const char* target, std::string* reason);

// Removes the temporaries of target that no running copy of the game can
// still be writing: only names of the exact form its temporaries take,
// beside it, only regular files, unmodified for QV_TEMPORARY_STALE_SECONDS
// and not locked by a writer. Anything else is left alone.
void QVTemporary_removeStale(const char* target);
