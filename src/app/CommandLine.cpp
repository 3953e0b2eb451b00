/*
 * Turns the arguments into Options in three stages: the parser fills local variables and the
 * options, the ranges are checked, and then the settings file and folders are resolved. Whatever
 * is wrong ends in Fail, whose error leaves ParseCommandLine. The persistent folder is created
 * last, so a rejected command line leaves no new folder behind.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdlib>

#include "engine/base/Encoding.h"
#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"

namespace app {
namespace {

using engine::Fail;

// An empty variable counts as unset. With HOME=/home/user and no XDG_DATA_HOME the result is
// /home/user/.local/share/vesk. It is called only when --persistent is missing, so HOME is not
// needed otherwise.
std::string DefaultPersistentFolder() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::string(data) + "/vesk";
  const char* home = std::getenv("HOME");
  if (!home || !*home) Fail("--persistent is needed where HOME is not set");
  return std::string(home) + "/.local/share/vesk";
}

// A side that is no number becomes 0 and fails the range check with the rest. The count of sides
// is checked too, because "720" alone would serve as both front and back, and "1x2x3" would lose
// its middle.
void ReadSize(const std::string& text, engine::Environment& environment) {
  constexpr int kLargest = 8192;
  const std::vector<std::string> sides = engine::Split(text, "x");
  environment.width = engine::ParseInt(sides.front()).value_or(0);
  environment.height = engine::ParseInt(sides.back()).value_or(0);
  if (sides.size() != 2 || std::min(environment.width, environment.height) < 1 ||
      std::max(environment.width, environment.height) > kLargest) {
    Fail("--size: expected WxH with sides of 1 to {}, got \"{}\"", kLargest, text);
  }
}

engine::Value ReadSettings(const std::string& path) {
  const std::string text = engine::DecodeMarkedText(engine::ReadFile(path));
  try {
    engine::Value settings = engine::ParseJson(text);
    // Thrown inside the try on purpose: the handler below puts the path in front, as it does for a
    // syntax error.
    if (!settings.IsMap()) Fail("the settings must be a JSON object");
    return settings;
  } catch (const engine::Error& error) {
    Fail("{}: {}", path, error.what());
  }
}

}  // namespace

std::optional<Options> ParseCommandLine(int argumentCount, const char* const* arguments) {
  Options options;
  // The parser keeps references to this environment and the locals below, and writes to them
  // during parse; their values count only after that.
  engine::Environment& environment = options.environment;
  std::string data, persistent, settings, size = "1280x720";
  bool headless = false;
  bool noRender = false;

  CLI::App parser("The client of a Lua-scripted role-playing game.", "vesk");
  parser.add_option("--data", data, "The read-only folder, with LuaScripts/Main.lua")
      ->required()
      ->check(CLI::ExistingDirectory);
  parser.add_option("--persistent", persistent, "The persistent folder; default: ~/.local/share/vesk");
  parser.add_option("--settings", settings, "JSON; default: settings.json in the data folder")
      ->check(CLI::ExistingFile);
  parser.add_option("--android", environment.androidScript, "The stand-in for the Java side")->check(CLI::ExistingFile);
  parser.add_flag("--headless", headless, "Draw off screen, play no sound aloud");
  parser.add_flag("--no-render", noRender, "Open no graphics or sound device at all");
  parser.add_option("--size", size, "WxH; default: 1280x720");
  parser.add_option("--step", options.step, "Every frame lasts this many seconds; runs unpaced");
  parser.add_option("--frames", options.frames, "Quit after this many frames");
  // The excluded flag is looked up by name, so --no-render has to be added before this option.
  parser.add_option("--screenshot", options.screenshot, "Write the last frame to this PNG file")
      ->excludes("--no-render");
  parser.add_option("--pace", options.pace, "Every frame takes at least this many seconds on the wall clock");
  parser.add_option("--rounds", options.rounds,
                    "Play this many times in one process, each time with a new client in a fresh folder of the "
                    "persistent one, and fail when what the clients leave behind grows");
  try {
    // CallForHelp is itself a ParseError, so its handler must come first, or asking for help would
    // be reported as a mistake.
    parser.parse(argumentCount, arguments);
  } catch (const CLI::CallForHelp& help) {
    parser.exit(help);
    return std::nullopt;
  } catch (const CLI::ParseError& error) {
    Fail("{} (see --help)", error.what());
  }

  // Written as a negated range so that NaN, for which every comparison is false, is refused as
  // well.
  if (options.step && !(*options.step > 0 && *options.step <= 60))
    Fail("--step: expected seconds above 0 and up to 60");
  if (options.frames && *options.frames < 1) Fail("--frames: expected at least 1");
  if (options.pace && !(*options.pace >= 0 && *options.pace <= 1)) Fail("--pace: expected seconds from 0 to 1");
  if (options.rounds && *options.rounds < 1) Fail("--rounds: expected at least 1");
  ReadSize(size, environment);
  // With both flags given, --no-render wins over --headless.
  environment.output = noRender ? engine::Output::None : headless ? engine::Output::Headless : engine::Output::Window;
  environment.readOnlyFolder = engine::AbsolutePath(data);
  // The default file is optional, unlike one named by --settings, which the parser requires to
  // exist. With neither, the settings keep their initial value.
  if (settings.empty() && engine::FileExists(data + "/settings.json")) settings = data + "/settings.json";
  if (!settings.empty()) environment.settings = ReadSettings(settings);
  environment.persistentFolder = engine::AbsolutePath(persistent.empty() ? DefaultPersistentFolder() : persistent);
  engine::CreateFolder(environment.persistentFolder);
  return options;
}

}  // namespace app
