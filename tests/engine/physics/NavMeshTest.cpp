/*
 * Builds a navigation mesh from JSON and walks an agent across it. The fixture stores the field as
 * a resource; one test loads and activates it, asks for a path, then steps an agent until its path
 * is used up. The other takes the same source through the asset converter and back through Load,
 * then feeds broken input to Build and Load.
 */
#include <gmock/gmock.h>

#include "engine/base/Json.h"
#include "engine/content/AssetKind.h"
#include "engine/content/Resources.h"
#include "engine/physics/NavMesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/ClientTest.h"

namespace engine {
namespace {

/// A floor of 20 by 20 with a block 2 high across its middle, from z = -5 to 5.
constexpr const char* kField = R"({
  "vertices": [[-10, 0, -10], [10, 0, -10], [10, 0, 10], [-10, 0, 10],
               [-1, 0, -5], [1, 0, -5], [1, 0, 5], [-1, 0, 5], [-1, 2, -5], [1, 2, -5], [1, 2, 5], [-1, 2, 5]],
  "triangles": [[0, 1, 2], [0, 2, 3], [8, 9, 10], [8, 10, 11], [4, 5, 9], [4, 9, 8], [5, 6, 10], [5, 10, 9],
                [6, 7, 11], [6, 11, 10], [7, 4, 8], [7, 8, 11]],
  "agent": { "radius": 0.4, "height": 1.8, "maxClimb": 0.3 }
})";

class NavMeshTest : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    data.Write("Resources/Nav/Field.navmesh.json", kField);
  }
};

TEST_F(NavMeshTest, AgentsWalkRoundTheBlockToTheirDestination) {
  const Ref<NavMesh> mesh = Resources::Load<NavMesh>("Nav/Field");
  ASSERT_TRUE(mesh);
  mesh->Activate();
  // The straight line at z = 1 runs into the block, so the route needs a corner beyond z = 5 or -5
  // besides its two ends.
  const std::vector<Vector3> path = mesh->CalculatePath({-8, 0, 1}, {8, 0, 1});
  ASSERT_GE(path.size(), 3u) << "the path turns round the block";
  EXPECT_TRUE(std::any_of(path.begin(), path.end(), [](Vector3 corner) { return std::abs(corner.z) > 5; }));

  SceneObject& walker = SceneObject::Create("Walker");
  auto& agent = walker.AddComponent<NavMeshAgent>();
  ASSERT_TRUE(agent.Warp({-8, 0.5f, 1}));
  EXPECT_NEAR(walker.GetTransform().Position().y, 0, 0.2);
  agent.speed = 4;
  ASSERT_TRUE(agent.SetDestination({8, 0, 1}));
  EXPECT_GE(agent.GetPathCorners().size(), 3u) << "ready in the same call";
  const float length = agent.RemainingDistance();
  // Straight across would be 16. Round the block's corners at z = 5 it is about 8.06 + 2 + 8.06 =
  // 18.1 before any clearance for the radius.
  EXPECT_GT(length, 16.5f);
  // The frame limit stops an agent that gets stuck; the HasPath check after the loop then fails.
  for (int frame = 0; frame < 400 && agent.HasPath(); ++frame) {
    Step();
    const Vector3 at = walker.GetTransform().Position();
    EXPECT_FALSE(std::abs(at.x) < 1 && std::abs(at.z) < 5) << "inside the block at " << at.x << ", " << at.z;
    if (frame == 10) {
      EXPECT_NEAR(agent.GetVelocity().Magnitude(), 4, 0.01);
    }
  }
  EXPECT_FALSE(agent.HasPath());
  EXPECT_NEAR(Distance(walker.GetTransform().Position(), {8, 0, 1}), 0, 0.3);
  EXPECT_FALSE(agent.Warp({50, 0, 50})) << "far from the mesh";
}

TEST_F(NavMeshTest, ThePackerStoresTheBuiltMeshAndBadInputIsRefused) {
  const AssetKind* kind = AssetKinds::Find("x.navmesh.json");
  ASSERT_TRUE(kind && kind->convert);
  const std::string built = kind->convert(AssetFile{"x.navmesh.json", kField, {}});
  EXPECT_TRUE(NavMesh::IsBuilt(built));
  EXPECT_FALSE(NavMesh::Load(built)->CalculatePath({-8, 0, -8}, {8, 0, 8}).empty());
  // In turn: a triangle naming vertex 5 of one, no geometry at all, a triangle standing upright in
  // the plane x = 0, and an array where an object belongs.
  for (const char* source :
       {R"({ "vertices": [[0, 0, 0]], "triangles": [[0, 0, 5]] })", R"({ "vertices": [], "triangles": [] })",
        R"({ "vertices": [[0, 0, 0], [0, 5, 0], [0, 5, 5]], "triangles": [[0, 1, 2]] })", R"([1, 2])"}) {
    EXPECT_THAT(test::ErrorOf([&] { NavMesh::Build(ParseJson(source)); }), testing::StartsWith("navigation mesh"))
        << source;
  }
  std::string damaged = built;
  // XOR with a nonzero mask is sure to change the byte, and the length stays the same, unlike in
  // the two cut copies.
  damaged[damaged.size() / 2] ^= 0x55;
  for (const std::string& bytes : {built.substr(0, 40), built.substr(0, 8), damaged}) {
    EXPECT_THAT(test::ErrorOf([&] { NavMesh::Load(bytes); }), testing::HasSubstr("corrupt"));
  }
}

}  // namespace
}  // namespace engine
