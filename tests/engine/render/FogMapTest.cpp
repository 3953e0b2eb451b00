#include <gmock/gmock.h>

#include "engine/render/FogMap.h"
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

}  // namespace
}  // namespace engine
