/*
 * Asks a line renderer and a mesh for more elements than the engine's limit, and checks that both
 * refuse with an error and keep the count they had.
 */
#include <gmock/gmock.h>

#include "engine/base/CheckedMath.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"
#include "support/ClientTest.h"

namespace engine {
namespace {

using ElementCounts = test::ClientTest;

TEST_F(ElementCounts, ACountThatWouldExhaustMemoryIsAnErrorAndChangesNothing) {
  LineRenderer& line = SceneObject::Create("Line").AddComponent<LineRenderer>();
  line.SetPositionCount(3);
  const Ref<Mesh> mesh = New<Mesh>();
  mesh->SetSubMeshCount(2);
  // One past the limit tests the boundary itself, and INT32_MAX is the largest count an int can
  // carry.
  for (const int count : {static_cast<int>(kMostElements) + 1, INT32_MAX}) {
    EXPECT_THAT(test::ErrorOf([&] { line.SetPositionCount(count); }), testing::HasSubstr("more than")) << count;
    EXPECT_THAT(test::ErrorOf([&] { mesh->SetSubMeshCount(count); }), testing::HasSubstr("more than")) << count;
  }
  EXPECT_EQ(line.PositionCount(), 3);
  EXPECT_EQ(mesh->SubMeshCount(), 2);
  line.SetPositionCount(-1);
  EXPECT_EQ(line.PositionCount(), 0) << "a negative count is none, as before";
}

}  // namespace
}  // namespace engine
