#include <string>
#include <utility>
#include <vector>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/Bench.h"

namespace {

constexpr int kCalls = 100'000;

/// The floor of a text setter: the same text changes nothing, another is copied into the storage of the last.
struct KeptText {
  [[gnu::noinline]] void Set(const std::string& given) {
    if (given == value) return;
    value = given;
    dirty = true;
  }
  std::string value;
  bool dirty = false;
};

/// The floor of a text that must be laid out again: the text kept, its mesh marked, and the root of its layout found
/// and queued once. The root is the outermost of the parents that a layout group sizes, each of which says so by a
/// flag.
struct KeptLabel {
  struct Node {
    Node* parent = nullptr;
    bool grouped = false;
    bool queued = false;
  };

  [[gnu::noinline]] void Set(const std::string& given) {
    if (given == text.value) return;
    text.value = given;
    if (!std::exchange(meshQueued, true)) meshes.push_back(this);
    Node* root = &node;
    for (Node* at = node.parent; at && at->grouped; at = at->parent) root = at;
    if (!std::exchange(root->queued, true)) layouts.push_back(root);
  }

  KeptText text;
  Node node;
  bool meshQueued = false;
  std::vector<KeptLabel*> meshes;
  std::vector<Node*> layouts;
};

template <class T>
T& AddToCanvas(engine::Transform& canvas, const char* name) {
  engine::SceneObject& object = engine::SceneObject::Create(name, canvas);
  object.AddComponent<engine::RectTransform>().SetSizeDelta({400, 60});
  return object.AddComponent<T>();
}

}  // namespace

// A label that a script sets each frame, often to what it already shows, and now and then to something else.
BENCH(ui, textsetter) {
  const bench::Client client;
  engine::SceneObject& root = engine::SceneObject::Create("Canvas");
  root.AddComponent<engine::Canvas>();
  engine::Text& text = AddToCanvas<engine::Text>(root.GetTransform(), "Label");
  const std::string texts[] = {"The caravan reaches the northern gate at dawn", "The caravan leaves the northern gate"};
  text.SetText(texts[0]);
  engine::FrameLoop::Step(0.02);
  KeptText floor;
  floor.Set(texts[0]);
  const bench::Pair same = bench::TimeBoth(
      [&] {
        for (int i = 0; i < kCalls; ++i) text.SetText(texts[0]);
      },
      [&] {
        for (int i = 0; i < kCalls; ++i) floor.Set(texts[0]);
      });
  bench::Report("setting a long text to what it is", {same.figure / kCalls, same.baseline / kCalls}, "s", "the floor",
                bench::AtMost(1.5));
  // Another text must be laid out again, and the setter only queues that: it finds the root of the layout to redo,
  // which walks up the tree. Against that layout, which the canvas does when it updates, its share is small. Against
  // the floor, whose parents say by a flag whether a group sizes them, the engine asks each component of each parent
  // whether it is a layout group, some 20 instructions apiece with the answers that component casts keep.
  KeptLabel::Node canvasNode;
  KeptLabel label;
  label.node.parent = &canvasNode;
  label.Set(texts[0]);
  const bench::Pair other = bench::TimeBoth(
      [&] {
        for (int i = 0; i < kCalls; ++i) text.SetText(texts[i & 1]);
      },
      [&] {
        for (int i = 0; i < kCalls; ++i) label.Set(texts[i & 1]);
      });
  bench::Report("setting a long text to another", {other.figure / kCalls, other.baseline / kCalls}, "s",
                "the text kept and its mesh and layout queued", bench::AtMost(6));
  int round = 0;
  const bench::Pair laidOut = bench::TimeBoth([&] { text.SetText(texts[++round & 1]); },
                                              [&] {
                                                text.SetText(texts[++round & 1]);
                                                engine::CanvasUpdateRegistry::PerformUpdate();
                                              },
                                              101);
  bench::Report("setting another text, against the same with the layout that it brings", laidOut, "s",
                "with the layout", bench::AtMost(0.1));
  bench::ReportCount("allocations in 1,000 settings of a long text", bench::Allocations([&] {
                       for (int i = 0; i < 1'000; ++i) text.SetText(texts[i & 1]);
                     }));
}

// A new colour is written into the built mesh; the baseline lays the same text out again, as a new text would.
BENCH(ui, colorsetter) {
  const bench::Client client;
  engine::SceneObject& root = engine::SceneObject::Create("Canvas");
  root.AddComponent<engine::Canvas>();
  engine::Text& text = AddToCanvas<engine::Text>(root.GetTransform(), "Label");
  text.SetText("Gold 1,250 and 36 gems");
  engine::Image& image = AddToCanvas<engine::Image>(root.GetTransform(), "Back");
  engine::FrameLoop::Step(0.02);
  const engine::Color colors[] = {{1, 0.8f, 0.2f, 1}, {1, 1, 1, 1}};
  int round = 0;
  const bench::Pair recoloured = bench::TimeBoth(
      [&] {
        text.SetColor(colors[++round & 1]);
        engine::CanvasUpdateRegistry::PerformUpdate();
      },
      [&] {
        text.SetVerticesDirty();
        engine::CanvasUpdateRegistry::PerformUpdate();
      },
      101);
  bench::Report("a new colour of a text of 22 characters", recoloured, "s", "laying it out again", bench::AtMost(0.5));
  const bench::Pair tinted = bench::TimeBoth(
      [&] {
        image.SetColor(colors[++round & 1]);
        engine::CanvasUpdateRegistry::PerformUpdate();
      },
      [&] {
        image.SetVerticesDirty();
        engine::CanvasUpdateRegistry::PerformUpdate();
      },
      101);
  bench::Report("a new colour of an image", tinted, "s", "filling it again", bench::AtMost(1));
  const int64_t rebuilt = engine::Canvas::GraphicsRebuilt();
  for (int i = 0; i < 10; ++i) {
    text.SetColor(colors[i & 1]);
    image.SetColor(colors[i & 1]);
    engine::CanvasUpdateRegistry::PerformUpdate();
  }
  bench::ReportCount("graphics filled anew in 10 changes of colour", engine::Canvas::GraphicsRebuilt() - rebuilt);
}
