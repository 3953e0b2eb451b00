/*
 * Checks that the components which show a picture or skeleton from a bundle hold a reference to
 * that bundle and give it back when the content is replaced, the load fails or the object is
 * destroyed. The fixture registers three small bundles, and the tests compare the counts that
 * Count returns before and after an action. Bundles are not given back at once, so the tests let
 * 0.1 s pass before they count again.
 */
#include <gmock/gmock.h>

#include "assets/AssetBundleHelper.h"
#include "assets/AssetLoaderHelper.h"
#include "assets/AssetsFixture.h"
#include "engine/content/ImageCodec.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "ui/LoadSets.h"

namespace pz::framework {
namespace {

/// Bundles of pictures and a skeleton, loaded in bundle mode.
class LoadSetTest : public AssetsTest {
 protected:
  static engine::BundleFile::Member Picture(std::string path, engine::Color32 colour) {
    // A single colour over all 16 pixels lets a test sample any pixel to tell which picture is
    // shown.
    const engine::Bitmap bitmap{4, 4, std::vector<engine::Color32>(16, colour)};
    return {{.path = std::move(path), .bytes = engine::EncodePng(bitmap)}};
  }

  void SetUp() override {
    AssetsTest::SetUp();
    AssetLoaderHelper::isUseBundle = true;
    bundles.Add("sky", {Picture("sky/Day.png", {0, 0, 255, 255}), Picture("sky/Night.png", {0, 0, 40, 255})});
    bundles.Add("sea", {Picture("sea/Wave.png", {0, 90, 255, 255})});
    bundles.Add("hero", {test::BundleSet::Text("hero/Hero.skeleton.json",
                                               R"({"bones": [{"name": "root"}], "animations": {"idle": {}}})")});
    Begin(false);
  }

  static int Count(const std::string& bundle) {
    // A bundle that is not in the cache counts as 0, so the count can be taken before the first
    // load and after the last release.
    const engine::Ref<AssetBundleObject> held = AssetBundleHelper::Inst().GetAssetBundleObjectFromCache(bundle);
    return held ? held->RefCount() : 0;
  }

  engine::SceneObject& Holder() {
    engine::SceneObject& object = engine::SceneObject::Create("Holder");
    object.AddComponent<engine::RectTransform>();
    return object;
  }
};

TEST_F(LoadSetTest, ARawImageHoldsOneBundleAtATime) {
  engine::SceneObject& object = Holder();
  engine::RawImage& image = object.AddComponent<engine::RawImage>();
  RawImageLoadSet& set = object.AddComponent<RawImageLoadSet>();
  set.SetTexture("Day", "sky");
  ASSERT_TRUE(image.GetTexture());
  EXPECT_EQ(image.GetTexture()->GetPixel(1, 1).b, 1);
  const int held = Count("sky");
  EXPECT_GE(held, 1);

  set.SetTexture("Wave", "sea");
  // Green tells the pictures apart: it is 90 of 255 in Wave and 0 in Day.
  EXPECT_EQ(image.GetTexture()->GetPixel(1, 1).g, 90 / 255.0f);
  StepSeconds(0.1);
  EXPECT_EQ(Count("sky"), held - 1) << "the first bundle given back";

  // A missing texture: logged, the picture stays, and the bundle taken for it goes back at once.
  const int sea = Count("sea");
  set.SetTexture("Nothing", "sky");
  EXPECT_EQ(TakeError("没有加载到 SpriteName = Nothing BundleName = sky"), 1);
  EXPECT_EQ(image.GetTexture()->GetPixel(1, 1).g, 90 / 255.0f);
  StepSeconds(0.1);
  EXPECT_EQ(Count("sea"), sea - 1);
  EXPECT_EQ(Count("sky"), held - 1) << "taken and given back";
}

TEST_F(LoadSetTest, AnImageKeepsItsSpriteForTheSameBundle) {
  engine::SceneObject& object = Holder();
  engine::Image& image = object.AddComponent<engine::Image>();
  TextureLoadSet& set = object.AddComponent<TextureLoadSet>();
  set.SetSprite("Day", "sky");
  ASSERT_TRUE(image.GetSprite());
  const engine::Ref<engine::Sprite> first = image.GetSprite();
  set.SetSprite("Night", "sky");
  EXPECT_EQ(image.GetSprite(), first) << "another name of the same bundle is not loaded";
  // Read after both calls: had the second one taken a reference too, destroying the object would
  // have to lower the count by more than 1.
  const int held = Count("sky");
  engine::Destroy(object);
  StepSeconds(0.1);
  EXPECT_EQ(Count("sky"), held - 1);
}

TEST_F(LoadSetTest, OnlyTheLatestSkeletonLoadShowsAndEveryLoadGivesItsBundleBack) {
  engine::SceneObject& object = Holder();
  engine::SkeletonAnimation& skeleton = object.AddComponent<engine::SkeletonAnimation>();
  SkeletonLoadSet& set = object.AddComponent<SkeletonLoadSet>();
  const int before = Count("hero");
  set.SetSkeleton("Hero", "hero", "idle", 0, true);
  // No frame runs between the two requests, so the second overtakes the first. The skeleton has
  // only "idle", so the error about "run" shows that the second request was carried out, and the
  // empty track 0 shows that the first did not start its animation.
  set.SetSkeleton("Hero", "hero", "run", 0, true);
  ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(set.skeletonData); }));
  // The extra frames give the overtaken load time to finish as well, in case it ends last.
  Step(3);
  EXPECT_EQ(skeleton.Data(), set.skeletonData);
  EXPECT_EQ(TakeError("SkeletonLoadSet hero run"), 1) << "an animation the data lacks is logged";
  EXPECT_FALSE(skeleton.GetCurrent(0));
  StepSeconds(0.1);
  EXPECT_EQ(Count("hero"), before + 1) << "the overtaken load gave its reference back";

  // Destroyed before its load completes: the bundle goes back when it does, and nothing is shown.
  engine::SceneObject& other = Holder();
  other.AddComponent<engine::SkeletonAnimation>();
  SkeletonLoadSet& late = other.AddComponent<SkeletonLoadSet>();
  late.SetSkeleton("Hero", "hero", "idle", 0, true);
  engine::Destroy(other);
  // The first object still holds the one reference left over from its two loads, so it must go too
  // before the count can return to its starting value.
  engine::Destroy(object);
  Step(20);
  StepSeconds(0.1);
  EXPECT_EQ(Count("hero"), before);
}

}  // namespace
}  // namespace pz::framework
