/*
 * Runs the sprite atlas cache against small fake picture classes, so no renderer is needed. The
 * fixture registers the fakes and two file suffixes, points engine::Pictures at them and fills
 * three bundles. Loading an atlas then goes through the bundle code to the fake loaders, and
 * asking for a sprite comes back through the two hooks. The tests watch the bundles' reference
 * counts, the cache's entries and the names of the sprites to see which atlas answered and whether
 * it is still held.
 */
#include <gmock/gmock.h>

#include "AssetsFixture.h"
#include "assets/AssetBundleHelper.h"
#include "assets/AssetLoaderHelper.h"
#include "assets/ResourcesHelper.h"
#include "assets/SpriteAtlasHelper.h"
#include "engine/base/Text.h"
#include "engine/content/AssetKind.h"
#include "engine/content/Pictures.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Asset.h"

namespace pz::framework {
namespace {

using engine::Ref;
using test::BundleSet;

// Stand-ins for the renderer's picture classes.
class FakeTexture : public engine::Asset {};
class FakeSprite : public engine::Asset {};
class FakeAtlas : public engine::Asset {
 public:
  std::vector<std::string> names;
};

Ref<engine::Object> SpriteNamed(std::string name) {
  const auto sprite = engine::New<FakeSprite>();
  sprite->name = std::move(name);
  return sprite;
}

class Atlases : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    // SetUp runs before each test, while the class and suffix registrations are to be made once.
    RegisterOnce([] {
      engine::Register<FakeTexture, engine::Asset>("test.FakeTexture");
      engine::Register<FakeSprite, engine::Asset>("test.FakeSprite");
      engine::Register<FakeAtlas, engine::Asset>("test.FakeAtlas");
      engine::AssetKinds::Add({.suffix = ".fakeatlas", .create = [](engine::AssetLoad& load) -> Ref<engine::Object> {
                                 const auto atlas = engine::New<FakeAtlas>();
                                 // The file's text is the list of sprite names: "sword,shield"
                                 // makes an atlas that holds two.
                                 atlas->names = engine::Split(load.File().bytes, ",");
                                 return atlas;
                               }});
      engine::AssetKinds::Add({.suffix = ".faketex", .create = [](engine::AssetLoad&) -> Ref<engine::Object> {
                                 return engine::New<FakeTexture>();
                               }});
    });
    // The picture hooks are shared by the whole program, so the former ones are kept here and put
    // back in TearDown.
    before = engine::Pictures::Get();
    engine::Pictures::Set({
        .texture = &engine::ClassOf<FakeTexture>(),
        .sprite = &engine::ClassOf<FakeSprite>(),
        .atlas = &engine::ClassOf<FakeAtlas>(),
        .spriteOfTexture = [](engine::Object& texture) { return SpriteNamed(static_cast<FakeTexture&>(texture).name); },
        .spriteOfAtlas = [](engine::Object& atlas, std::string_view name) -> Ref<engine::Object> {
          const auto& names = static_cast<FakeAtlas&>(atlas).names;
          // An unknown name gives null, which is how a miss reaches GetSprite. A hit is named
          // after its atlas as well, as in "Faces/shield", so a test can tell two sprites called
          // "shield" apart.
          if (std::ranges::find(names, name) == names.end()) return nullptr;
          return SpriteNamed(static_cast<FakeAtlas&>(atlas).name + "/" + std::string(name));
        },
    });
    bundles.Add("atlas_icons", {BundleSet::Text("atlases/Icons.fakeatlas", "sword,shield")});
    // "shield" is in both atlases on purpose: a search by sprite name alone then has two
    // candidates.
    bundles.Add("atlas_faces", {BundleSet::Text("atlases/Faces.fakeatlas", "smile,shield")});
    bundles.Add("pictures", {BundleSet::Text("pictures/Sky.faketex", "")});
  }
  void TearDown() override {
    AssetsTest::TearDown();
    engine::Pictures::Set(before);
  }

  // Gives -1 when the bundle is not in the cache, so that a missing bundle cannot be taken for one
  // with a count of 0.
  int Count(const std::string& bundle) {
    const Ref<AssetBundleObject> object = AssetBundleHelper::Inst().GetAssetBundleObjectFromCache(bundle);
    return object ? object->RefCount() : -1;
  }

  engine::Pictures before;
};

TEST_F(Atlases, CountTheirBundlesAndLeaveTheCacheAtNone) {
  Begin();
  ASSERT_TRUE(SpriteAtlasHelper::LoadSpriteAtlas("Icons"));
  EXPECT_EQ(Count("atlas_icons"), 2) << "the bundle's own reference and the atlas's";
  // A second load followed by one Clear must leave things as after the first load: the count is 2
  // and the atlas still gives sprites.
  SpriteAtlasHelper::LoadSpriteAtlas("Icons");
  SpriteAtlasHelper::Clear("Icons");
  EXPECT_EQ(Count("atlas_icons"), 2);
  EXPECT_TRUE(SpriteAtlasHelper::GetSprite("sword", "Icons"));
  EXPECT_FALSE(SpriteAtlasHelper::GetSprite("bow", "Icons"));
  EXPECT_EQ(Logged("bow Sprite 没有找到"), 1);

  // The Clear that follows would take back the last load. Registration is what keeps the atlas and
  // its bundle reference.
  SpriteAtlasHelper::Register("Icons");
  SpriteAtlasHelper::Clear("Icons");
  EXPECT_EQ(Count("atlas_icons"), 2) << "an atlas that is always kept";
  SpriteAtlasHelper::reset();
  SpriteAtlasHelper::LoadSpriteAtlas("Faces");
  SpriteAtlasHelper::Clear("Faces");
  // One Clear more than there were loads must leave no entry behind for the atlas.
  SpriteAtlasHelper::Clear("Faces");
  EXPECT_FALSE(SpriteAtlasHelper::Get().spriteAtlaPools.contains("Faces"));
}

TEST_F(Atlases, ADestroyedAtlasIsLoadedAgain) {
  Begin();
  const Ref<engine::Object> first = SpriteAtlasHelper::LoadSpriteAtlas("Icons");
  ASSERT_TRUE(first);
  // What unloads every bundle with its objects, as cleaning up between screens does.
  ResourcesHelper::cleanBundle(false);
  // The reference is still held, yet it tests false, because the object it points to has been
  // destroyed. A cache that only looked for an entry under the name would hand out this dead
  // atlas.
  EXPECT_FALSE(first);
  // No load is asked for in between, so GetSprite itself has to notice the dead entry and load the
  // atlas again.
  const Ref<engine::Object> sprite = SpriteAtlasHelper::GetSprite("shield", "Icons");
  EXPECT_TRUE(sprite);
  EXPECT_TRUE(SpriteAtlasHelper::Get().spriteAtlaPools.Get("Icons"));
  EXPECT_NE(SpriteAtlasHelper::Get().spriteAtlaPools.Get("Icons"), first);
}

TEST_F(Atlases, AsynchronousLoadsAndSearchesOverTheCache) {
  Begin();
  Ref<engine::Object> faces;
  bool answered = false;
  SpriteAtlasHelper::LoadSpriteAtlasAnsyc("Faces", [&](Ref<engine::Object> atlas) {
    faces = atlas;
    answered = true;
  });
  // The callback writes to locals of this test, so nothing may go on until it has answered.
  ASSERT_TRUE(StepUntil([&] { return answered; }));
  EXPECT_TRUE(faces);
  SpriteAtlasHelper::LoadSpriteAtlas("Icons");
  EXPECT_EQ(static_cast<FakeSprite&>(*SpriteAtlasHelper::GetSpriteEx("shield")).name, "Faces/shield")
      << "the first atlas in the cache's order";
  // "sword" is in Icons only, so the search has to go on past an atlas that lacks the name.
  EXPECT_TRUE(SpriteAtlasHelper::GetSpriteEx("sword"));
  EXPECT_FALSE(SpriteAtlasHelper::GetSpriteEx("bow"));

  // The bundle holds a texture, not a sprite. The sprite is made by the spriteOfTexture hook,
  // which hands on the texture's name.
  const Ref<engine::Object> sky = ResourcesHelper::LoadSprite("Sky", "pictures");
  ASSERT_TRUE(sky);
  EXPECT_EQ(static_cast<FakeSprite&>(*sky).name, "Sky");
}

}  // namespace
}  // namespace pz::framework
