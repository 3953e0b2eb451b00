/*
 * Runs a whole client inside a test and steps it by hand. The constructor takes a baseline of live
 * objects, fills in the environment and routes the log into a list; SetUp then builds the client,
 * and Boot launches the scripts. The captured log is shared under one mutex, so entries may arrive
 * from other threads. The destructor stops the client first and then judges what is left: untaken
 * errors and surviving objects.
 */
#include "support/ClientTest.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

#include "app/Client.h"
#include "app/Modules.h"
#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/Random.h"
#include "engine/base/Text.h"
#include "engine/content/Manifest.h"
#include "engine/scene/FrameLoop.h"
#include "luahost/LuaManager.h"
#include "support/PageCode.h"

namespace test {
namespace {

using engine::LogEntry;
using engine::LogType;

/// The objects that the registry keeps for the life of the process.
int64_t registryObjects = 0;

// Leaves out the registry's objects, so that types registered in the middle of a test do not look
// like leaks.
int64_t ClientObjects() { return engine::Object::LiveCount() - registryObjects; }

bool IsError(const LogEntry& entry) { return entry.type != LogType::Info && entry.type != LogType::Warning; }

}  // namespace

struct ClientTest::CapturedLog {
  std::mutex mutex;
  std::vector<LogEntry> entries;
  // Errors are kept twice. TakeError removes them only here and ClearLog empties only `entries`,
  // so a cleared error still fails the test and a taken one still shows in Logged.
  std::vector<LogEntry> untakenErrors;
};

ClientTest::ClientTest() : log_(std::make_unique<CapturedLog>()) {
  // The app's own types must be counted as registry objects before the baseline on the next line
  // is taken.
  RegisterForGood([] {});
  objectsBefore_ = ClientObjects();
  environment.readOnlyFolder = data.Path();
  environment.persistentFolder = persistent.Path();
  TrustPageCode(environment);
  engine::Log::SetSink([this](const LogEntry& entry) {
    const std::lock_guard lock(log_->mutex);
    log_->entries.push_back(entry);
    if (IsError(entry)) log_->untakenErrors.push_back(entry);
  });
}

ClientTest::~ClientTest() {
  // The client goes while the sink still captures, so errors logged during its teardown count too.
  // The sink holds `this` and must be gone before the log is.
  Stop();
  engine::Log::SetSink(nullptr);
  for (const LogEntry& entry : log_->untakenErrors)
    ADD_FAILURE() << "unexpected error entry: " << entry.message << "\n" << entry.stack;
  EXPECT_EQ(ClientObjects() - objectsBefore_, 0) << "objects outlived the client";
}

void ClientTest::RegisterForGood(void (*registerTypes)()) {
  // Only the growth is added: 10 objects before and 14 after add 4.
  const int64_t before = engine::Object::LiveCount();
  app::RegisterAllTypes();
  registerTypes();
  registryObjects += engine::Object::LiveCount() - before;
}

void ClientTest::SetUp() { Restart(); }
void ClientTest::Stop() { client_.reset(); }

void ClientTest::Restart() {
  // Without this the old client would live until the new one is complete, because the assignment
  // deletes it last.
  Stop();
  client_ = std::make_unique<app::Client>(environment);
  // The game's random numbers are the same in every run of a test; a test that needs others seeds them itself.
  engine::Random::Seed(1);
}

void ClientTest::Boot(std::string_view mainScript) {
  // The stub comes first, so `mainScript` can extend or replace GameMain. The two files below are
  // written only where the test has not supplied its own.
  data.Write("LuaScripts/Main.lua", "GameMain = {onApplicationQuit = function() end} " + std::string(mainScript));
  if (!engine::FileExists(data / "file_names.txt")) data.Write("file_names.txt", "LuaScripts/Main.lua\n");
  if (!engine::FileExists(data / "Bundles/Android/Android")) {
    data.Write("Bundles/Android/Android", engine::Manifest::WriteBundle("Android", {}));
  }
  client_->Boot();
  // At the default step, 1000 frames are 20 seconds of game time.
  for (int frame = 0; frame < 1000; ++frame) {
    Step();
    const auto host = pz::framework::LuaManager::Existing();
    if (host && host->HasGameStart()) return;
  }
  FAIL() << "the scripts did not start";
}

void ClientTest::Step(int frames, double seconds) {
  for (int i = 0; i < frames; ++i) {
    // The clock moves first, so the frame already sees the new time.
    clock.Advance(seconds);
    engine::FrameLoop::Step(seconds);
  }
}

// Rounds up to whole frames: 0.05 s is 2.5 frames and gives 3. The small term absorbs division
// error, so that a quotient a hair above 3 does not give 4.
void ClientTest::StepSeconds(double seconds) { Step(static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-6))); }

bool ClientTest::WaitUntil(const engine::Callback<bool()>& condition) {
  using namespace std::chrono_literals;
  // Real time, because the test's own clock stands still in this loop.
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(200us);
    Step(1, 0);
  }
  return true;
}

engine::LuaState& ClientTest::LuaEnv() { return *pz::framework::LuaManager::Instance().GetLuaEnv(); }

engine::Ref<engine::LuaFunction> ClientTest::LoadLua(std::string_view chunk) {
  // The prefix adds no line break, so line numbers in Lua errors are those of the chunk.
  return LuaEnv().Load("local engine = Host.engine " + std::string(chunk), "test");
}

std::string ClientTest::LuaError(std::string_view chunk) {
  const auto function = LoadLua(chunk);
  return ErrorOf([&] { function->Call(); });
}

std::vector<LogEntry> ClientTest::LogEntries() const {
  const std::lock_guard lock(log_->mutex);
  return log_->entries;
}

int ClientTest::Logged(std::string_view text) const {
  return static_cast<int>(std::ranges::count_if(
      LogEntries(), [&](const LogEntry& entry) { return engine::Contains(entry.message, text); }));
}

int ClientTest::TakeError(std::string_view text) {
  const std::lock_guard lock(log_->mutex);
  return static_cast<int>(
      std::erase_if(log_->untakenErrors, [&](const LogEntry& entry) { return engine::Contains(entry.message, text); }));
}

void ClientTest::ClearLog() {
  const std::lock_guard lock(log_->mutex);
  log_->entries.clear();
}

}  // namespace test
