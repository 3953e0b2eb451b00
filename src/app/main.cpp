#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <thread>

#include "app/Census.h"
#include "app/Client.h"
#include "app/CommandLine.h"
#include "engine/base/Clock.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/content/ImageCodec.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"

namespace {

using engine::Application;

constexpr int kBadUsage = 2;
/// The first rounds of a repeated play fill what lives for the process: drivers, pools, the threads of libraries.
constexpr int kWarmUpRounds = 2;
/// What a full collection may leave of a heap by chance: a few frames more or less make a few strings more or less.
constexpr int64_t kHeapSlackBytes = 256 * 1024;

std::atomic<bool> signalled{false};

void HandleSignals() {
  struct sigaction action {};
  action.sa_handler = [](int) { signalled = true; };
  // A second signal ends a client that is stuck in a script.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}

/// Holds frames to the target rate. A late frame does not make the following ones hurry.
class Pacer {
 public:
  /// Waits for the next frame and says how long ago the last one began.
  double NextFrame() {
    const int rate = Application::targetFrameRate > 0 ? Application::targetFrameRate : 60;
    const double now = engine::Clock::Steady();
    due_ = std::max(due_ + 1.0 / rate, now);
    std::this_thread::sleep_for(std::chrono::duration<double>(due_ - now));
    const double start = engine::Clock::Steady();
    return start - std::exchange(lastStart_, start);
  }

 private:
  double due_ = 0;
  double lastStart_ = engine::Clock::Steady();
};

int Play(const app::Options& options) {
  const double start = engine::Clock::Steady();
  Pacer pacer;
  do {
    const double frameStart = engine::Clock::Steady();
    options.step ? engine::FrameLoop::Step(*options.step) : engine::FrameLoop::Advance(pacer.NextFrame());
    if (options.pace) {
      std::this_thread::sleep_for(
          std::chrono::duration<double>(*options.pace - (engine::Clock::Steady() - frameStart)));
    }
  } while (!signalled && !Application::RequestedExitCode() && options.frames != engine::Time::FrameCount());
  if (Application::reportsPerformance) {
    engine::Log::Info("{} frames in {:.2f} s", engine::Time::FrameCount(), engine::Clock::Steady() - start);
  }
  // A picture that cannot be written fails the run, after the same orderly quit.
  bool pictured = true;
  if (!options.screenshot.empty()) {
    try {
      engine::AtomicFile file(options.screenshot);
      file.Write(engine::EncodePng(engine::ScreenCapture::Read()));
      file.Commit();
    } catch (const std::exception& error) {
      engine::Log::Error("the screenshot is not written: {}", error.what());
      pictured = false;
    }
  }
  Application::AnnounceQuit();
  const int code = Application::RequestedExitCode().value_or(0);
  return pictured || code != 0 ? code : 1;
}

/// Plays the rounds, each with a new client in a fresh folder "round-N" of the persistent folder, which goes once the
/// round has been counted. Stops at the first round that fails, and fails when a figure of the census grew from the
/// first round after the warm-up to the last.
int PlayRounds(const app::Options& options) {
  const int rounds = *options.rounds;
  std::optional<app::Census> early;
  app::Census census;
  for (int round = 1; round <= rounds && !signalled; ++round) {
    engine::Environment environment = options.environment;
    environment.persistentFolder = fmt::format("{}/round-{}", options.environment.persistentFolder, round);
    if (engine::FolderExists(environment.persistentFolder)) engine::DeleteFolder(environment.persistentFolder);
    engine::CreateFolder(environment.persistentFolder);
    int code = 0;
    {
      app::Client client(environment);
      client.Boot();
      code = Play(options);
      census.CountScriptHeaps();
    }
    census.CountProcess();
    engine::DeleteFolder(environment.persistentFolder);
    engine::Log::Info("round {} of {}: {}", round, rounds, census.Describe());
    if (code != 0) {
      engine::Log::Error("round {} of {} ended with code {}", round, rounds, code);
      return code;
    }
    if (round == kWarmUpRounds + 1) early = census;
  }
  if (!early || signalled) return 0;
  const std::vector<std::string> grown = early->Growth(census, kHeapSlackBytes);
  if (!grown.empty()) {
    engine::Log::Error("from round {} to the last, what the clients leave grew: {}", kWarmUpRounds + 1,
                       engine::Join(grown, ", "));
    return 1;
  }
  engine::Log::Info("from round {} to the last, nothing that the clients leave grew", kWarmUpRounds + 1);
  return 0;
}

}  // namespace

int main(int argumentCount, char** arguments) {
  HandleSignals();
  try {
    const std::optional<app::Options> options = app::ParseCommandLine(argumentCount, arguments);
    if (!options) return 0;
    if (options->rounds) return PlayRounds(*options);
    app::Client client(options->environment);
    client.Boot();
    return Play(*options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vesk: %s\n", error.what());
    return kBadUsage;
  }
}
