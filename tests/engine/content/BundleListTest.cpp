/*
 * Covers how open bundles are listed, searched and released. Small bundles are written in memory
 * and opened under chosen names, then closed in various orders while the tests look at the list,
 * at assets found by name and at references from one bundle into another. The list of open bundles
 * is shared by the whole client, so the order of opening and unloading decides the results, and
 * the tests unload what they open.
 */
#include <gmock/gmock.h>

#include "engine/content/Bundle.h"
#include "engine/content/BundleFile.h"
#include "engine/content/TextAsset.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/ClientTest.h"

namespace engine {
namespace {

using Bundles = test::ClientTest;
using testing::ElementsAre;

Ref<Bundle> Open(const std::string& name, std::vector<BundleFile::Member> members) {
  return Bundle::LoadFromMemory(BundleFile::Write(name, members));
}

std::vector<std::string> LoadedNames() {
  std::vector<std::string> names;
  for (const Ref<Bundle>& bundle : Bundle::AllLoaded()) names.push_back(bundle->Name());
  return names;
}

TEST_F(Bundles, ListInTheOrderOfOpeningWhateverClosesBetween) {
  std::vector<Ref<Bundle>> opened;
  for (const char* name : {"a", "b", "c", "d", "e"}) {
    opened.push_back(Open(name, {{{.path = std::string(name) + ".txt", .bytes = name}}}));
  }
  // Closes b, d and a, from the middle and the front of the list, so what remains must keep its
  // order: c, then e.
  for (const int closed : {1, 3, 0}) opened[closed]->Unload(true);
  EXPECT_THAT(LoadedNames(), ElementsAre("c", "e"));
  const Ref<Bundle> again = Open("a", {{{.path = "a.txt", .bytes = "a"}}});
  // A name opened again joins the end of the list; it does not get its old place back.
  EXPECT_THAT(LoadedNames(), ElementsAre("c", "e", "a"));
  Bundle::UnloadAll(true);
  EXPECT_TRUE(LoadedNames().empty());
  // The Ref is still held here, yet it tests false because unloading ended the bundle behind it.
  EXPECT_FALSE(again) << "an unloaded bundle tests as none";
}

TEST_F(Bundles, AReferenceLeadsIntoTheLatestOpenedBundleThatHasTheFileThenIntoTheOneBefore) {
  // Gives both bundles a file of the same path whose child has a different name, so the name found
  // later tells which bundle the reference reached.
  const auto base = [](const std::string& part) {
    return BundleFile::Member{
        {.path = "shared/Base.prefab", .bytes = R"({"children": [{"name": ")" + part + R"("}]})"}};
  };
  const Ref<Bundle> first = Open("first", {base("first part")});
  const Ref<Bundle> second = Open("second", {base("second part")});
  // Opens the referring bundle afresh at each call, so its reference is resolved against the
  // bundles open at that moment. The result names the part found under Base, or stays "(none)"
  // when no bundle has the file.
  const auto copied = [] {
    const Ref<Bundle> user = Open(
        "user", {{{.path = "user/User.prefab", .bytes = R"({"children": [{"template": "shared/Base.prefab"}]})"}}});
    const Ref<SceneObject> root = user->Load<SceneObject>("User");
    std::string found = "(none)";
    for (const char* part : {"first part", "second part"}) {
      if (root && root->GetTransform().Find(std::string("Base/") + part)) found = part;
    }
    // Comes after the search, because the search walks the object loaded from this bundle.
    user->Unload(true);
    return found;
  };
  EXPECT_EQ(copied(), "second part");
  second->Unload(true);
  EXPECT_EQ(copied(), "first part");
  first->Unload(true);
  EXPECT_EQ(copied(), "(none)");
  EXPECT_GE(TakeError("shared/Base.prefab"), 1);
}

TEST_F(Bundles, LetGoOfEverythingOnceUnloaded) {
  const std::string file = BundleFile::Write("a", {{{.path = "a/Note.txt", .bytes = "a note"}}});
  // Counted before any bundle is opened, as the baseline for the end. Each round holds 40 bundles
  // of the same name open at once, and its Refs go with the vector, so anything left over after
  // three rounds was kept by something else.
  const int64_t objects = Object::LiveCount();
  for (int round = 0; round < 3; ++round) {
    std::vector<Ref<Bundle>> opened;
    for (int i = 0; i < 40; ++i) opened.push_back(Bundle::LoadFromMemory(file));
    ASSERT_EQ(Bundle::AllLoaded().size(), 40u);
    for (const Ref<Bundle>& bundle : opened) bundle->Unload(true);
  }
  EXPECT_EQ(Object::LiveCount(), objects);
}

// The order of storage decides between namesakes, not the order of paths: b/Note.txt is stored
// first and answers to "note", although a/Note.txt sorts before it.
TEST_F(Bundles, FindAnAssetByPathOrShortNameInAnyCaseAndTheFirstOfTwoNamesakes) {
  const Ref<Bundle> bundle = Open("notes", {{{.path = "b/Note.txt", .bytes = "second folder, first file"}},
                                            {{.path = "a/Note.txt", .bytes = "first folder, second file"}},
                                            {{.path = "Other.txt", .bytes = "other"}}});
  const auto text = [&](std::string_view name) {
    const Ref<TextAsset> asset = bundle->Load<TextAsset>(name);
    return asset ? asset->Text() : std::string("(none)");
  };
  EXPECT_EQ(text("note"), "second folder, first file");
  EXPECT_EQ(text("A/NOTE.TXT"), "first folder, second file");
  EXPECT_EQ(text("b/note.txt"), "second folder, first file");
  EXPECT_EQ(text("other"), "other");
  // Neither form may be mixed: a path needs its extension ("a/note" fails) and a short name must
  // not have one ("note.txt" fails). "notes" is the bundle's own name, not an asset's.
  for (const char* missing : {"", "a/note", "note.txt", "notes", "c/note.txt"}) {
    EXPECT_EQ(text(missing), "(none)") << missing;
    EXPECT_FALSE(bundle->Contains(missing)) << missing;
  }
  bundle->Unload(true);
}

}  // namespace
}  // namespace engine
