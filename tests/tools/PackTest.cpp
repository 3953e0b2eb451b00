#include <gmock/gmock.h>

#include "assets/AssetBundleHelper.h"
#include "assets/PoolManager.h"
#include "engine/base/Encoding.h"
#include "engine/base/File.h"
#include "engine/content/Bundle.h"
#include "engine/content/Manifest.h"
#include "engine/js/CodeFile.h"
#include "pack/Packer.h"
#include "support/ClientTest.h"
#include "support/PageCode.h"
#include "support/Process.h"

namespace pack {
namespace {

using testing::AllOf;
using testing::HasSubstr;

class Packing : public test::ClientTest {
 protected:
  /// A source folder of these files, with `plan` as its pack.json.
  std::string Source(const Files& content, std::string_view plan) {
    const test::TemporaryFolder& folder = *sources_.emplace_back(std::make_unique<test::TemporaryFolder>());
    for (const auto& [path, bytes] : content) folder.Write("content/" + path, bytes);
    folder.Write("pack.json", plan);
    folder.Write("scripts/Main.lua", "print('hi')");
    return folder.Path() + "/";
  }

  static std::vector<engine::Manifest::Entry> ManifestOf(const Packed& packed) {
    const engine::Ref<engine::Bundle> bundle =
        engine::Bundle::LoadFromMemory(packed.data.at("Bundles/Android/Android"));
    const auto entries = bundle->Load<engine::Manifest>(engine::Manifest::kAssetName)->entries;
    bundle->Unload(true);
    return entries;
  }

 private:
  std::vector<std::unique_ptr<test::TemporaryFolder>> sources_;
};

constexpr std::string_view kPlan =
    R"({"bundles": {"base": ["base"], "mid": ["mid"], "top": ["top"]}, "remote": ["top"]})";

TEST_F(Packing, ListsCompleteDependenciesLeavesRemoteBundlesOutAndGivesTheSameBytesTwice) {
  const Files content = {
      {"base/Base.prefab", R"({"components": {}})"},
      {"mid/Mid.prefab", R"({"children": [{"template": "../base/Base.prefab"}]})"},
      {"top/Top.prefab", R"({"children": [{"template": "../mid/Mid.prefab"}]})"},
      {"Resources/UI/Splash.prefab", R"({"components": {}})"},
  };
  const std::string source = Source(content, kPlan);
  const Packed packed = Pack(source);
  EXPECT_EQ(Pack(source).data, packed.data);

  std::map<std::string, std::vector<std::string>> dependencies;
  for (const auto& entry : ManifestOf(packed)) dependencies[entry.name] = entry.dependencies;
  EXPECT_THAT(dependencies["top.assetbundle"], testing::UnorderedElementsAre("mid.assetbundle", "base.assetbundle"));
  EXPECT_THAT(dependencies["mid.assetbundle"], testing::ElementsAre("base.assetbundle"));
  EXPECT_TRUE(dependencies["base.assetbundle"].empty());

  EXPECT_FALSE(packed.data.contains("Bundles/Android/top.assetbundle"));
  EXPECT_TRUE(packed.server.contains("res/Bundles/Android/top.assetbundle"));
  EXPECT_TRUE(packed.data.contains("Resources/UI/Splash.prefab"));
  EXPECT_THAT(packed.data.at("file_names.txt"), HasSubstr("LuaScripts/Main.lua\n"));
}

TEST_F(Packing, RefusesWhatCannotLoadNamingTheFileAndTheKey) {
  struct Case {
    Files content;
    std::vector<std::string> named;
    std::string_view plan = R"({"bundles": {"*": ["*"]}})";
  };
  const Case cases[] = {
      {{{"base/Bad.prefab", R"({"components": {"NoSuchComponent": {}}})"}}, {"base/Bad.prefab", "NoSuchComponent"}},
      {{{"base/Bad.prefab", R"({"components": {"pz.framework.AutoUnloadAB": {"bundleNam": "x"}}})"}},
       {"base/Bad.prefab", "bundleNam"}},
      {{{"base/Bad.prefab", R"({"children": [{"template": "./Missing.prefab"}]})"}},
       {"base/Bad.prefab", "Missing.prefab"}},
      {{{"base/Bad.prefab", R"({"colour": "red"})"}}, {"base/Bad.prefab", "colour"}},
      {{{"base/A.prefab", R"({"children": [{"template": "../mid/B.prefab"}]})"},
        {"mid/B.prefab", R"({"components": {}})"},
        {"mid/C.prefab", R"({"children": [{"template": "../base/D.prefab"}]})"},
        {"base/D.prefab", R"({"components": {}})"}},
       {"cycle", "base/A.prefab uses mid/B.prefab", "mid/C.prefab uses base/D.prefab"}},
      {{{"sound/Hit.wav", "RIFF but nothing more"}}, {"sound/Hit.wav", "WAV"}},
      {{{"sound/Main.bank.json", R"({"events": {"Play_Hit": [{"play": "Hit.wav"}]}})"}},
       {"sound/Main.bank.json", "Hit.wav"}},
      {{{"nav/Field.navmesh.json", R"({"vertices": [[0, 0, 0]], "triangles": [[0, 1, 2]]})"}},
       {"nav/Field.navmesh.json", "navigation mesh"}},
      {{{"base/Base.prefab", R"({})"}, {"elsewhere/Lost.prefab", R"({})"}},
       {"elsewhere/Lost.prefab", "in no bundle"},
       R"({"bundles": {"base": ["base"]}})"},
  };
  for (const Case& refused : cases) {
    const std::string message = test::ErrorOf([&] { Pack(Source(refused.content, refused.plan)); });
    for (const std::string& part : refused.named)
      EXPECT_THAT(message, HasSubstr(part)) << refused.content.begin()->first;
  }
  TakeError("");
}

TEST_F(Packing, CompilesEachPageScriptIntoASignedCodeFileAndNamesOneThatDoesNotCompile) {
  const std::string source = Source({}, "{}");
  engine::CreateFolder(source + "pages/events");
  engine::WriteFile(source + "pages/events.js", "globalThis.ready = 1 + 1;");
  engine::WriteFile(source + "pages/events/picture.txt", "not a page");
  const Packed packed = Pack(source, {}, "pages", test::PageKey());
  ASSERT_TRUE(packed.data.contains("pages/events/code"));
  const std::string& code = packed.data.at("pages/events/code");
  EXPECT_TRUE(engine::CodeFile::Payload(code, test::PageKey().PublicKey()));
  EXPECT_FALSE(engine::CodeFile::Payload(code, engine::SigningKey::FromSeed(std::string(32, 'o')).PublicKey()));
  EXPECT_EQ(code, Pack(source, {}, "pages", test::PageKey()).data.at("pages/events/code"));
  EXPECT_FALSE(packed.data.contains("pages/events/picture.txt"));

  EXPECT_THAT(test::ErrorOf([&] { Pack(source); }), AllOf(HasSubstr("pages/events.js"), HasSubstr("--page-key")));
  engine::WriteFile(source + "pages/broken.js", "let = ;");
  EXPECT_THAT(test::ErrorOf([&] { Pack(source, {}, "pages", test::PageKey()); }), HasSubstr("pages/broken.js"));
}

TEST_F(Packing, TakesThePageKeyOnlyWhenTheSettingsHoldItsPublicKey) {
  const test::TemporaryFolder keys;
  // As `openssl genpkey -algorithm ed25519` writes it.
  const std::string pem = keys.Write("page.pem", R"(-----BEGIN PRIVATE KEY-----
MC4CAQAwBQYDK2VwBCIEID2hXFPdTpmObPHEgzcQvNno7rOcid65ynuPqna2g4WQ
-----END PRIVATE KEY-----
)");
  // As `openssl pkey -pubout` gives it.
  const std::string publicKey = "48a88fd26c155690f78a9348f35a346d9a6680226772829f1fed383cf58a9934";
  EXPECT_EQ(engine::ToHex(ReadPageKey(pem, publicKey).PublicKey()), publicKey);
  EXPECT_EQ(
      engine::ToHex(ReadPageKey(pem, "48A88FD26C155690F78A9348F35A346D9A6680226772829F1FED383CF58A9934").PublicKey()),
      publicKey);
  const struct {
    std::string file;
    std::string setting;
    const char* named;
  } refused[] = {
      {pem, engine::ToHex(test::PageKey().PublicKey()), "the setting pagePublicKey is not the public key of"},
      {pem, "", "the setting pagePublicKey"},
      {keys.Write("other.pem",
                  "-----BEGIN PUBLIC KEY-----\nMCowBQYDK2VwAyEASKiP0mwVVpD3ipNI81o0bZpmgCJncoKfH+04PPWKmTQ=\n"
                  "-----END PUBLIC KEY-----\n"),
       publicKey, "not an unencrypted Ed25519 private key"},
      {keys / "absent.pem", publicKey, "cannot be read"},
  };
  for (const auto& [file, setting, named] : refused) {
    const std::string message = test::ErrorOf([&] { ReadPageKey(file, setting); });
    EXPECT_THAT(message, AllOf(HasSubstr(named), HasSubstr(file))) << file;
    EXPECT_THAT(message, testing::Not(HasSubstr("MC4CAQAw"))) << "a key is never quoted";
  }
}

TEST_F(Packing, APagesBundleLiesBesideItsCodeAndHoldsAllThatItUses) {
  const Files content = {
      {"page/events/borderMaterial.material.json", R"({"shader": "UI/Border"})"},
      {"base/Base.prefab", R"({"components": {}})"},
  };
  const std::string source = Source(content, R"({"bundles": {"page_*": ["page/*"], "base": ["base"]}})");
  engine::CreateFolder(source + "pages");
  engine::WriteFile(source + "pages/events.js", "globalThis.ready = 1;");
  engine::WriteFile(source + "pages/plain.js", "globalThis.ready = 2;");
  const Packed packed = Pack(source, {}, "pages", test::PageKey());
  const engine::Ref<engine::Bundle> bundle = engine::Bundle::LoadFromMemory(packed.data.at("pages/events/zevbundles"));
  EXPECT_TRUE(bundle->Contains("borderMaterial"));
  bundle->Unload(true);
  const engine::Ref<engine::Bundle> empty = engine::Bundle::LoadFromMemory(packed.data.at("pages/plain/zevbundles"));
  EXPECT_FALSE(empty->Contains("borderMaterial")) << "a page without assets gets an empty bundle";
  empty->Unload(true);
  EXPECT_FALSE(packed.data.contains("Bundles/Android/page_events.assetbundle"));
  for (const auto& entry : ManifestOf(packed)) EXPECT_NE(entry.name, "page_events.assetbundle");

  // A page's bundle is loaded alone, so it cannot lean on another; without a script it is still the page's.
  const std::string leaning =
      Source({{"page/events/Uses.prefab", R"({"children": [{"template": "../../base/Base.prefab"}]})"},
              {"base/Base.prefab", R"({"components": {}})"}},
             R"({"bundles": {"page_*": ["page/*"], "base": ["base"]}})");
  engine::CreateFolder(leaning + "pages");
  engine::WriteFile(leaning + "pages/events.js", "globalThis.ready = 1;");
  EXPECT_THAT(test::ErrorOf([&] { Pack(leaning, {}, "pages", test::PageKey()); }),
              HasSubstr("a page's bundle cannot use another"));
  const std::string alone = Source(content, R"({"bundles": {"page_*": ["page/*"], "base": ["base"]}})");
  const Packed assets = Pack(alone, {}, "pages/0123456789abcdef0123456789abcdef");
  EXPECT_TRUE(assets.data.contains("pages/0123456789abcdef0123456789abcdef/events/zevbundles"));
  EXPECT_FALSE(assets.data.contains("pages/0123456789abcdef0123456789abcdef/events/code"));
}

TEST_F(Packing, TheSamplePacksAndBootsWithItsSplashFromItsBundle) {
  const std::string sample = test::SourceFolder() + "/sample";
  const test::TemporaryFolder source;
  for (const char* part : {"pack.json", "settings.json"}) source.Write(part, engine::ReadFile(sample + "/" + part));
  for (const char* folder : {"content", "files"}) {
    for (const std::string& name : engine::ListFiles(sample + "/" + folder, true)) {
      source.Write(std::string(folder) + "/" + name, engine::ReadFile(sample + "/" + folder + "/" + name));
    }
  }
  test::Process painter({"node", sample + "/art/main.js", source / "content"});
  ASSERT_EQ(painter.Wait(), 0) << painter.Output();
  WriteFiles(data.Path(), Pack(source.Path() + "/").data);

  Boot();
  pz::framework::PoolManager& pool = pz::framework::PoolManager::Inst();
  const auto bucket = pool.mPool.Get("ui_splash_splash.assetbundle");
  ASSERT_TRUE(bucket);
  const auto splash = bucket->obj_items.Get("splash");
  ASSERT_TRUE(splash);
  StepSeconds(0.5);
  EXPECT_EQ(Logged("there is no splash"), 0);
  EXPECT_TRUE(pz::framework::AssetBundleHelper::Inst().GetAssetBundleObjectFromCache("ui_splash_splash"));
  StepSeconds(10.5);
  EXPECT_FALSE(pz::framework::AssetBundleHelper::Inst().GetAssetBundleObjectFromCache("ui_splash_splash"))
      << "the splash's bundle goes 10 s after it";
}

}  // namespace
}  // namespace pack
