// Asks the window of the given title to close, as its close button does.
#include "frontend/test_x11.h"

int main(int argc, char** argv) { return argc == 2 && QVTestX11_closeWindow(argv[1]) ? 0 : 1; }
