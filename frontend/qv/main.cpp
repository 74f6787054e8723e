// qv, release 0.45: start-up, the title menu, shut-down.
#include <allegro.h>

#include <memory>

#include "frontend/qv/program.h"

int main(int argc, char** argv) {
  QVProgram_routeMessages();
  // Every record lives as long as the program; too large for the stack.
  auto program = std::make_unique<QVProgram>();
  QVProgram_create(program.get());
  const int status = QVProgram_start(program.get(), argc, argv);
  if (status != QV_PROGRAM_GO_ON) return status;
  return QVProgram_runTitleLoop(program.get());
}
END_OF_MAIN()
