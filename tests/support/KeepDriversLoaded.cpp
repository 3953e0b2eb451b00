// Linked into the suites that draw. The GL driver is unloaded at exit, and LeakSanitizer then reports what it
// allocated as lost; keeping every library loaded lets the sanitizer see where that memory belongs.
#if defined(__SANITIZE_ADDRESS__)
extern "C" int dlclose(void*) { return 0; }
#endif
