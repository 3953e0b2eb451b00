/*
 * Puts the fog effect on a camera facing a white wall and checks it by rendered pixels, by the
 * cells its map marks as seen and by the answers of its static queries, from C++ and from Lua. A
 * test builds the effect from a grid, adds explorers and steps frames, since a reveal reaches the
 * map and the hidden objects only as frames run. Seen cells add up and stay seen until a loaded
 * mask or new map data replaces them. The loading tests plant their own PNG masks, one pixel per
 * cell, in the persistent or the read-only folder.
 */
#include <gmock/gmock.h>

#include "engine/base/File.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/Shader.h"
#include "engine/scene/Transform.h"
#include "game/fog/FogOfWarEffect.h"
#include "game/fog/FogOfWarRevealers.h"
#include "support/FullDisk.h"

namespace vesk {
namespace {

using engine::Color;
using engine::Color32;
using engine::SceneObject;
using engine::Vector3;

// In 8-bit colour this is 0.2 * 255 = 51, 0 and 0.4 * 255 = 102, the values that the pixel checks
// expect under fog.
constexpr Color kFog{0.2f, 0, 0.4f, 1};
// The warning for a mask that has no file. Counting it tells a missing file from one that is there
// but cannot be used.
constexpr char kMissing[] = "[Murkel] Directory does not exist! Savegame could not be loaded.";

// The sizes are in world units, width and height in cells. kWall reaches from x -32 to 32 and z 0
// to 20, so a cell is 64 / 4 = 16 wide.
struct Grid {
  float xSize, zSize;
  int width, height;
  Vector3 centre;
};

/// The wall of the fixture's camera: 64 units across at z 10, in four cells of 16 along x.
constexpr Grid kWall{64, 20, 4, 1, {0, 0, 10}};

class FogOfWar : public test::RenderTest {
 protected:
  FogOfWarEffect& Effect(Grid grid = kWall, engine::FogMaskType type = engine::FogMaskType::Circular) {
    engine::Camera& camera = MakeCamera({0, 0, 0, 1});
    SceneObject& object = camera.GetSceneObject();
    // The object is inactive while the fields are filled in, so the effect starts with the grid it
    // was given and not with its defaults.
    object.SetActive(false);
    auto& effect = object.AddComponent<FogOfWarEffect>();
    effect.m_FogMaskType = type;
    effect.m_FogColor = kFog;
    effect.m_XSize = grid.xSize;
    effect.m_ZSize = grid.zSize;
    effect.m_TexWidth = grid.width;
    effect.m_TexHeight = grid.height;
    effect.m_CenterPosition = grid.centre;
    effect.effectShader = engine::Shader::Find("Hidden/FogOfWar");
    object.SetActive(true);
    return effect;
  }

  // On kWall the middles of the cells lie at x -24, -8, 8 and 24. An explorer at 8 with radius 5
  // covers 3 to 13 and so stays inside cell 2, which runs from 0 to 16.
  FogOfWarExplorer& Explorer(Vector3 position, float radius) {
    SceneObject& object = SceneObject::Create("Explorer");
    object.GetTransform().SetPosition(position);
    auto& explorer = object.AddComponent<FogOfWarExplorer>();
    explorer.radius = radius;
    return explorer;
  }

  /// The cells of the map that have been seen, "x,z" in row order.
  static std::string Seen(const FogOfWarEffect& effect) {
    std::string seen;
    const engine::FogMap& map = *effect.Map();
    for (int z = 0; z < map.Height(); ++z) {
      for (int x = 0; x < map.Width(); ++x) {
        if (map.IsVisible(x, z)) seen += (seen.empty() ? "" : " ") + std::to_string(x) + "," + std::to_string(z);
      }
    }
    return seen;
  }

  /// Under a lifted fog the white wall shows, up to the blending of the mask's edge.
  static bool Lifted(Color32 pixel) { return pixel.r > 240 && pixel.g > 240 && pixel.b > 240; }

  /// A mask image of the wall's four cells, the given ones seen.
  static std::string Mask(std::initializer_list<int> seen, int width = 4) {
    // The image starts out clear, and each index in the list must be below width. A width other
    // than 4 makes an image that does not fit the wall's map.
    engine::Bitmap image{.width = width, .height = 1, .pixels = std::vector<Color32>(width, Color32{0, 0, 0, 0})};
    for (const int x : seen) image.pixels[x] = {255, 255, 255, 255};
    return engine::EncodePng(image);
  }
};

TEST_F(FogOfWar, PositionsMapToCellsOfTheRectangleAndWithoutAnEffectEverythingIsVisible) {
  // No effect exists yet, so the static queries answer with their fallbacks: visible, and cell
  // 0,0.
  EXPECT_TRUE(FogOfWarEffect::IsVisibleInMap({1000, 0, 1000}));
  EXPECT_EQ(FogOfWarEffect::WorldPositionToFOW({30, 0, 30}), (FOWMapPos{0, 0}));
  SceneObject& hidden = SceneObject::Create("Hidden");
  hidden.AddComponent<FogOfWarStalker>();
  SceneObject& child = SceneObject::Create("Child", hidden.GetTransform());
  StepSeconds(1);
  EXPECT_TRUE(child.ActiveSelf()) << "no fog hides nothing";

  Effect({100, 100, 128, 128, {0, 0, 0}});
  // The rectangle runs from -50 to 50 and height is ignored. For x 49.9 the local value is 99.9 /
  // 100 = 0.999, and times 128 that is 127.87, cell 127. For z -50.1 it is -0.001, and -0.128
  // rounds down to -1; cutting off the fraction would wrongly put it in cell 0.
  const struct {
    Vector3 world;
    FOWMapPos cell;
    engine::Vector2 local;
  } cases[] = {
      {{0, 7, 0}, {64, 64}, {0.5f, 0.5f}},
      {{-50, -3, -50}, {0, 0}, {0, 0}},
      {{49.9f, 0, -50.1f}, {127, -1}, {0.999f, -0.001f}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FogOfWarEffect::WorldPositionToFOW(c.world), c.cell) << c.world.x << "," << c.world.z;
    const engine::Vector2 local = FogOfWarEffect::WorldPositionTo2DLocal(c.world);
    EXPECT_NEAR(local.x, c.local.x, 1e-4f);
    EXPECT_NEAR(local.y, c.local.y, 1e-4f);
  }
  EXPECT_FALSE(FogOfWarEffect::IsVisibleInMap({0, 0, 0}));
  EXPECT_FALSE(FogOfWarEffect::IsVisibleInMap({-60, 0, 0})) << "outside the map";
  EXPECT_EQ(Lua<int>("local p = Host.FogOfWarEffect.WorldPositionToFOW(engine.Vector3(0, 0, 0)) return p.x + p.y"),
            128);
}

TEST_F(FogOfWar, AnEffectThatCannotStartLetsThePictureThroughAndAnswersAsIfThereWereNoFog) {
  // The first grid has no width in the world, the second no rows of cells; either is enough to
  // keep the effect from starting.
  for (const Grid grid : {Grid{0, 20, 4, 1, {}}, Grid{64, 20, 4, 0, {}}}) {
    FogOfWarEffect& effect = Effect(grid);
    MakeQuad({0, 0, 10}, 1000, {1, 1, 1, 1});
    Step();
    EXPECT_FALSE(effect.IsInitialized());
    EXPECT_FALSE(effect.FowMaskTexture());
    // x 40 lies beyond the second grid's edge at 32, where a running effect would answer false.
    EXPECT_TRUE(FogOfWarEffect::IsVisibleInMap({40, 0, 10}));
    EXPECT_TRUE(Near(Pixel(56, kHeight / 2), {255, 255, 255, 255}));
    effect.SaveData("never");
    EXPECT_FALSE(engine::FileExists(persistent / "Saves/never"));
    // The effect is destroyed and a frame is run, so the next round does not start beside the old
    // one.
    Destroy(effect.GetSceneObject());
    Step();
  }
}

TEST_F(FogOfWar, AnExplorerLiftsTheFogInPixelsAndFogHiddenObjectsAppearWhereItIsLifted) {
  FogOfWarEffect& effect = Effect();
  MakeQuad({0, 0, 10}, 1000, {1, 1, 1, 1});
  SceneObject& hidden = SceneObject::Create("Hidden");
  hidden.GetTransform().SetPosition({-8, 0, 10});
  hidden.AddComponent<FogOfWarStalker>();
  SceneObject& child = SceneObject::Create("Figure", hidden.GetTransform());
  StepSeconds(1);
  // Columns 8, 40 and 56 of the picture look at cells 0, 2 and 3 of the wall.
  EXPECT_TRUE(Near(Pixel(8, kHeight / 2), {51, 0, 102, 255})) << "all fogged";
  EXPECT_FALSE(child.ActiveSelf());
  EXPECT_TRUE(hidden.ActiveSelf()) << "the object itself stays";

  FogOfWarExplorer& explorer = Explorer({-24, 0, 10}, 5);
  StepSeconds(1);
  EXPECT_EQ(Seen(effect), "0,0");
  EXPECT_TRUE(Lifted(Pixel(8, kHeight / 2)));
  EXPECT_TRUE(Near(Pixel(56, kHeight / 2), {51, 0, 102, 255}));
  EXPECT_FALSE(child.ActiveSelf());

  // Cell 1 (x -16 to 0) holds the hidden object; going there and back over old ground keeps uncovering.
  for (const float x : {-8.0f, -24.0f, 8.0f}) {
    explorer.GetTransform().SetPosition({x, 0, 10});
    StepSeconds(0.5);
  }
  EXPECT_EQ(Seen(effect), "0,0 1,0 2,0");
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_TRUE(Lifted(Pixel(40, kHeight / 2)));
  EXPECT_EQ(Lua<bool>("return Host.FogOfWarEffect.IsVisibleInMap(engine.Vector3(8, 0, 10))"), true);
}

TEST_F(FogOfWar, OnlyANewCellHandsTheRevealersOverAndAPermanentRevealComesTheNextFrame) {
  FogOfWarEffect& effect = Effect();
  FogOfWarExplorer& explorer = Explorer({-24, 0, 10}, 3);
  StepSeconds(1);
  // The fade must already be past 0.1, or a low value later on could not be told from a restart.
  ASSERT_GE(effect.Renderer()->Fade(), 0.1f);
  // Each hand-over makes the mask count as changed, which starts the fade over.
  const auto faded = [&] {
    bool restarted = false;
    for (int frame = 0; frame < 15; ++frame) {
      Step();
      restarted = restarted || effect.Renderer()->Fade() < 0.1f;
    }
    return restarted;
  };
  // -24 and -20 both lie in cell 0, which ends at -16; the next stop, -10, is in cell 1.
  explorer.GetTransform().SetPosition({-20, 0, 10});
  EXPECT_FALSE(faded()) << "a move within the cell";
  explorer.GetTransform().SetPosition({-10, 0, 10});
  EXPECT_TRUE(faded()) << "into the next cell";
  EXPECT_EQ(Seen(effect), "0,0 1,0");

  // With the explorer gone, cell 3 can only come from the call to RefreshExplorer.
  Destroy(explorer.GetSceneObject());
  Lua("Host.FogOfWarEffect.Instance:RefreshExplorer(engine.Vector3(24, 0, 10), 1)");
  // No frame has run since that call, so the map is still as it was.
  EXPECT_EQ(Seen(effect), "0,0 1,0");
  StepSeconds(1);
  EXPECT_EQ(Seen(effect), "0,0 1,0 3,0");
}

TEST_F(FogOfWar, WhatWasUncoveredSurvivesASaveAndARestart) {
  {
    FogOfWarEffect& effect = Effect();
    Explorer({8, 0, 10}, 5);
    StepSeconds(1);
    EXPECT_EQ(Seen(effect), "2,0");
    Lua("Host.FogOfWarEffect.Instance:SaveData('slot1')");
    EXPECT_EQ(Logged("File saved to: " + persistent.Path() + "/Saves/slot1"), 1);
  }
  // The block above has ended, so no reference to the first effect outlives the restart.
  Restart();
  FogOfWarEffect& effect = Effect();
  Step();
  // A new effect starts fully fogged; a save counts only once it is loaded by name.
  EXPECT_EQ(Seen(effect), "");
  effect.LoadData("slot1");
  Step();
  EXPECT_EQ(Seen(effect), "2,0");

  // A name never saved, one that leads out of the folder, an image of another size or none at all change nothing.
  persistent.Write("Saves/wide", Mask({0, 1}, 8));
  persistent.Write("Saves/garbage", "not an image");
  // This mask has all four cells seen, so loading it by way of "../outside" would show at once.
  persistent.Write("outside", Mask({0, 1, 2, 3}));
  for (const char* name : {"never", "../outside", "wide", "garbage"}) {
    ClearLog();
    effect.LoadData(name);
    StepSeconds(0.2);
    EXPECT_EQ(Seen(effect), "2,0") << name;
    EXPECT_EQ(LogEntries().size(), 1u) << name << ": one warning";
  }
  EXPECT_EQ(Logged(kMissing), 0) << "the last is no image, not a missing file";
  // Seen from the Saves folder, this path ends up beside the persistent folder, which is where the
  // next line looks.
  effect.SaveData("../../escaped");
  EXPECT_FALSE(engine::FileExists(persistent / "../escaped"));
}

TEST_F(FogOfWar, AMaskThatMeetsAFullDiskFailsAndLeavesTheLastSave) {
  FogOfWarEffect& effect = Effect();
  FogOfWarExplorer& explorer = Explorer({8, 0, 10}, 5);
  StepSeconds(1);
  const std::string save = "Host.FogOfWarEffect.Instance:SaveData('slot1')";
  Lua(save);
  const std::string saved = persistent.Read("Saves/slot1");
  explorer.GetTransform().SetPosition({-24, 0, 10});
  StepSeconds(1);
  // The map must differ from the saved file by now, or a failed save that had overwritten it might
  // go unnoticed.
  ASSERT_EQ(Seen(effect), "0,0 2,0");
  {
    // The disk counts as full only while this object lives, so the save after the block can
    // succeed.
    const test::FullDisk disk;
    EXPECT_THAT(LuaError(save), testing::HasSubstr("File too large"));
  }
  EXPECT_EQ(persistent.Read("Saves/slot1"), saved);
  // The failed attempt must leave no partial file beside the old save either.
  EXPECT_THAT(engine::ListFiles(persistent / "Saves"), testing::ElementsAre("slot1"));

  Lua(save);
  Restart();
  FogOfWarEffect& loaded = Effect();
  Step();
  loaded.LoadData("slot1");
  Step();
  EXPECT_EQ(Seen(loaded), "0,0 2,0");
}

TEST_F(FogOfWar, PiecesOfTheMapArePutTogetherInOrderFromEitherFolder) {
  FogOfWarEffect& effect = Effect();
  // One colour per cell in row order, so only cell 3 is seen. The pieces loaded later do not
  // contain it, which shows that they replace the mask.
  effect.Map()->SetColorBuffer({Color::Clear(), Color::Clear(), Color::Clear(), Color::White()});
  StepSeconds(0.2);
  EXPECT_EQ(Seen(effect), "3,0");
  // Piece 0 lies in the read-only folder, piece 2 in both: the persistent one wins. Piece 1 is missing.
  data.Write("MapData/island_0", Mask({0}));
  data.Write("MapData/island_2", Mask({3}));
  persistent.Write("MapData/island_2", Mask({2}));
  ClearLog();
  // The length of the list sets how many pieces are looked for: three elements ask for island_0 to
  // island_2.
  Lua("Host.FogOfWarEffect.Instance:LoadNewData('island', {7, 7, 7})");
  StepSeconds(0.2);
  EXPECT_EQ(Seen(effect), "0,0 2,0") << "the pieces replace the mask; the elements' values do not count";
  EXPECT_EQ(Logged(kMissing), 1);

  // Later pieces overwrite earlier ones where they are not clear.
  engine::Bitmap red{.width = 4, .height = 1, .pixels = std::vector<Color32>(4, Color32{0, 0, 0, 0})};
  red.pixels[0] = {255, 0, 0, 255};
  persistent.Write("MapData/island_1", engine::EncodePng(red));
  // Two elements ask for pieces 0 and 1. Both colour cell 0, first white and then red, and red
  // stays. The buffer is read without a step because the call itself fills it.
  effect.LoadNewData("island", {0, 0});
  EXPECT_EQ(effect.Map()->ColorBuffer()[0], (Color{1, 0, 0, 1}));

  effect.LoadNewData("nowhere", {});
  StepSeconds(0.2);
  EXPECT_EQ(Seen(effect), "") << "no piece blanks the mask";
}

}  // namespace
}  // namespace vesk
