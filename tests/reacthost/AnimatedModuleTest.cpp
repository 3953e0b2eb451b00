/*
 * Drives the animated module over a UI manager and checks when its queued work runs and what then
 * reaches views and page. Calls on the module are only queued; OnBatchComplete runs them around
 * the batch's view updates, and later frames move the animations and send the values being
 * listened to. A probe view writes each level it receives to a log shared with the fixture, so the
 * tests compare both values and order.
 */
#include "reacthost/views/animated/HostAnimatedModule.h"

#include <gmock/gmock.h>

#include <optional>

#include "reacthost/ViewHost.h"
#include "reacthost/ViewProbes.h"
#include "reacthost/runtime/HostCallback.h"
#include "reacthost/views/ReactView.h"
#include "reacthost/views/animated/AnimatedNode.h"
#include "reacthost/views/animated/HostAnimatedNodesManager.h"
#include "reacthost/views/animated/PropsNodes.h"
#include "support/ClientTest.h"

namespace reacthost {
namespace {

using engine::Value;
using testing::ElementsAre;

/// "Meter": a plain view whose prop "level" is written to the log.
class MeterManager final : public BaseViewManager {
 public:
  // The constructor needs a log, so the type is registered as not constructible and SetUp hands
  // the UI manager a ready instance.
  static void Reflect(engine::Class<MeterManager>& type) {
    type.NotConstructible();
    DeclareProp(type, "level", &MeterManager::setLevel);
  }
  explicit MeterManager(test::ProbeLog& log) : log(&log) {}
  std::string GetName() const override { return "Meter"; }
  // A whole number prints without a fraction: level 5.0 on view 10 becomes "level 10 5", the form
  // the tests compare with.
  void setLevel(BaseView& view, double level) { log->push_back(fmt::format("level {} {}", view.GetId(), level)); }

 protected:
  engine::Ref<BaseView> createViewInstance() override { return engine::New<ReactView>("Meter"); }

 private:
  // Not owned. It points at the fixture's log, which has to outlive the manager.
  test::ProbeLog* log;
};

// Describes an animation with one fraction of the way to toValue for each frame. From a start of
// 0, {0, 0.5, 1} with a toValue of 10 gives 0, 5 and 10.
Value Frames(std::initializer_list<double> fractions, double toValue) {
  const engine::ValueList frames(fractions.begin(), fractions.end());
  return Value::Map({{"type", "frames"}, {"frames", Value(frames)}, {"toValue", toValue}});
}

/// The module over a UI manager whose "Meter" views log the levels they get.
class AnimatedModuleTest : public test::ClientTest {
 protected:
  void SetUp() override {
    RegisterOnce([] { engine::Register<MeterManager, BaseViewManager>("test.MeterManager"); });
    ClientTest::SetUp();
    host.emplace();
    ui = &host->Open({engine::New<MeterManager>(log)});
    root = ui->GetRootPanelTag("WexApp");
    module = engine::New<HostAnimatedModule>(&*host);
  }
  // Goes backwards through SetUp: ui is a plain pointer obtained from the host, so it must be
  // destroyed before the host is reset.
  void TearDown() override {
    module->Destroy();
    module = nullptr;
    ui->Destroy();
    host.reset();
  }
  // One frame of about a sixtieth of a second. The listening test calls the two host steps itself
  // because it has to look between them.
  void Frame() {
    clock.Advance(0.017);
    host->RunIdleListeners();
    host->RunNextFrame();
  }
  HostAnimatedNodesManager& Nodes() { return *module->GetNodesManager(); }
  double Read(int32_t tag) { return dynamic_cast<ValueAnimatedNode&>(*Nodes().GetNodeById(tag)).GetValue(); }
  /// A value node 1 driving the prop "level" of props node 2.
  void Graph() {
    // Queues three operations, which together with startAnimatingNode make the four pending ones
    // that the first test counts.
    module->createAnimatedNode(1, Value::Map({{"type", "value"}, {"value", 0}, {"offset", 0}}));
    module->createAnimatedNode(2, Value::Map({{"type", "props"}, {"props", Value::Map({{"level", 1}})}}));
    module->connectAnimatedNodes(1, 2);
  }

  std::optional<test::ViewHost> host;
  test::ProbeLog log;
  UiManagerModule* ui = nullptr;
  int32_t root = 0;
  engine::Ref<HostAnimatedModule> module;
};

TEST_F(AnimatedModuleTest, NothingRunsUntilAViewIsConnectedAndThenEverythingRunsInCallOrder) {
  Graph();
  module->startAnimatingNode(5, 1, Frames({0, 0.5, 1}, 10), engine::New<Callback>(77));
  ui->OnBatchComplete();
  Frame();
  EXPECT_EQ(Nodes().NodeCount(), 0u) << "the module has not joined the UI manager";
  EXPECT_EQ(module->PendingCount(), 4u);

  // The view is created in the same batch as the connection: the animated operations run after the creations.
  ui->createView(10, "Meter", root, Value::Map());
  ui->setChildren(root, Value::List({10}));
  module->connectAnimatedNodeToView(2, 10);
  ui->OnBatchComplete();
  EXPECT_EQ(Nodes().NodeCount(), 2u);
  EXPECT_EQ(Nodes().AnimationCount(), 1u);
  EXPECT_EQ(module->GetCurrentBatchNumber(), 1);
  ui->OnBatchComplete();
  EXPECT_EQ(module->GetCurrentBatchNumber(), 1) << "a batch without animated work counts nothing";

  log.clear();
  // Node 1 takes 0, 5 and 10 in turn, and the props node passes each on to view 10. With the last
  // fraction the animation ends and its callback gets finished = true.
  for (int frame = 0; frame < 3; ++frame) Frame();
  EXPECT_THAT(log, ElementsAre("level 10 0", "level 10 5", "level 10 10"));
  EXPECT_THAT(host->jsCalls.back().args, ElementsAre(Value::Map({{"finished", true}})));
  Frame();
  EXPECT_EQ(log.size(), 3u) << "an idle graph does nothing";

  // A request that the manager refuses ends the dispatch, which fails the batch.
  module->setAnimatedNodeOffset(2, 1);
  EXPECT_THAT(test::ErrorOf([&] { ui->OnBatchComplete(); }), testing::HasSubstr("is not a 'value' node"));
}

TEST_F(AnimatedModuleTest, RestoringDefaultsRunsBeforeTheBatchsViewUpdates) {
  Graph();
  ui->createView(10, "Meter", root, Value::Map());
  ui->setChildren(root, Value::List({10}));
  module->connectAnimatedNodeToView(2, 10);
  ui->OnBatchComplete();
  Frame();
  log.clear();

  // The update is requested before the restore, yet the restored 0 is logged ahead of 7.5, so the
  // order of calls does not decide here.
  ui->updateView(10, "Meter", Value::Map({{"level", 7.5}}));
  module->restoreDefaultValues(2);
  module->disconnectAnimatedNodeFromView(2, 10);
  ui->OnBatchComplete();
  EXPECT_THAT(log, ElementsAre("level 10 0", "level 10 7.5")) << "the default first, then the page's update";
  // A tag of -1 means that the props node has no view.
  EXPECT_EQ(dynamic_cast<PropsAnimatedNode&>(*Nodes().GetNodeById(2)).mConnectedViewTag, -1)
      << "the disconnection ran too, after the updates";
}

TEST_F(AnimatedModuleTest, AListenedValueReachesThePageOneFrameAfterEachUpdate) {
  Graph();
  module->startListeningToAnimatedNodeValue(1.9);  // truncated to 1
  // View 10 is never created and no node is connected to a view in this test, yet the queue runs
  // when the batch completes.
  module->addAnimatedEventToView(10, "onScroll", Value::Map({{"animatedValueTag", 1}}));
  ui->OnBatchComplete();
  size_t sentBefore = 0;
  for (double value : {0.1, 0.2, 0.3}) {
    module->setAnimatedNodeValue(1, value);
    ui->OnBatchComplete();
    host->RunIdleListeners();
    EXPECT_EQ(host->jsCalls.size(), sentBefore) << "not in the frame of the update";
    host->RunNextFrame();
    EXPECT_EQ(host->jsCalls.size(), ++sentBefore);
  }
  std::vector<Value> sent;
  for (const auto& call : host->jsCalls) {
    EXPECT_EQ(call.module + "." + call.method, "RCTDeviceEventEmitter.emit");
    EXPECT_EQ(call.args[0], Value("onAnimatedValueUpdate"));
    sent.push_back(call.args[1]);
  }
  // The doubles set above come back in single precision: 0.1f widened to double is about
  // 0.1000000015, not 0.1.
  EXPECT_THAT(sent, ElementsAre(Value::Map({{"tag", 1}, {"value", 0.1f}}), Value::Map({{"tag", 1}, {"value", 0.2f}}),
                                Value::Map({{"tag", 1}, {"value", 0.3f}})));
}

}  // namespace
}  // namespace reacthost
