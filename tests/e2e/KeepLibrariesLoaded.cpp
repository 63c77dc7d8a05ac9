// Sanitizer builds of the window programs only. The graphics driver and D-Bus keep a few
// blocks to the end of the process, and the driver is unloaded before the leak check runs,
// which leaves their blocks with nameless stack frames. With dlclose doing nothing the
// libraries stay mapped, their frames keep their library's name, and the suppression file
// beside this one (lsan.supp) names each of them; a leak of the game's own is still found.
extern "C" int dlclose(void*) { return 0; }
