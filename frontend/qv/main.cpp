// qv, release 0.45: start-up, the title menu, shut-down.
#include <allegro.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "files/message.h"
#include "frontend/platform.h"
#include "frontend/qv/program.h"

namespace {

// QV_MESSAGES=stderr sends every message to standard error instead of the
// library's message box, which under X11 waits for a click: for scripts
// and the end-to-end tests, which must never wait on a box.
void routeMessages() {
  const char* route = std::getenv("QV_MESSAGES");
  if (route && std::strcmp(route, "stderr") == 0) return;
  QVMessage_setSink(QVPlatform_showMessageBox, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  routeMessages();
  // Every record lives as long as the program; too large for the stack.
  auto program = std::make_unique<QVProgram>();
  QVProgram_create(program.get());
  const int status = QVProgram_start(program.get(), argc, argv);
  if (status != QV_PROGRAM_GO_ON) return status;
  return QVProgram_runTitleLoop(program.get());
}
END_OF_MAIN()
