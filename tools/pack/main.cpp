/*
 * Command-line front end of the packer. Run reads the settings, starts a client for the assets to
 * load in, packs the source and writes the data folder, plus the server's files when a folder for
 * them is given. Whatever it throws reaches main, which prints it and picks the exit code.
 */
#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/Client.h"
#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/Json.h"
#include "pack/Packer.h"

namespace {

constexpr int kRefused = 1;
constexpr int kBadUsage = 2;

// Filled by the parser. An empty string stands for an option that was not given.
struct Options {
  std::string source;
  std::string data;
  std::string server;
  std::string settings;
  std::string pageKey;
};

void Run(const Options& options) {
  engine::Environment environment;
  environment.readOnlyFolder = environment.persistentFolder = engine::AbsolutePath(options.source);
  const std::string settingsFile = options.settings.empty() ? options.source + "/settings.json" : options.settings;
  const std::optional<std::string> settings = engine::TryReadFile(settingsFile);
  try {
    // Without a settings file the environment has no settings from here, and no "settings.json" is
    // added below.
    if (settings) environment.settings = engine::ParseJson(*settings).AsMap();
  } catch (const engine::Error& error) {
    engine::Fail("{}: {}", settingsFile, error.what());
  }

  // Nothing calls it, but it must live until Pack has loaded the assets.
  const app::Client client(environment);
  // The publisher SDK looks for page packages in the folder of the game's access key.
  const std::string key = environment.Text("skeldaOnlineKey");
  // Only 32 lowercase hexadecimal digits count as a key; with any other value the packages go
  // straight into "pages".
  const bool keyed = key.size() == 32 && key.find_first_not_of("0123456789abcdef") == std::string::npos;
  std::optional<engine::SigningKey> pageKey;
  if (!options.pageKey.empty()) pageKey = pack::ReadPageKey(options.pageKey, environment.Text("pagePublicKey"));
  pack::Packed packed =
      pack::Pack(options.source, environment.Text("scriptKey"), keyed ? "pages/" + key : "pages", pageKey);
  // Stored as read, not written anew from the parsed form, and in place of a "settings.json" from
  // the "files" folder. It is added after the index was made, so the index does not list it
  // because of this line.
  if (settings) packed.data["settings.json"] = *settings;
  pack::WriteDataFolder(options.data, packed.data);
  if (!options.server.empty()) pack::WriteFiles(options.server, packed.server);
  std::printf("packed %zu files into %s\n", packed.data.size(), options.data.c_str());
}

}  // namespace

int main(int argumentCount, char** arguments) {
  Options options;
  CLI::App parser("Turns a game's content and scripts into the data folder that the client loads.", "vesk-pack");
  parser.add_option("source", options.source, "The folder with pack.json, content/, scripts/ and files/")
      ->required()
      ->check(CLI::ExistingDirectory);
  parser.add_option("--data", options.data, "The data folder to write")->required();
  parser.add_option("--server", options.server, "The content server's root, which gets every bundle");
  parser.add_option("--settings", options.settings, "The game's settings; default: settings.json in the source")
      ->check(CLI::ExistingFile);
  parser.add_option(
      "--page-key", options.pageKey,
      "The Ed25519 private key (PEM) that signs page code; the settings' pagePublicKey is its public key");
  try {
    parser.parse(argumentCount, arguments);
    Run(options);
    return 0;
  } catch (const CLI::ParseError& error) {
    // Asking for help also arrives as a ParseError, for which `exit` returns 0. This handler must
    // stand before the general one, which would catch these errors too.
    return parser.exit(error) == 0 ? 0 : kBadUsage;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vesk-pack: %s\n", error.what());
    return kRefused;
  }
}
