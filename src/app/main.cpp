#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "app/Client.h"
#include "app/CommandLine.h"
#include "engine/base/Clock.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/content/ImageCodec.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"

namespace {

using engine::Application;

constexpr int kBadUsage = 2;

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
    options.step ? engine::FrameLoop::Step(*options.step) : engine::FrameLoop::Advance(pacer.NextFrame());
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

}  // namespace

int main(int argumentCount, char** arguments) {
  HandleSignals();
  try {
    const std::optional<app::Options> options = app::ParseCommandLine(argumentCount, arguments);
    if (!options) return 0;
    app::Client client(options->environment);
    client.Boot();
    return Play(*options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vesk: %s\n", error.what());
    return kBadUsage;
  }
}
