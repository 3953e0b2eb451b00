/*
 * Checks that scrolling a recycled list costs the same for 100,000 rows as for 100, and that it
 * makes no objects and no allocations once it is running. List builds the scene, loads the rows
 * and steps one frame; Scroll then moves the content by hand and steps a frame per move. Both
 * lists take the same path, so their frames can be compared.
 */
#include "engine/base/Object.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/Bench.h"
#include "ui/LoopScrollView.h"

namespace {

using pz::framework::LoopScrollView;

constexpr int kFrames = 200;

/// A 400 by 600 list of 60 unit rows, each an image with a label, filled by its callback.
struct List {
  explicit List(int rows) {
    engine::SceneObject& canvas = engine::SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& object = engine::SceneObject::Create("List", canvas.GetTransform());
    engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({400, 600});
    engine::SceneObject& contentObject = engine::SceneObject::Create("Content", object.GetTransform());
    content = contentObject.AddComponent<engine::RectTransform>();
    // With anchors and pivot at the lower left corner, the content's local y is the height of its
    // bottom edge, which Scroll relies on.
    content->SetAnchorMin({0, 0});
    content->SetAnchorMax({0, 0});
    content->SetPivot({0, 0});
    engine::ScrollRect& scroll = object.AddComponent<engine::ScrollRect>();
    scroll.content = content;
    scroll.horizontal = false;
    engine::SceneObject& row = engine::SceneObject::Create("Row", canvas.GetTransform());
    row.AddComponent<engine::RectTransform>().SetSizeDelta({400, 60});
    row.AddComponent<engine::Image>();
    engine::SceneObject& label = engine::SceneObject::Create("Label", row.GetTransform());
    label.AddComponent<engine::RectTransform>().SetSizeDelta({300, 40});
    label.AddComponent<engine::Text>();
    view = object.AddComponent<LoopScrollView>();
    view->cellSize = {400, 60};
    view->Initialize(
        [](LoopScrollView&, int action, int index, engine::Handle<engine::SceneObject> cell) {
          // Only action 2 sets the label here; the view's other actions are ignored.
          if (action != 2) return;
          cell->GetComponentInChildren<engine::Text>()->SetText(index % 2 == 0 ? "Even row" : "Odd row");
        },
        row);
    view->ReloadData(rows, false);
    engine::FrameLoop::Step(0.02);
  }

  /// Frames of a drag through the first hundred rows and back, as a finger moves the content.
  void Scroll(int frames) {
    for (int i = 0; i < frames; ++i) {
      step = (step + 1) % 200;
      // Rises for 100 frames and falls for 100: step 50 gives 2,615, step 100 gives 5,230 and step
      // 150 gives 2,615 again. The peak stays below the 5,400 that 100 rows of 60 can scroll in a
      // view 600 high.
      const float travelled = static_cast<float>(step < 100 ? step : 200 - step) * 52.3f;
      // The y at which the content's top meets the top of the view: content 6,000 high sits at
      // -5,400, and adding the distance travelled moves it up.
      const float top = 600 - content->Size().y;
      content->GetTransform().SetLocalPosition({0, top + travelled, 0});
      engine::FrameLoop::Step(0.02);
    }
  }

  engine::Handle<engine::RectTransform> content;
  engine::Handle<LoopScrollView> view;
  // Kept between calls; kFrames is one full cycle, so every Scroll(kFrames) starts and ends at the
  // same place.
  int step = 0;
};

BENCH(ui, loopscroll) {
  const bench::Client client;
  List small(100);
  List large(100000);
  // One untimed cycle each, so that first-time work stays out of the figures and the counts below.
  small.Scroll(kFrames);
  large.Scroll(kFrames);
  const bench::Pair time = bench::TimeBoth([&] { large.Scroll(kFrames); }, [&] { small.Scroll(kFrames); });
  bench::Report("a scrolling frame of a list of 100,000 rows", {time.figure / kFrames, time.baseline / kFrames}, "s",
                "of 100 rows", bench::AtMost(1.2));
  const int64_t objects = engine::Object::LiveCount();
  large.Scroll(kFrames);
  bench::ReportCount("objects made by 200 scrolling frames of 100,000 rows", engine::Object::LiveCount() - objects);
  // Runs another cycle of its own, as the one before was used for counting objects.
  bench::ReportCount("allocations in 200 scrolling frames of 100,000 rows",
                     bench::Allocations([&] { large.Scroll(kFrames); }));
}

}  // namespace
