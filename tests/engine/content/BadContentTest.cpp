/*
 * Feeds damaged or senseless content to the bundle loader and the preferences, and expects a
 * logged error and an empty result instead of a crash or half-read data. Bundles are built in
 * memory, spoilt and opened through the normal loading path. The preferences test works on the
 * real file between two runs of the client, since the file is read back after a restart.
 */
#include <gmock/gmock.h>

#include "engine/base/File.h"
#include "engine/content/Bundle.h"
#include "engine/content/BundleFile.h"
#include "engine/content/Manifest.h"
#include "engine/content/Preferences.h"
#include "engine/content/TextAsset.h"
#include "support/ClientTest.h"

namespace engine {
namespace {

using Content = test::ClientTest;

std::string SmallBundle() {
  return BundleFile::Write("small.assetbundle", {{{.path = "notes/Note.txt", .bytes = "a note that is kept"}},
                                                 {{.path = "ui/Panel.prefab", .bytes = R"({"components": {}})"}}});
}

/// Opens the bundle and loads all of it; false when any of that failed.
bool LoadsWhole(std::string bytes) {
  const Ref<Bundle> bundle = Bundle::LoadFromMemory(std::move(bytes));
  if (!bundle) return false;
  const bool whole = bundle->Load<TextAsset>("Note") && bundle->Load("Panel");
  // Also reached when an asset failed to load, so a bundle that did open never stays behind for
  // the next of the many rounds.
  bundle->Unload(true);
  return whole;
}

TEST_F(Content, EveryCutAndEveryChangedByteOfABundleFailsWithALoggedError) {
  const std::string good = SmallBundle();
  ASSERT_TRUE(LoadsWhole(good));
  // Starts with an empty file and ends one byte short of the whole, which is known to load.
  for (size_t length = 0; length < good.size(); ++length) {
    EXPECT_FALSE(LoadsWhole(good.substr(0, length))) << length;
    EXPECT_GE(TakeError(""), 1) << length;
  }
  for (size_t at = 0; at < good.size(); ++at) {
    std::string changed = good;
    // Flips one bit, so the byte is sure to differ: 'a' (0x61) becomes 'A' (0x41). Even such a
    // change of case in a name must be noticed.
    changed[at] = static_cast<char>(changed[at] ^ 0x20);
    EXPECT_FALSE(LoadsWhole(changed)) << at;
    EXPECT_GE(TakeError(""), 1) << at;
  }
}

TEST_F(Content, AManifestOrTemplateThatMakesNoSenseLoadsAsNone) {
  // In order: a hash of 2 digits instead of 32, a bundle that depends on itself, JSON that breaks
  // off, a number as a name, and an unknown component class.
  const std::pair<std::string, std::string> cases[] = {
      {"AssetBundleManifest.manifest.json", R"({"bundles": [{"name": "a", "hash": "00", "dependencies": []}]})"},
      {"AssetBundleManifest.manifest.json",
       R"({"bundles": [{"name": "a", "hash": "00000000000000000000000000000000", "dependencies": ["a"]}]})"},
      {"AssetBundleManifest.manifest.json", R"({"bundles": )"},
      {"ui/Panel.prefab", R"({"children": [{"name": 4}]})"},
      {"ui/Panel.prefab", R"({"components": {"NoSuchClass": {}}})"},
  };
  for (const auto& [path, bytes] : cases) {
    // The container itself is well formed and has to open; the failure belongs to loading the
    // member inside it.
    const Ref<Bundle> bundle = Bundle::LoadFromMemory(BundleFile::Write("bad", {{{.path = path, .bytes = bytes}}}));
    ASSERT_TRUE(bundle);
    EXPECT_FALSE(bundle->Load(AssetName(path))) << bytes;
    EXPECT_EQ(TakeError(""), 1) << bytes;
    bundle->Unload(true);
  }
}

TEST_F(Content, ACorruptPreferenceFileIsSetAsideAndTheDefaultsHold) {
  Preferences::SetInt("kept", 7);
  Restart();
  EXPECT_EQ(Preferences::GetInt("kept"), 7);
  Stop();
  std::string bytes = ReadFile(persistent / "preferences.bin");
  // Changes the lowest bit of the last byte while the client is stopped, so the next start is what
  // meets the damage.
  bytes[bytes.size() - 1] ^= 1;
  persistent.Write("preferences.bin", bytes);
  Restart();
  EXPECT_EQ(Preferences::GetInt("kept", -1), -1);
  EXPECT_EQ(TakeError("cannot read the preferences"), 1);
  EXPECT_TRUE(FileExists(persistent / "preferences.bin.corrupt"));
}

}  // namespace
}  // namespace engine
