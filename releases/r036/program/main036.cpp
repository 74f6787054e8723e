// qv036, release 0.36: start-up, the title menu, shut-down. Its command
// line is never read.
#include <allegro.h>

#include <memory>

#include "frontend/program/program.h"
#include "releases/r036/program/program036.h"

// The library's own entry point hands the arguments on; they are left unread.
int main(int, char**) {
  QVProgram_routeMessages();
  // Every record lives as long as the program; too large for the stack.
  auto program = std::make_unique<QVProgram036>();
  QVProgram036_create(program.get());
  const int status = QVProgram036_start(program.get());
  if (status != QV_PROGRAM_GO_ON) return status;
  return QVProgram036_runTitleLoop(program.get());
}
END_OF_MAIN()
