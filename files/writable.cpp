#include "files/writable.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/message.h"

int QVFolder_checkWritable(const char* folder) {
  // Making a file is the one honest test: the folder's mode says nothing
  // of a read-only disk, and nothing to the superuser.
  std::string probe = std::string(folder) + "/.qv-write-test.XXXXXX";
  const int descriptor = ::mkostemp(probe.data(), O_CLOEXEC);
  if (descriptor >= 0) {
    ::close(descriptor);
    ::unlink(probe.c_str());
    return 1;
  }
  const int reason = errno;
  char shown[PATH_MAX];
  const char* name = ::realpath(folder, shown) ? shown : folder;
  QVMessage_reportf("Files cannot be written in %s (%s): settings, keys, scores, replays and screenshots "
                    "will not be kept. Start the game from a folder of your own that holds a copy of its files.\n",
                    name, std::strerror(reason));
  return 0;
}
