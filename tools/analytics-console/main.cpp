/*
 * Command line front end of the sample: reads the options, sets up the engine's environment, runs
 * the session and gives the workers time to post.
 */
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <thread>

#include "analytics-console/Console.h"
#include "engine/base/Environment.h"
#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/Json.h"
#include "engine/base/Singleton.h"

namespace {

// Kept apart from 1, which main returns when the run itself fails.
constexpr int kBadUsage = 2;

struct Options {
  std::string persistent;
  std::string settings;
  // The default outlasts the interval of 10 by two seconds, so a partial batch can still go out
  // before the end.
  double seconds = 12;
  int interval = 10;
};

void Run(const Options& options) {
  engine::Environment environment;
  // Created first, so that the absolute path is taken of an existing folder.
  engine::CreateFolder(options.persistent);
  environment.persistentFolder = engine::AbsolutePath(options.persistent);
  try {
    environment.settings = engine::ParseJson(engine::ReadFile(options.settings)).AsMap();
  } catch (const engine::Error& error) {
    engine::Fail("{}: {}", options.settings, error.what());
  }
  // Has to come before Main, which reads the current environment.
  engine::Environment::Set(std::move(environment));

  drumosdk_console::Main(options.interval);
  // The workers post from their own threads; what they have not delivered by the end is stored for the next run.
  std::this_thread::sleep_for(std::chrono::duration<double>(options.seconds));
  engine::DestroySingletons();
}

}  // namespace

int main(int argumentCount, char** arguments) {
  Options options;
  CLI::App parser("Reports a short sample session to the analytics server of the settings.", "vesk-analytics-console");
  parser.add_option("--persistent", options.persistent, "The folder where the SDK keeps its files")->required();
  parser.add_option("--settings", options.settings, "JSON with analyticsUrl and analyticsSalt")
      ->required()
      ->check(CLI::ExistingFile);
  parser.add_option("--seconds", options.seconds, "How long the workers may post before the end");
  parser.add_option("--interval", options.interval, "Seconds after which a partial batch goes out");
  try {
    parser.parse(argumentCount, arguments);
    Run(options);
    return 0;
  } catch (const CLI::ParseError& error) {
    // Asking for help also arrives as a ParseError, but exit gives 0 for it. This handler stands
    // first because ParseError is a std::exception too.
    return parser.exit(error) == 0 ? 0 : kBadUsage;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vesk-analytics-console: %s\n", error.what());
    return 1;
  }
}
