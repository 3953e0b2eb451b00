/*
 * Checks that a glTF model brings its animations along as playable clips and that a model that
 * fails to load leaves nothing behind. MovingArm builds a complete model as text, with the key
 * data packed into an embedded base64 buffer. The tests write such models as content files, load
 * them through Resources, and look at the object tree, at sampled poses, at the error log and at
 * the number of live objects.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/anim/Animation.h"
#include "engine/base/Encoding.h"
#include "engine/content/Resources.h"
#include "engine/scene/SceneObject.h"
#include "support/ClientTest.h"

namespace engine {
namespace {

// Copies the floats as they lie in memory. glTF buffers are little-endian, so the result fits the
// format on a little-endian machine.
std::string Bytes(const std::vector<float>& floats) {
  std::string bytes(floats.size() * 4, '\0');
  std::memcpy(bytes.data(), floats.data(), bytes.size());
  return bytes;
}

/// A node "Arm" under "Hip" that moves along glTF's z by straight keys and turns at a step; without a scene, the
/// roots are the nodes that no other node holds.
std::string MovingArm(const std::vector<float>& times, bool inScene = true) {
  // Two positions of three numbers each, (0, 0, 0) and (0, 0, 4), one for each time.
  const std::vector<float> moves = {0, 0, 0, 0, 0, 4};
  // Two quaternions in glTF's order x, y, z, w: no turn, then a quarter turn about y.
  const std::vector<float> turns = {0, 0, 0, 1, 0, 0.7071068f, 0, 0.7071068f};
  // The order and sizes must agree with the buffer views below: 2 times take 8 bytes, 6 moves take
  // 24 from offset 8, and 8 turns take 32 from offset 32, 64 in all. `times` therefore has to hold
  // exactly two values.
  const std::string buffer = Bytes(times) + Bytes(moves) + Bytes(turns);
  return R"({
    "asset": {"version": "2.0"},
    )" + std::string(inScene ? R"("scene": 0, "scenes": [{"nodes": [1]}],)" : "") +
         R"(
    "nodes": [{"name": "Arm"}, {"name": "Hip", "children": [0]}],
    "animations": [{"name": "reach",
      "samplers": [{"input": 0, "output": 1, "interpolation": "LINEAR"}, {"input": 0, "output": 2, "interpolation": "STEP"}],
      "channels": [{"sampler": 0, "target": {"node": 0, "path": "translation"}},
                   {"sampler": 1, "target": {"node": 0, "path": "rotation"}}]}],
    "accessors": [
      {"bufferView": 0, "componentType": 5126, "count": 2, "type": "SCALAR", "min": [0], "max": [2]},
      {"bufferView": 1, "componentType": 5126, "count": 2, "type": "VEC3"},
      {"bufferView": 2, "componentType": 5126, "count": 2, "type": "VEC4"}
    ],
    "bufferViews": [
      {"buffer": 0, "byteOffset": 0, "byteLength": 8},
      {"buffer": 0, "byteOffset": 8, "byteLength": 24},
      {"buffer": 0, "byteOffset": 32, "byteLength": 32}
    ],
    "buffers": [{"byteLength": 64, "uri": "data:application/octet-stream;base64,)" +
         ToBase64(buffer) + R"("}]})";
}

class GltfClips : public test::ClientTest {};

TEST_F(GltfClips, AModelBringsItsAnimationsAsClips) {
  data.Write("Resources/Models/Arm.gltf", MovingArm({0, 2}));
  data.Write("Resources/Models/Loose.gltf", MovingArm({0, 2}, false));
  // The times fall from 2 to 0, which makes an otherwise good model unusable.
  data.Write("Resources/Models/Bad.gltf", MovingArm({2, 0}));
  for (const char* name : {"Models/Arm", "Models/Loose"}) {
    SCOPED_TRACE(name);
    const Ref<SceneObject> model = Resources::Load<SceneObject>(name);
    ASSERT_TRUE(model);
    // The loaded model serves as a template. The poses are sampled on a copy, so the clip has to
    // find its target in a tree other than the one it was loaded with.
    SceneObject& copy = Instantiate(*model);
    const Handle<Animation> player = copy.GetComponent<Animation>();
    ASSERT_TRUE(player);
    ASSERT_TRUE(player->GetState("reach"));
    EXPECT_EQ(player->GetState("reach")->Length(), 2);
    const Handle<Transform> arm = copy.GetTransform().Find("Hip/Arm");
    ASSERT_TRUE(arm);
    // In the model without a scene, the arm must not be taken for a root just because it is listed
    // as a node.
    EXPECT_EQ(copy.GetTransform().ChildCount(), 1) << "the arm is under the hip only";
    // Halfway between the keys, the straight move from 0 to 4 is at 2, which becomes -2 in the
    // engine. The turn goes by steps and still has its first value.
    player->clip->SampleAnimation(copy, 1);
    EXPECT_TRUE(Approximately(arm->LocalPosition(), {0, 0, -2})) << "glTF's z is mirrored";
    EXPECT_NEAR(arm->LocalEulerAngles().y, 0, 1e-3f) << "a step holds until its key";
    player->clip->SampleAnimation(copy, 2);
    // A quaternion and its negative are the same rotation, so the sign of w says nothing and is
    // dropped.
    EXPECT_NEAR(std::abs(arm->LocalRotation().w), 0.7071068f, 1e-4f);
  }

  // A bad model gives an empty reference and a logged error, not an exception that reaches the
  // caller.
  EXPECT_FALSE(Resources::Load<SceneObject>("Models/Bad"));
  EXPECT_EQ(TakeError("an animation's times do not rise"), 1);
}

TEST_F(GltfClips, AModelThatFailsHalfwayLeavesNoObjectsBehind) {
  // Node 1 is a root of the scene and also a child of node 0, so it would have two places in the
  // tree.
  data.Write("Resources/Models/Twice.gltf", R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0, 1]}],
                                               "nodes": [{"name": "A", "children": [1]}, {"name": "B"}]})");
  data.Write("Resources/Models/Bad.gltf", MovingArm({2, 0}));
  // The first load of a file sets up what every later one shares.
  data.Write("Resources/Models/First.gltf", MovingArm({2, 0}));
  EXPECT_FALSE(Resources::Load<SceneObject>("Models/First"));
  Step(1);
  for (const char* name : {"Models/Twice", "Models/Bad"}) {
    SCOPED_TRACE(name);
    // Counts the live objects of the whole program, so any part of a half-built model that stays
    // alive shows as a difference.
    const int64_t before = Object::LiveCount();
    EXPECT_FALSE(Resources::Load<SceneObject>(name));
    Step(1);
    EXPECT_EQ(Object::LiveCount(), before);
  }
  EXPECT_EQ(TakeError("node 1 appears twice in the tree"), 1);
  // One of the two errors comes from "First" and the other from "Bad".
  EXPECT_EQ(TakeError("an animation's times do not rise"), 2);
}

}  // namespace
}  // namespace engine
