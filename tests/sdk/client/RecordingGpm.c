// A stand-in for the performance monitor's library that writes down every call, one line each.
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>

static char recording[1 << 16];
static size_t used;

static void Note(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int written = vsnprintf(recording + used, sizeof recording - used - 1, format, arguments);
  va_end(arguments);
  if (written > 0 && used + (size_t)written + 2 < sizeof recording) {
    used += (size_t)written;
    recording[used++] = '\n';
    recording[used] = 0;
  }
}

void GPM_CXX_LogSceneStart(const char* type, const char* name) { Note("SceneStart %s %s", type, name); }
void GPM_CXX_LogSceneLoaded(const char* type, const char* name) { Note("SceneLoaded %s %s", type, name); }
void GPM_CXX_LogSceneEnd(const char* type, const char* name, int32_t upload) {
  Note("SceneEnd %s %s %d", type, name, upload);
}
void GPM_CXX_LogFrameEnd(void) { Note("FrameEnd"); }
void GPM_CXX_LogCPUUsage(void) { Note("CPUUsage"); }
void GPM_CXX_LogMemoryUsage(void) { Note("MemoryUsage"); }
void GPM_CXX_LogGlobalInfoStr(const char* type, const char* key, const char* value) {
  Note("GlobalInfoStr %s %s %s", type, key, value);
}
void GPM_CXX_LogGlobalInfoInt(const char* type, const char* key, int32_t value) {
  Note("GlobalInfoInt %s %s %d", type, key, value);
}
void GPM_CXX_LogGlobalInfoKey(const char* type, const char* key) { Note("GlobalInfoKey %s %s", type, key); }
void GPM_CXX_LogSceneInfoStr(const char* type, const char* name, const char* key, const char* value) {
  Note("SceneInfoStr %s %s %s %s", type, name, key, value);
}
void GPM_CXX_LogSceneInfoInt(const char* type, const char* name, const char* key, int32_t value) {
  Note("SceneInfoInt %s %s %s %d", type, name, key, value);
}
void GPM_CXX_LogSceneInfoKey(const char* type, const char* name, const char* key) {
  Note("SceneInfoKey %s %s %s", type, name, key);
}
int32_t GPM_CXX_RequestGraphicLevel(void) {
  Note("RequestGraphicLevel");
  return 3;
}

const char* RecordedCalls(void) { return recording; }
void ForgetCalls(void) {
  used = 0;
  recording[0] = 0;
}
