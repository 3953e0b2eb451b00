#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Environment.h"
#include "engine/base/Log.h"
#include "engine/lua/LuaState.h"
#include "support/Folders.h"

namespace app {
class Client;
}

namespace test {

/// A whole client with an empty scene, a hand-stepped clock, a captured log and temporary folders.
///
/// A test fails when it leaves an error entry that it has not taken with TakeError, or leaks an object. To change
/// the settings or to draw, change `environment` in the fixture's constructor, or later and Restart.
class ClientTest : public ::testing::Test {
 protected:
  static constexpr double kFrameSeconds = 0.02;

  ClientTest();
  ~ClientTest() override;
  void SetUp() override;

  /// Tears the client down and starts a new one on the same folders.
  void Restart();
  /// Tears the client down.
  void Stop();
  /// Installs `mainScript` as the entry module and runs the real launch until the scripts have started.
  void Boot(std::string_view mainScript = "");
  app::Client& GetClient() { return *client_; }

  void Step(int frames = 1, double seconds = kFrameSeconds);
  void StepSeconds(double seconds);
  /// For what other threads or processes do: runs frames, in which the clocks stand still, until `condition` holds.
  /// False after 20 real seconds.
  [[nodiscard]] bool WaitUntil(const engine::Callback<bool()>& condition);

  /// Runs a chunk in the game's Lua state, where `engine` is `Host.engine`. A Lua error fails the test.
  template <class R = void>
  R Lua(std::string_view chunk) {
    return LoadLua(chunk)->Call<R>();
  }
  /// The message of the error that the chunk raises; empty when it raises none.
  std::string LuaError(std::string_view chunk);
  engine::LuaState& LuaEnv();

  std::vector<engine::LogEntry> LogEntries() const;
  /// How many entries of any level contain `text`.
  int Logged(std::string_view text) const;
  /// Accepts the error entries that contain `text`, and says how many there were.
  int TakeError(std::string_view text);
  void ClearLog();

  /// For a class that only a test has: `RegisterOnce([] { engine::Register<Probe, engine::Component>("Probe"); })`.
  template <class F>
  static void RegisterOnce(F registerTypes) {
    static bool done = false;
    if (!std::exchange(done, true)) RegisterForGood(registerTypes);
  }

  engine::ManualClock clock;
  TemporaryFolder data;
  TemporaryFolder persistent;
  engine::Environment environment;

 private:
  struct CapturedLog;

  static void RegisterForGood(void (*registerTypes)());
  engine::Ref<engine::LuaFunction> LoadLua(std::string_view chunk);

  std::unique_ptr<CapturedLog> log_;
  std::unique_ptr<app::Client> client_;
  int64_t objectsBefore_;
};

/// The message of what `action` throws; empty when it throws nothing.
template <class F>
std::string ErrorOf(F action) {
  try {
    action();
  } catch (const std::exception& error) {
    return error.what();
  }
  return {};
}

}  // namespace test
