#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "minigames/Rescue.h"
#include "support/Bench.h"

namespace {

constexpr double kFrame = 1.0 / 60;

/// A stroke being drawn across a 1280 by 720 play area, as the mesh stroke does: each point rebuilds the mesh
/// and its collider paths.
struct Stroke {
  Stroke() {
    engine::SceneObject& canvas = engine::SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& object = engine::SceneObject::Create("Line", canvas.GetTransform());
    object.AddComponent<engine::RectTransform>().SetSizeDelta({1280, 720});
    object.AddComponent<engine::PolygonCollider2D>();
    object.AddComponent<engine::Rigidbody2D>().bodyType = engine::RigidbodyType2D::Kinematic;
    line = object.AddComponent<minigames::LineByMesh>();
    engine::FrameLoop::Step(kFrame);
    line->InitLine();
  }

  /// A wavy stroke from left to right, a point every few pixels.
  void Add() {
    const float t = static_cast<float>(count++);
    line->AddPoint({-600 + t * 1.5f, 200 * std::sin(t * 0.05f), 0});
  }

  engine::Handle<minigames::LineByMesh> line;
  int count = 0;
};

}  // namespace

// One frame in which the player's finger adds a point to a long stroke, against a quarter of a 60 Hz frame, and
// against the same for a short stroke: the rebuild grows with the stroke, no faster.
BENCH(minigames, stroke) {
  const bench::Client client;
  Stroke large;
  Stroke small;
  for (int i = 0; i < 800; ++i) large.Add();
  for (int i = 0; i < 100; ++i) small.Add();
  engine::FrameLoop::Step(kFrame);
  const auto add = [](Stroke& stroke) {
    return [&stroke] {
      stroke.Add();
      engine::FrameLoop::Step(kFrame);
    };
  };
  const bench::Pair time = bench::TimeBoth(add(large), add(small));
  bench::Report("a point added to an 800-point stroke, in its frame", {time.figure, kFrame / 4}, "s",
                "a quarter of a 60 Hz frame", bench::AtMost(1));
  bench::Report("a point added to an 800-point stroke, in its frame", time, "s", "the same for 100 points",
                bench::AtMost(12));
}
