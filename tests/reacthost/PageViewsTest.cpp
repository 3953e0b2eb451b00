#include <gmock/gmock.h>

#include "engine/reflect/ClassInfo.h"
#include "engine/scene/Transform.h"
#include "reacthost/PageProbe.h"
#include "reacthost/RecordingHost.h"
#include "reacthost/ViewProbes.h"
#include "reacthost/views/BaseView.h"
#include "reacthost/views/ReactView.h"
#include "reacthost/views/UiManagerModule.h"
#include "support/ClientTest.h"

namespace reacthost {
namespace {

using engine::Value;

/// The probe page of the page runtime, its UI manager calls served by a real UI manager through the registry,
/// as the module registry serves them: by method name, with the delivered argument list.
class PageViewsTest : public test::ClientTest {
 protected:
  PageViewsTest() {
    environment.width = 400;
    environment.height = 300;
  }
  void SetUp() override {
    RegisterOnce(test::kRegisterPageProbe);
    RegisterOnce(test::kRegisterViewProbes);
    ClientTest::SetUp();
    host.emplace();
    manager = engine::New<UiManagerModule>(std::vector<engine::Ref<ViewManager>>{
        engine::New<ReactViewManager>(), engine::New<test::ProbeTextManager>(log, false, "RCTText"),
        engine::New<test::ProbeTextManager>(log, true, "RCTRawText")});
    ASSERT_EQ(manager->GetRootPanelTag("WexApp"), 1) << "the tag that the host gives the application";
    const auto serveOthers = host->serve;
    host->serve = [this, serveOthers](const std::string& name, const engine::ValueList& args) {
      if (!name.starts_with("UIManager.")) return serveOthers(name, args);
      const std::string method = name.substr(10);
      const auto methods = engine::ClassOf<UiManagerModule>().FindMethods(method);
      ASSERT_EQ(methods.size(), 1u) << method;
      methods[0]->Call(Value(engine::Ref<UiManagerModule>(manager)), args);
    };
  }
  void TearDown() override {
    test::PageProbe::listener = nullptr;
    manager->Destroy();
    host.reset();
  }
  /// What the page sent, then the end of its batch.
  void Batch() { manager->OnBatchComplete(); }
  BaseView& View(std::string_view nativeId) {
    BaseView* view = manager->GetViewFromViewTag(host->TagOf(nativeId));
    if (!view) throw engine::Error(std::string(nativeId));
    return *view;
  }

  std::optional<test::RecordingHost> host;
  test::ProbeLog log;
  engine::Ref<UiManagerModule> manager;
};

TEST_F(PageViewsTest, ThePageRuntimeBuildsAndChangesRealViews) {
  host->Open();
  host->Load(data.Path(), VESK_PROBE_PAGE);
  host->RunApplication("raw=1");
  Batch();
  for (const auto& call : host->calls) {
    if (call.name.starts_with("ExceptionsManager")) ADD_FAILURE() << call.args.ToString();  // the page failed
  }
  ASSERT_EQ(host->closes, 0);

  // The page's row spans the screen's width at the height of its texts, and its children follow one another.
  EXPECT_EQ(test::FrameOf(View("root")), (engine::Vector4{0, 0, 400, 10}));
  const engine::Vector4 counter = test::FrameOf(View("counter"));
  const engine::Vector4 pressable = test::FrameOf(View("pressable"));
  EXPECT_EQ(counter.x, 0);
  EXPECT_GT(pressable.x, counter.x);
  EXPECT_EQ(counter.w, 10) << "one measured text inside";
  engine::Transform& list = View("list").GetGameObject().GetTransform();
  ASSERT_EQ(list.ChildCount(), 4);
  EXPECT_EQ(&list.GetChild(0), &View("item-a").GetGameObject().GetTransform());

  // A click re-renders: the list is reordered with one item swapped for another.
  host->CallJSFunction("RCTEventEmitter", "receiveEvent", {host->TagOf("shuffle"), "onClick", Value::Map()});
  Batch();
  ASSERT_EQ(list.ChildCount(), 4);
  EXPECT_EQ(&list.GetChild(0), &View("item-d").GetGameObject().GetTransform());
  EXPECT_EQ(&list.GetChild(2), &View("item-e").GetGameObject().GetTransform());
  EXPECT_EQ(&list.GetChild(3), &View("item-c").GetGameObject().GetTransform());
  EXPECT_EQ(manager->GetViewFromViewTag(host->TagOf("item-b")), nullptr) << "deleted";
  EXPECT_EQ(host->closes, 0);
}

}  // namespace
}  // namespace reacthost
