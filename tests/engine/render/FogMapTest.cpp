#include <gmock/gmock.h>

#include "RenderFixture.h"
#include "engine/reflect/Class.h"
#include "engine/render/FogMap.h"
#include "engine/render/FogRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "support/ClientTest.h"

namespace engine {
namespace {

using FogMapTest = test::ClientTest;

/// The cells of the map that have been seen, as "x,z" in row order.
std::string Seen(const FogMap& map) {
  std::string seen;
  for (int z = 0; z < map.Height(); ++z) {
    for (int x = 0; x < map.Width(); ++x) {
      if (map.IsVisible(x, z)) seen += (seen.empty() ? "" : " ") + std::to_string(x) + "," + std::to_string(z);
    }
  }
  return seen;
}

TEST_F(FogMapTest, RevealersUncoverTheCellsWithinTheirRadiusForGood) {
  // 100 by 100 units in cells of 10, centred on the origin.
  const Ref<FogMap> map = New<FogMap>(FogMaskType::Circular, Vector3{-50, 0, -50}, 100, 100, 10, 10, 1);
  EXPECT_EQ(Seen(*map), "");
  map->SetRevealers({{{0, 0, 0}, 15}});
  EXPECT_TRUE(map->RefreshTexture());
  EXPECT_EQ(Seen(*map), "4,4 5,4 4,5 5,5") << "the centres within 15 units";
  const Ref<Texture> mask = map->MaskTexture();
  EXPECT_EQ(mask->GetPixel(4, 5), (Color{1, 1, 1, 1}));
  EXPECT_EQ(mask->GetPixel(3, 5), Color::Clear());
  for (const auto& [x, z] : {std::pair{-1, 4}, std::pair{10, 4}, std::pair{4, -1}, std::pair{4, 10}})
    EXPECT_FALSE(map->IsVisible(x, z)) << x << "," << z;

  map->SetRevealers({});
  EXPECT_TRUE(map->RefreshTexture()) << "every hand-over counts as a change, so that its sender is asked again";
  EXPECT_EQ(Seen(*map), "4,4 5,4 4,5 5,5") << "what was seen stays uncovered";
  EXPECT_FALSE(map->RefreshTexture()) << "nothing new";
  map->SetColorBuffer(map->ColorBuffer());
  EXPECT_TRUE(map->RefreshTexture()) << "a buffer given back counts too";

  // A buffer of another size is taken as it is; cells beyond it are unseen.
  map->SetColorBuffer({Color{1, 1, 1, 1}, Color{0, 0, 0, 0}});
  map->RefreshTexture();
  EXPECT_EQ(Seen(*map), "0,0");
  EXPECT_EQ(map->MaskTexture()->GetPixel(5, 5), Color::Clear());
}

TEST_F(FogMapTest, ObstaclesHideWhatLiesBehindThemByTheMasksRule) {
  // Cells of one unit; a pillar at (5, 10), and the revealer at the centre of cell (2, 10).
  FogMapData& data = SceneObject::Create("Ground").AddComponent<FogMapData>();
  data.width = data.height = 20;
  data.obstacles.assign(400, 0);
  data.obstacles[10 * 20 + 5] = 1;
  struct Case {
    FogMaskType type;
    bool behind, cornerBehind, pillar;
  };
  const Case cases[] = {
      {FogMaskType::Circular, true, true, true},
      {FogMaskType::BasicFOV, false, false, true},
      // Part of the cell above the pillar's shadow is in view.
      {FogMaskType::AccurateFOV, false, true, true},
  };
  for (const Case& c : cases) {
    const Ref<FogMap> map = New<FogMap>(c.type, Vector3{}, 20, 20, 20, 20, 1);
    map->SetMapData(data);
    map->SetRevealers({{{2.5f, 0, 10.5f}, 10}});
    map->RefreshTexture();
    EXPECT_EQ(map->IsVisible(8, 10), c.behind) << static_cast<int>(c.type);
    EXPECT_EQ(map->IsVisible(8, 11), c.cornerBehind) << static_cast<int>(c.type);
    EXPECT_EQ(map->IsVisible(5, 10), c.pillar) << "the obstacle itself shows";
    EXPECT_TRUE(map->IsVisible(4, 10));
  }
  data.width = 3;
  New<FogMap>(FogMaskType::BasicFOV, Vector3{}, 20, 20, 20, 20, 1)->SetMapData(data);
  EXPECT_EQ(Logged("its obstacle data 3 by 20"), 1);
}

TEST_F(FogMapTest, AGridLargerThanATextureIsRefused) {
  EXPECT_THAT(test::ErrorOf([] { New<FogMap>(FogMaskType::Circular, Vector3{}, 100, 100, 10, INT32_MAX, 1); }),
              testing::HasSubstr("larger than"));
  FogMapData& data = SceneObject::Create("Fog").AddComponent<FogMapData>();
  data.Generate({}, 100, 100, 4, 4, 1);
  EXPECT_THAT(test::ErrorOf([&] { data.Generate({}, 100, 100, 1, INT32_MAX, 1); }), testing::HasSubstr("larger than"));
  EXPECT_EQ(data.obstacles.size(), 16u) << "the grid before stays";
}

TEST_F(FogMapTest, ObstaclesAreMadeWhereTheSceneStandsHigherThanTheRange) {
  // A ridge along x from 4 to 6, three units high, on ground at height 1.
  FogMapData::SetHeightProbe([](Vector2 point) -> std::optional<float> {
    if (point.y > 8) return std::nullopt;
    return point.x >= 4 && point.x < 6 ? 4.0f : 1.5f;
  });
  const Ref<FogMap> map = New<FogMap>(FogMaskType::BasicFOV, Vector3{0, 1, 0}, 10, 10, 10, 10, 2);
  map->GenerateMapData();
  map->SetRevealers({{{1.5f, 0, 2.5f}, 20}, {{1.5f, 0, 9.5f}, 20}});
  map->RefreshTexture();
  EXPECT_TRUE(map->IsVisible(4, 2)) << "the ridge shows";
  EXPECT_FALSE(map->IsVisible(8, 2)) << "behind it, from either side";
  EXPECT_TRUE(map->IsVisible(8, 9)) << "where nothing stands, nothing blocks";
  FogMapData& data = SceneObject::Create("Ground").AddComponent<FogMapData>();
  data.Generate({0, 1, 0}, 10, 10, 10, 10, 2);
  EXPECT_TRUE(data.IsObstacle(5, 0));
  EXPECT_FALSE(data.IsObstacle(3, 0));
  EXPECT_FALSE(data.IsObstacle(50, 0));
}

/// Draws a fog renderer's fog over its camera's picture.
class FogOver final : public Component, public ImageEffect {
 public:
  void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
    renderer->RenderFogOfWar(*GetComponent<Camera>(), mask, Ref<Texture>(&source), Ref<RenderTexture>(&destination));
  }
  Ref<FogRenderer> renderer;
  Ref<Texture> mask;
};

class FogDrawing : public test::RenderTest {
 protected:
  void SetUp() override {
    RegisterOnce([] { Register<FogOver, Component>("FogOverEffect"); });
    RenderTest::SetUp();
  }
};

TEST_F(FogDrawing, TheFogCoversTheGroundThatTheMaskHasNotSeenAndFadesToANewMask) {
  for (const bool orthographic : {true, false}) {
    Camera& camera = MakeCamera({0, 0, 0, 1}, orthographic);
    camera.depthTexture = true;
    if (!orthographic) camera.fieldOfView = 60;
    // A white wall across the view at z 10, under a fog over x from -32 to 32 and z from 0 to 20: its left half
    // has been seen.
    MakeQuad({0, 0, 10}, 1000, {1, 1, 1, 1});
    const auto mask = New<Texture>(4, 1);
    mask->SetPixel(0, 0, {1, 1, 1, 1});
    mask->SetPixel(1, 0, {1, 1, 1, 1});
    mask->Apply();
    FogOver& fog = camera.GetSceneObject().AddComponent<FogOver>();
    fog.mask = mask;
    fog.renderer = New<FogRenderer>(Shader::Find("Hidden/FogOfWar"), nullptr, Shader::Find("Hidden/FogOfWarMinimap"),
                                    Vector3{0, 0, 10}, 64, 20, Color{0.2f, 0, 0.4f, 1}, 1, 0);
    Step();
    const char* view = orthographic ? "orthographic" : "perspective";
    // Columns 8 and 56 look at the first and the last quarter of the fog in both views.
    EXPECT_TRUE(Near(Pixel(8, kHeight / 2), {255, 255, 255, 255})) << view;
    const Color32 fogged = Pixel(56, kHeight / 2);
    EXPECT_TRUE(Near(fogged, {51, 0, 102, 255})) << view;
    ASSERT_TRUE(fog.renderer->MinimapMask());
    EXPECT_NEAR(fog.renderer->MinimapMask()->GetPixel(3, 0).a, 1, 0.01f) << "the minimap covers what is unseen";
    EXPECT_NEAR(fog.renderer->MinimapMask()->GetPixel(0, 0).a, 0, 0.01f);

    // The whole wall is seen: the fade starts from the old mask and reaches the new one at 0.1.
    for (int x = 2; x < 4; ++x) mask->SetPixel(x, 0, {1, 1, 1, 1});
    mask->Apply();
    fog.renderer->SetFade(0);
    Step();
    EXPECT_TRUE(Near(Pixel(56, kHeight / 2), fogged)) << view;
    fog.renderer->SetFade(0.05f);
    Step();
    EXPECT_TRUE(Near(Pixel(56, kHeight / 2), {153, 128, 178, 255})) << view << ": halfway";
    fog.renderer->SetFade(0.1f);
    Step();
    EXPECT_TRUE(Near(Pixel(56, kHeight / 2), {255, 255, 255, 255})) << view;
    Destroy(camera.GetSceneObject());
    Step();
  }
}

TEST_F(FogDrawing, WithoutAnEffectShaderThePictureGoesThroughAndTheBlurKeepsAFlatMaskFlat) {
  Camera& camera = MakeCamera({0, 0, 0, 1});
  camera.depthTexture = true;
  MakeQuad({0, 0, 10}, 1000, {0, 1, 0, 1});
  FogOver& fog = camera.GetSceneObject().AddComponent<FogOver>();
  fog.mask = New<Texture>(4, 4);
  fog.renderer = New<FogRenderer>(nullptr, nullptr, nullptr, Vector3{}, 10, 10, Color::Black(), 1, 2);
  Step();
  EXPECT_TRUE(Near(Middle(), {0, 255, 0, 255}));
  // A mask seen all over stays seen all over through the blur.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) fog.mask->SetPixel(x, y, {1, 1, 1, 1});
  fog.mask->Apply();
  fog.renderer = New<FogRenderer>(Shader::Find("Hidden/FogOfWar"), Shader::Find("Hidden/FogOfWarBlur"), nullptr,
                                  Vector3{0, 0, 10}, 64, 20, Color::Black(), 1, 2);
  Step();
  EXPECT_TRUE(Near(Middle(), {0, 255, 0, 255}));
  EXPECT_FALSE(fog.renderer->MinimapMask());
}

}  // namespace
}  // namespace engine
