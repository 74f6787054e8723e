// The one way the game loads a datafile: read whole through the safe
// reader, checked (frontend/media/datafile_check.h), then handed to the library's
// loader, which takes only a file name, as those very bytes in a file that
// lives in memory. A file changed on disk meanwhile is not what is loaded.
#pragma once

#include <string>
#include <string_view>

struct DATAFILE;

// NULL without a message when there is no file; NULL with a reason on
// standard error (which object, and why) when the file is refused or the
// library does not load it.
DATAFILE* QVDatafile_load(const char* path);

// The bytes as a datafile: NULL and the reason when they are refused or do
// not load.
DATAFILE* QVDatafile_loadBytes(std::string_view bytes, std::string* reason);
