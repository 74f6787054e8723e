// Where the game's files live: the program's folder, the skin's folder and
// the user folder, and the lookup that opens a file from them.
//
// Reading searches the user folder, the skin's folder and the program's
// folder in that order; writing always goes to the user folder. The user
// folder is the current folder unless the marker "installed.ini" sits beside
// the program; then it is a per-user folder under the user's data folder
// ($XDG_DATA_HOME, else ~/.local/share), made on demand.
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

// The one bound for every path the game builds or keeps: a folder holds at
// most QV_FOLDER_MAX characters, a path that names a file (a joined path,
// the skin path) at most QV_PATH_MAX; every buffer has room for a folder.
inline constexpr size_t QV_FOLDER_MAX = 258;
inline constexpr size_t QV_PATH_MAX = 257;
inline constexpr size_t QV_PATH_BUFFER = QV_FOLDER_MAX + 1;
using QVPathBuffer = std::array<char, QV_PATH_BUFFER>;

// Folders without a trailing separator; "." is the current folder.
extern QVPathBuffer programFolder;
extern QVPathBuffer skinFolder;
extern QVPathBuffer userFolder;

// The skin file in use ("default.skin" until one is chosen). Change it only
// through QVPath_setSkinPath, which keeps it within QV_PATH_MAX and on one
// line, since the settings file stores it as a line of its own.
extern QVPathBuffer skinPath;

// Owner of an open standard file.
struct QVFileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using QVFile = std::unique_ptr<FILE, QVFileCloser>;

void QVPath_makeFolder(const char* path);
// 1 when the path's status can be read, else 0.
int QVPath_exists(const char* path);
// The folder part of a path: the text before its last '/', '\' or ':', or
// "." when it has none or that text does not fit a folder.
void QVPath_getFolder(QVPathBuffer* destination, const char* path);
void QVPath_setSkinFolder(const char* skinFilePath);
// 1 and skinPath = path when it fits and holds no CR or LF; otherwise 0 and
// skinPath keeps its previous value.
int QVPath_setSkinPath(const char* path);
// folder + '/' + name, or an absolute name unchanged. 1 when the result fits
// QV_PATH_MAX; 0 otherwise, and the destination is then the empty string.
int QVPath_join(QVPathBuffer* destination, const char* folder, const char* name);

// Sets up the three folders from the program's path (the per-user folder is
// made here when the marker is present). Called once before any file is read.
void QVPath_init(const char* programPath);
// QVPath_init with the running executable's path (/proc/self/exe), which,
// unlike argv[0], does not depend on how the program was started.
void QVPath_initForProgram();

// 1 and the path of the first folder that holds the name, or 0.
int QVPath_find(QVPathBuffer* destination, const char* name);
// The name in the user folder: the result of QVPath_join.
int QVPath_userFile(QVPathBuffer* destination, const char* name);
// A mode starting with 'r' opens the file found by QVPath_find, as
// QVPath_openForReading does with no size bound; any other mode opens it in
// the user folder. NULL when it is not found or not opened.
FILE* QVPath_open(const char* name, const char* mode);

// The one way an outside file is opened for reading: never blocks, whatever
// the path names, and refuses, with a message, anything but a regular file
// of at most maxBytes (each kind of file has its own bound). NULL then, and
// NULL without a message when there is no file to open, so the caller's
// fallback applies; a file that is there but cannot be opened (no right to
// read it) is said with the system's reason. A reader reads no more than maxBytes from it, so a
// file that grows after the open still ends.
QVFile QVFile_openForReading(const char* path, size_t maxBytes);
// The same for the file QVPath_find looks up by name.
QVFile QVPath_openForReading(const char* name, size_t maxBytes);
// The whole of such a file, for the readers whose library decodes from
// memory: nothing is left open, and what is decoded is what was checked.
// 1 and the contents; else 0 and empty contents, after the message of
// QVFile_openForReading or "could not read" for a read that failed.
int QVFile_readWhole(const char* path, size_t maxBytes, std::string* contents);

// Replaces a file with the given contents: written to a new file of its
// own beside it (files/write.h), every write and the close checked, then
// renamed over the old one, so a failure at any point keeps the old file
// whole and leaves no new one; even the file-size limit fails the write
// rather than ending the program in the middle of it. A file that is there
// but is not a regular one is left alone.
// 1 when the new file is in place; else 0, and the failure is said once
// ("Could not save PATH: reason").
int QVFile_replace(const char* path, std::string_view contents);
// The same for a file of the user folder.
int QVPath_replaceUserFile(const char* name, std::string_view contents);
// 1 when QVFile_replace would put these contents in place now: they are
// written beside it as a replace writes them, and removed again. Silent,
// so that a screen can say whether its save will be kept before it saves.
int QVFile_canReplace(const char* path, std::string_view contents);

// Adds contents to the end of a file, made when missing, in one piece or
// not at all: a write that fails part-way (disk full, the file-size limit)
// cuts the file back to what it held. The open never blocks and takes only
// a regular file, so a FIFO or a device put in its place is left alone.
// 1 when appended; 0 when the file opened but took nothing; -1 when it was
// not opened (no such folder, no right, not a regular file). A failure is
// said once, as QVFile_replace says it.
int QVFile_append(const char* path, std::string_view contents);
// The same for a file of the user folder.
int QVPath_appendUserFile(const char* name, std::string_view contents);
