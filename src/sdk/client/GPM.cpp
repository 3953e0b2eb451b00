/*
 * Reports scenes, frame ends and device facts to a native library that is loaded at run time.
 * GPMSDKMgr::instance makes the BaseGPMSDK, whose constructor sends the device facts and creates
 * the GPMMonitor. Scene calls then pass from BaseGPMSDK to the monitor, which keeps track of the
 * open scene, and on to GPMCXXBridge. Every bridge function that calls the library goes through
 * Invoke, which finds the entry point and does nothing when it is absent.
 */
#include "sdk/client/GPM.h"

#include <dlfcn.h>

#include <array>

#include <fmt/format.h>

#include "engine/base/Environment.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/render/Graphics.h"
#include "engine/scene/SceneObject.h"

namespace RXSDK {
namespace {

// The values index kEntryNames and both arrays of Library, so the order here must match the names:
// kFrameEnd is 3, and the fourth name is "GPM_CXX_LogFrameEnd". A new entry goes before
// kEntryCount with its name at the same position; a name left out at the end still compiles and
// leaves a null pointer.
enum Entry {
  kSceneStart,
  kSceneLoaded,
  kSceneEnd,
  kFrameEnd,
  kCpuUsage,
  kMemoryUsage,
  kGlobalInfoStr,
  kGlobalInfoInt,
  kGlobalInfoKey,
  kSceneInfoStr,
  kSceneInfoInt,
  kSceneInfoKey,
  kGraphicLevel,
  kEntryCount
};

constexpr std::array<const char*, kEntryCount> kEntryNames = {
    "GPM_CXX_LogSceneStart",      "GPM_CXX_LogSceneLoaded",  "GPM_CXX_LogSceneEnd",      "GPM_CXX_LogFrameEnd",
    "GPM_CXX_LogCPUUsage",        "GPM_CXX_LogMemoryUsage",  "GPM_CXX_LogGlobalInfoStr", "GPM_CXX_LogGlobalInfoInt",
    "GPM_CXX_LogGlobalInfoKey",   "GPM_CXX_LogSceneInfoStr", "GPM_CXX_LogSceneInfoInt",  "GPM_CXX_LogSceneInfoKey",
    "GPM_CXX_RequestGraphicLevel"};

/// The library and its entry points, each looked up on its first call.
struct Library {
  Library() {
    const std::string path =
        engine::Environment::Current().Text("gpmLibrary", fmt::format("lib{}.so", GPMCXXBridge::libname));
    // RTLD_NOW makes unresolved functions of the library fail here, as a null handle, and not in
    // the middle of a later call. RTLD_LOCAL keeps its symbols from being used to resolve other
    // libraries.
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  ~Library() {
    if (handle) dlclose(handle);
  }

  void* Entry(int entry) {
    if (!handle) return nullptr;
    // One flag per entry lets threads that meet on a first call share a single lookup, the others
    // waiting until the pointer is stored. A missing symbol is remembered as null too and is not
    // looked up again.
    std::call_once(resolved[entry], [&] { entries[entry] = dlsym(handle, kEntryNames[entry]); });
    return entries[entry];
  }

  void* handle = nullptr;
  std::array<std::once_flag, kEntryCount> resolved;
  std::array<void*, kEntryCount> entries{};
};

// Callers spell out the argument types, because the function pointer type is built from them and
// must match the native signature; deduction would pass CText objects where the library expects
// const char*. The CText temporaries live until the caller's full expression ends, so their
// pointers hold during the call. Without the entry point the result is R(), which is 0 for
// int32_t.
template <class R = void, class... Args>
R Invoke(int entry, Args... arguments) {
  using Function = R (*)(Args...);
  if (const auto function = reinterpret_cast<Function>(engine::Singleton<Library>().Entry(entry)))
    return function(arguments...);
  return R();
}

/// The text as the library wants it: ended by NUL, and only for the call.
struct CText {
  // A view need not have a NUL behind its last character, so the text is copied. A NUL inside it
  // would end the text early for the library.
  explicit CText(std::string_view view) : text(view) {}
  operator const char*() const { return text.c_str(); }
  std::string text;
};

// The lock guards the creation of both objects, which instance() makes in one go.
struct GpmState {
  std::mutex lock;
  engine::Ref<GPMSDKMgr> instance;
  engine::Ref<BaseGPMSDK> sdk;
};

GpmState& State() { return engine::Singleton<GpmState>(); }

}  // namespace

// True says only that the library was opened; a single entry point may still be missing, and its
// calls then do nothing.
bool GPMCXXBridge::IsLoaded() { return engine::Singleton<Library>().handle != nullptr; }

void GPMCXXBridge::LogSceneStart(std::string_view type, std::string_view name) {
  Invoke<void, const char*, const char*>(kSceneStart, CText(type), CText(name));
}

void GPMCXXBridge::LogSceneLoaded(std::string_view type, std::string_view name) {
  Invoke<void, const char*, const char*>(kSceneLoaded, CText(type), CText(name));
}

void GPMCXXBridge::LogSceneEnd(std::string_view type, std::string_view name, bool isUpload) {
  // The flag crosses the C interface as an int32_t of 1 or 0, matching the type list given to
  // Invoke.
  Invoke<void, const char*, const char*, int32_t>(kSceneEnd, CText(type), CText(name), isUpload ? 1 : 0);
}

void GPMCXXBridge::LogFrameEnd() { Invoke(kFrameEnd); }
void GPMCXXBridge::LogCPUUsage() { Invoke(kCpuUsage); }
void GPMCXXBridge::LogMemoryUsage() { Invoke(kMemoryUsage); }

void GPMCXXBridge::LogGlobalInfo(std::string_view type, std::string_view key, std::string_view value) {
  Invoke<void, const char*, const char*, const char*>(kGlobalInfoStr, CText(type), CText(key), CText(value));
}

void GPMCXXBridge::LogGlobalInfo(std::string_view type, std::string_view key, int32_t value) {
  Invoke<void, const char*, const char*, int32_t>(kGlobalInfoInt, CText(type), CText(key), value);
}

void GPMCXXBridge::LogGlobalInfo(std::string_view type, std::string_view key) {
  Invoke<void, const char*, const char*>(kGlobalInfoKey, CText(type), CText(key));
}

void GPMCXXBridge::LogSceneInfo(std::string_view type, std::string_view name, std::string_view key,
                                std::string_view value) {
  Invoke<void, const char*, const char*, const char*, const char*>(kSceneInfoStr, CText(type), CText(name), CText(key),
                                                                   CText(value));
}

void GPMCXXBridge::LogSceneInfo(std::string_view type, std::string_view name, std::string_view key, int32_t value) {
  Invoke<void, const char*, const char*, const char*, int32_t>(kSceneInfoInt, CText(type), CText(name), CText(key),
                                                               value);
}

void GPMCXXBridge::LogSceneInfo(std::string_view type, std::string_view name, std::string_view key) {
  Invoke<void, const char*, const char*, const char*>(kSceneInfoKey, CText(type), CText(name), CText(key));
}

int32_t GPMCXXBridge::RequestGraphicLevel() { return Invoke<int32_t>(kGraphicLevel); }

void GPMMonitor::Reflect(engine::Class<GPMMonitor>& type) {
  type.StaticField("gameType", &gameType)
      .Field("currentScene", &GPMMonitor::currentScene)
      .Method("LogSceneStart", &GPMMonitor::LogSceneStart)
      .Method("LogSceneLoaded", &GPMMonitor::LogSceneLoaded)
      .Method("LogSceneEnd", &GPMMonitor::LogSceneEnd);
}

// With "A" open, a start of "B" first ends "A", while currentScene still holds that name. The
// routine must start before the last line, since LogSceneInfo sends nothing unless IsSceneOpen
// sees it running.
void GPMMonitor::LogSceneStart(const std::string& sceneName) {
  if (IsSceneOpen()) LogSceneEnd(true);
  GPMCXXBridge::LogSceneStart(gameType, sceneName);
  currentScene = sceneName;
  frameEnds_ = StartRoutine(MarkFrameEnds());
  LogSceneInfo("rom_size_avail");
}

void GPMMonitor::LogSceneLoaded() {
  if (IsSceneOpen()) GPMCXXBridge::LogSceneLoaded(gameType, currentScene);
}

// Stopping the routine is what closes the scene, so a second call returns at the test above it.
// The name is cleared only after the native call, which still needs it.
void GPMMonitor::LogSceneEnd(bool isUpload) {
  if (!IsSceneOpen()) return;
  frameEnds_.Stop();
  GPMCXXBridge::LogSceneEnd(gameType, currentScene, isUpload);
  frameEnds_ = {};
  currentScene.clear();
}

void GPMMonitor::LogSceneInfo(std::string_view key) {
  if (IsSceneOpen()) GPMCXXBridge::LogSceneInfo(gameType, currentScene, key);
}

void GPMMonitor::LogSceneInfo(std::string_view key, std::string_view value) {
  if (IsSceneOpen()) GPMCXXBridge::LogSceneInfo(gameType, currentScene, key, value);
}

void GPMMonitor::LogSceneInfo(std::string_view key, int32_t value) {
  if (IsSceneOpen()) GPMCXXBridge::LogSceneInfo(gameType, currentScene, key, value);
}

// Global facts belong to no scene, so these overloads make no IsSceneOpen test and need no monitor
// object.
void GPMMonitor::LogGlobalInfo(std::string_view key) { GPMCXXBridge::LogGlobalInfo(gameType, key); }

void GPMMonitor::LogGlobalInfo(std::string_view key, std::string_view value) {
  GPMCXXBridge::LogGlobalInfo(gameType, key, value);
}

void GPMMonitor::LogGlobalInfo(std::string_view key, int32_t value) {
  GPMCXXBridge::LogGlobalInfo(gameType, key, value);
}

// The loop has no end of its own and runs until LogSceneEnd stops it, which is why a running
// routine can stand for an open scene. The wait comes first, so the mark falls at the end of a
// frame and not at the moment the scene opens.
engine::Routine GPMMonitor::MarkFrameEnds() {
  while (true) {
    co_await engine::EndOfFrame();
    GPMCXXBridge::LogFrameEnd();
  }
}

void GPMGlobalInfo::Init() {
  // These keys are sent alone, through the entry point that takes no value; the graphics facts
  // below come with values read from the engine.
  for (const char* key : {"memory_ram", "cpu_core", "cpu_frequency", "cpu_model", "memory_rom"})
    GPMMonitor::LogGlobalInfo(key);
  GPMMonitor::LogGlobalInfo("gpu_model", engine::Graphics::DeviceName());
  GPMMonitor::LogGlobalInfo("gpu_vendor", engine::Graphics::DeviceVendor());
  GPMMonitor::LogGlobalInfo("gl_version", engine::Graphics::DeviceVersion());
}

void BaseGPMSDK::Reflect(engine::Class<BaseGPMSDK>& type) {
  type.Method("GraphicLevel", &BaseGPMSDK::GraphicLevel)
      .Method("LogSceneStart", &BaseGPMSDK::LogSceneStart)
      .Method("LogSceneLoaded", &BaseGPMSDK::LogSceneLoaded)
      .Method("LogSceneEnd", &BaseGPMSDK::LogSceneEnd)
      .Method("LogSceneInfo",
              [](BaseGPMSDK& sdk, std::string_view key, std::string_view value) { sdk.LogSceneInfo(key, value); })
      .Method("LogSceneInfo",
              [](BaseGPMSDK& sdk, std::string_view key, int32_t value) { sdk.LogSceneInfo(key, value); })
      .Method("LogGlobalInfo",
              [](BaseGPMSDK& sdk, std::string_view key, std::string_view value) { sdk.LogGlobalInfo(key, value); })
      .Method("LogGlobalInfo",
              [](BaseGPMSDK& sdk, std::string_view key, int32_t value) { sdk.LogGlobalInfo(key, value); });
}

BaseGPMSDK::BaseGPMSDK() {
  GPMGlobalInfo::Init();
  // The answer is not kept: GraphicLevel() asks the library again on each call.
  GPMGraphicLevel::RequestGraphicLevel();
  if (!monitor) {
    engine::SceneObject& object = engine::SceneObject::Create("GPMMonitor");
    // The monitor has to outlast the scene in which it was made, since it reports the scenes that
    // follow.
    object.KeepAcrossScenes();
    monitor = object.AddComponent<GPMMonitor>();
  }
}

// Without a monitor the scene calls are dropped, while LogGlobalInfo still works because it uses
// only static functions.
void BaseGPMSDK::LogSceneStart(const std::string& sceneName) {
  if (monitor) monitor->LogSceneStart(sceneName);
}

void BaseGPMSDK::LogSceneLoaded() {
  if (monitor) monitor->LogSceneLoaded();
}

void BaseGPMSDK::LogSceneEnd(bool isUpload) {
  if (monitor) monitor->LogSceneEnd(isUpload);
}

void BaseGPMSDK::LogSceneInfo(std::string_view key, std::string_view value) {
  if (monitor) monitor->LogSceneInfo(key, value);
}

void BaseGPMSDK::LogSceneInfo(std::string_view key, int32_t value) {
  if (monitor) monitor->LogSceneInfo(key, value);
}

void GPMSDKMgr::Reflect(engine::Class<GPMSDKMgr>& type) {
  type.StaticProperty("instance", [] { return engine::Ref<GPMSDKMgr>(&instance()); }).Property("SDK", &GPMSDKMgr::SDK);
}

GPMSDKMgr& GPMSDKMgr::instance() {
  GpmState& state = State();
  // Held until the module is built, so a second thread waits for a finished pair. The mutex is not
  // recursive: nothing that runs in the BaseGPMSDK constructor may call instance().
  const std::lock_guard lock(state.lock);
  if (!state.instance) {
    state.instance = engine::New<GPMSDKMgr>();
    state.sdk = engine::New<BaseGPMSDK>();
  }
  return *state.instance;
}

// The module is kept in the shared state and not in the manager; the Ref is empty until instance()
// has filled it.
const engine::Ref<BaseGPMSDK>& GPMSDKMgr::SDK() const { return State().sdk; }

}  // namespace RXSDK
