// qv041, release 0.41: start-up, the title menu, shut-down.
#include <allegro.h>

#include <memory>

#include "releases/r041/program/program041.h"

int main(int argc, char** argv) {
  QVProgram_routeMessages();
  // Every record lives as long as the program; too large for the stack.
  auto program = std::make_unique<QVProgram041>();
  QVProgram041_create(program.get());
  const int status = QVProgram041_start(program.get(), argc, argv);
  if (status != QV_PROGRAM_GO_ON) return status;
  return QVProgram041_runTitleLoop(program.get());
}
END_OF_MAIN()
