/*
 * Takes two kinds of figures into one Census: the heaps of the scripting engines, and what the
 * process as a whole holds according to the engine and /proc. The two counts fill separate fields,
 * so they can be taken at different moments. Describe prints the result, and Growth sets it
 * against a later census.
 */
#include "app/Census.h"

#include <fmt/format.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/base/Object.h"
#include "engine/content/Bundle.h"
#include "engine/js/Zev.h"
#include "luahost/LuaManager.h"

namespace app {
namespace {

int64_t ResidentBytes() {
  // The second figure of statm is the resident size, in pages. A file of /proc has no size, so it is read as a stream.
  std::ifstream statm("/proc/self/statm");
  int64_t size = 0;
  int64_t resident = 0;
  // An unreadable statm gives 0, which Describe shows as 0 MB.
  if (!(statm >> size >> resident)) return 0;
  return resident * sysconf(_SC_PAGESIZE);
}

}  // namespace

// Zeroing first keeps an earlier figure from surviving when there is no Lua host or state.
void Census::CountScriptHeaps() {
  luaBytes = 0;
  if (const auto host = pz::framework::LuaManager::Existing()) {
    if (const auto state = host->GetLuaEnv()) {
      state->CollectGarbage();
      luaBytes = static_cast<int64_t>(state->HeapBytes());
    }
  }
  javaScriptBytes = zev::HeapBytes();
  if (javaScriptBytes == 0) javaScriptBytes = zev::FreedHeapBytes();
}

void Census::CountProcess() {
  objects = engine::Object::LiveCount();
  bundles = static_cast<int64_t>(engine::Bundle::AllLoaded().size());
  threads = CountEntries("/proc/self/task");
  // Less the one through which the folder itself is read.
  files = CountEntries("/proc/self/fd") - 1;
  residentBytes = ResidentBytes();
}

std::string Census::Describe() const {
  return fmt::format("{} objects, {} bundles, {} threads, {} files, Lua {} KB, JavaScript {} KB, resident {} MB",
                     objects, bundles, threads, files, luaBytes / 1024, javaScriptBytes / 1024,
                     residentBytes / (1024 * 1024));
}

std::vector<std::string> Census::Growth(const Census& later, int64_t heapSlackBytes) const {
  std::vector<std::string> grown;
  // The comparison is strict: with slack 0, 6 to 7 is reported and 6 to 6 is not. A figure that
  // shrinks is never reported.
  const auto compare = [&](std::string_view name, int64_t before, int64_t after, int64_t slack) {
    if (after > before + slack) grown.push_back(fmt::format("{} {} to {}", name, before, after));
  };
  compare("objects", objects, later.objects, 0);
  compare("bundles", bundles, later.bundles, 0);
  compare("threads", threads, later.threads, 0);
  compare("files", files, later.files, 0);
  compare("Lua bytes", luaBytes, later.luaBytes, heapSlackBytes);
  compare("JavaScript bytes", javaScriptBytes, later.javaScriptBytes, heapSlackBytes);
  return grown;
}

int64_t CountEntries(const std::string& folder) {
  std::error_code error;
  int64_t count = 0;
  // The error_code forms keep the walk from throwing; an error midway ends it, and -1 replaces the
  // partial count.
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    ++count;
  }
  return error ? -1 : count;
}

}  // namespace app
