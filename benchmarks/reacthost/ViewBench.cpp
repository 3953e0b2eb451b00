/*
 * Measures how much cheaper it is to change one prop on a page of 2,000 views than to build and
 * tear down the whole page. Build fills a new UI manager and completes its batch; the timed update
 * then goes through that same manager as a second, tiny batch. The host is put in use before the
 * first view exists and withdrawn after the last page is closed.
 */
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "reacthost/QuietHost.h"
#include "reacthost/views/ReactView.h"
#include "reacthost/views/UiManagerModule.h"
#include "support/Bench.h"

namespace {

using engine::Value;

/// A page host that gives the views a parent and drops everything else.
class ParentHost final : public bench::QuietHost {
 public:
  engine::Rect GetGameGoParentRect() override { return {0, 0, 1280, 720}; }
  engine::Ref<engine::Material> LoadMaterial(const std::string& name) override {
    return name == "borderMaterial" ? engine::Material::Create("UI/Border") : nullptr;
  }
};

Value Map(std::initializer_list<std::pair<const char*, Value>> entries) {
  const Value map = Value::Map();
  for (const auto& [key, value] : entries) map.Set(key, value);
  return map;
}

/// A page of `rows` rows, each a row view holding a coloured cell and a bordered label view, built in one batch.
reacthost::UiManagerModule& Build(engine::Ref<reacthost::UiManagerModule>& manager, int rows) {
  manager = engine::New<reacthost::UiManagerModule>(
      std::vector<engine::Ref<reacthost::ViewManager>>{engine::New<reacthost::ReactViewManager>()});
  const int32_t root = manager->GetRootPanelTag("WexApp");
  const Value rowTags = Value::List();
  // Tags run on from the root's, four to a row: the first row takes root + 1 to root + 4, the
  // second starts at root + 5.
  int32_t tag = root + 1;
  for (int i = 0; i < rows; ++i) {
    const int32_t row = tag++, cell = tag++, label = tag++, text = tag++;
    manager->createView(row, "ZevView", root, Map({{"flexDirection", "row"}, {"height", 20}}));
    manager->createView(cell, "ZevView", root, Map({{"width", 20}, {"backgroundColor", 0xff336699}}));
    manager->createView(label, "ZevView", root, Map({{"flexGrow", 1}, {"borderRadius", 4}, {"padding", 2}}));
    manager->createView(text, "ZevView", root, Map({{"flexGrow", 1}, {"backgroundColor", 0xffeeeeee}}));
    manager->setChildren(row, Value::List({cell, label}));
    manager->setChildren(label, Value::List({text}));
    rowTags.Add(row);
  }
  manager->setChildren(root, rowTags);
  manager->OnBatchComplete();
  return *manager;
}

}  // namespace

BENCH(reacthost, views) {
  const bench::Client client;
  ParentHost host;
  reacthost::ZevHost::Use(&host);
  engine::Ref<reacthost::UiManagerModule> manager;
  // Runs after each build, so that every timed run starts without the page of the run before.
  const auto close = [&] {
    manager->Destroy();
    manager = nullptr;
    engine::SceneObject::DestroyScene();
  };

  // 500 rows of four views.
  const double building = bench::Time([&] { Build(manager, 500), close(); });
  Build(manager, 500);
  int step = 0;
  const double change = bench::Time([&] {
    // The colour alternates between 0xff000001 and 0xff000000, so each run brings a value other
    // than the last one; a repeated value could be measured as no change at all.
    manager->updateView(4, "ZevView", Map({{"backgroundColor", 0xff000000 + (++step % 2)}}));
    manager->OnBatchComplete();
  });
  bench::Report("changing one prop among 2,000 views", {change, building}, "s", "building them", bench::AtMost(0.05));
  close();
  // The host is a local of this function, so the global pointer to it must go first.
  reacthost::ZevHost::Use(nullptr);
}
