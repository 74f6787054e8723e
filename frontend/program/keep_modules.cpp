// Preloaded into the program by its end-to-end tests. The library unloads
// its driver modules in its exit, before the leak report, which then
// cannot name the module a leak inside it comes from, so no suppression
// can match it; with the modules kept, scripts/lsan.supp names them.
extern "C" int dlclose(void*) { return 0; }
