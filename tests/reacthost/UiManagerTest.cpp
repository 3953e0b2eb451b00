/*
 * Drives the UI manager as a page's JavaScript would and checks the resulting scene objects,
 * frames and logs. Calls such as createView and manageChildren change the shadow tree and queue
 * view operations; OnBatchComplete lays out a changed tree and dispatches the queue. Views must
 * therefore be read after the batch ends. The probe managers write what they do into a shared log,
 * which shows the order of measuring, creating, updating and commands.
 */
#include "reacthost/views/UiManagerModule.h"

#include <gmock/gmock.h>

#include "engine/reflect/ClassInfo.h"
#include "engine/scene/Transform.h"
#include "engine/window/Screen.h"
#include "reacthost/ViewHost.h"
#include "reacthost/ViewProbes.h"
#include "reacthost/views/BaseView.h"
#include "reacthost/views/ShadowNode.h"
#include "support/ClientTest.h"

namespace reacthost {
namespace {

using engine::Value;
using engine::Vector4;
using test::MapOf;
using test::Tags;
using testing::ElementsAre;
using testing::HasSubstr;

class UiManagerTest : public test::ClientTest {
 protected:
  // The size equals ViewHost's default parent of 400 by 300, which the expected root frames rely
  // on. It is set in the constructor so that it is in place before SetUp runs.
  UiManagerTest() {
    environment.width = 400;
    environment.height = 300;
  }
  void SetUp() override {
    RegisterOnce(test::kRegisterViewProbes);
    ClientTest::SetUp();
    host.emplace();
    // Open puts the plain "ZevView" manager in front of these three, so it must not be passed here
    // as well: two managers of one name are an error.
    manager = &host->Open({engine::New<test::ProbeViewManager>(log), engine::New<test::ProbeTextManager>(log, false),
                           engine::New<test::ProbeTextManager>(log, true)});
    // The root takes tag 1, so the tests number their own views from 2. Its view is made by the
    // first batch a test completes.
    root = manager->GetRootPanelTag("WexApp");
  }
  void TearDown() override {
    // The host owns the manager, so the manager has to be destroyed while the host is still there.
    // The step afterwards lets a frame pass, in which destroyed objects go away.
    manager->Destroy();
    host.reset();
    Step();
  }

  // The lookup gives null for a tag without a view, so use this only after the batch that creates
  // the view, and not for virtual nodes.
  BaseView& View(int32_t tag) { return *manager->GetViewFromViewTag(tag); }
  Vector4 Frame(int32_t tag) { return test::FrameOf(View(tag)); }
  /// The tags of the views under a view's object, in order.
  std::vector<int32_t> ChildViews(int32_t tag) {
    std::vector<int32_t> tags;
    engine::Transform& transform = View(tag).GetGameObject().GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
      // Nothing here leads from an object back to its tag, so tags 1 to 99 are tried against each
      // child. A child that belongs to none of them is left out of the result, so a test must keep
      // its tags below 100.
      for (int32_t candidate = 1; candidate < 100; ++candidate) {
        BaseView* view = manager->GetViewFromViewTag(candidate);
        if (view && &view->GetGameObject().GetTransform() == &transform.GetChild(i)) tags.push_back(candidate);
      }
    }
    return tags;
  }
  void Create(int32_t tag, const Value& props = {}, const char* className = "ZevView") {
    // This only queues the creation, and the view has no parent until setChildren or
    // manageChildren places it.
    manager->createView(tag, className, root, props);
  }

  std::optional<test::ViewHost> host;
  test::ProbeLog log;
  UiManagerModule* manager = nullptr;
  int32_t root = 0;
};

TEST_F(UiManagerTest, TellsJavaScriptItsMethodsPropsAndEvents) {
  std::vector<std::string> methods;
  for (const engine::MethodInfo* method : engine::ClassOf<UiManagerModule>().AllMethods()) {
    if (method->attributes.Find("ReactMethod")) methods.push_back(method->name);
  }
  // ElementsAre compares the order too, so a marked method put between two others fails here even
  // if nothing else changed.
  EXPECT_THAT(methods, ElementsAre("createView", "updateView", "manageChildren", "setChildren", "measure",
                                   "measureInWindow", "measureLayout", "showPopupMenu", "dispatchViewManagerCommand",
                                   "dispatchViewManagerCommandAsync"));

  const Value view = manager->GetConstants()["ZevView"];
  const Value& props = view["NativeProps"];
  const std::pair<const char*, const char*> expected[] = {
      {"width", "mixed"},
      {"alignSelf", "String"},
      {"rotation", "number"},
      {"borderWidth", "number"},
      {"backgroundColor", "number"},
      {"opacity", "number"},
      {"active", "boolean"},
      {"name", "String"},
      {"transform", "Array"},
      {"touchable", "Array"},
      {"script", "object"},
      {"overflow", "String"},
      {"delayLongPress", "number"},
      {"borderTopLeftRadius", "number"},
  };
  for (const auto& [prop, type] : expected) EXPECT_EQ(props[prop].ToString(), type) << prop;
  EXPECT_FALSE(props.Find("aspectRatio")) << "laid out, but not declared";
  EXPECT_FALSE(props.Find("note")) << "a prop of another manager";
  EXPECT_EQ(view["directEventTypes"].ToString(),
            R"({"onPressIn":{"registrationName":"onPressIn"},"onPressOut":{"registrationName":"onPressOut"},)"
            R"("onLongPress":{"registrationName":"onLongPress"},"onPress":{"registrationName":"onPress"},)"
            R"("onDoubleClick":{"registrationName":"onDoubleClick"}})");
  EXPECT_EQ(manager->GetConstants()["Probe"]["directEventTypes"].ToString(), "{}");

  // A repeated view manager name is refused when the module is constructed, before any view asks
  // for it.
  EXPECT_THAT(test::ErrorOf([&] {
                UiManagerModule twice({engine::New<ReactViewManager>(), engine::New<ReactViewManager>()});
              }),
              HasSubstr("two view managers"));
}

TEST_F(UiManagerTest, RootsTakeTheParentsSizeAndTheNextFreeTag) {
  EXPECT_EQ(root, 1);
  manager->setChildren(root, Tags({}));
  manager->OnBatchComplete();
  EXPECT_EQ(host->roots.size(), 1u);
  EXPECT_EQ(host->roots[0]->name, "WexApp");
  // The page's parent object belongs to the host; the root is hung under it and reported through
  // SetPelvraRootGo, which fills host->roots.
  EXPECT_EQ(&host->roots[0]->GetTransform().Parent()->GetSceneObject(), host->parent.Get());
  EXPECT_EQ(Frame(root), (Vector4{0, 0, 400, 300}));
  EXPECT_EQ(host->Logged("UpdateProperties"), 0) << "a root's props reach no setter";

  Create(7);
  // The next tag follows the highest one in use: after 7 comes 8, although 2 to 6 are free.
  EXPECT_EQ(manager->GetRootPanelTag("LogBox"), 8);

  // With no parent rectangle a new root is the screen's size, but a resize then gives 0 by 0.
  host->SetParentSize({0, 0});
  const int32_t third = manager->GetRootPanelTag("Third");
  manager->updateView(third, "ZevView", {});
  manager->OnBatchComplete();
  EXPECT_EQ(Frame(third),
            (Vector4{0, 0, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())}));
  manager->OnRootDimensionsChange();
  EXPECT_EQ(Frame(third), (Vector4{0, 0, 0, 0}));
}

TEST_F(UiManagerTest, LaysOutNestedFlexAtTheEndOfABatchThatChangedTheTree) {
  Create(2, MapOf({{"flexDirection", "row"}, {"height", 100}, {"padding", 10}, {"backgroundColor", 0xff00ff00}}));
  Create(3, MapOf({{"width", 50}}));
  Create(4, MapOf({{"flexGrow", 1}, {"marginLeft", 10.5}}));
  Create(5, MapOf({{"height", "50%"}, {"marginTop", 11.5}}));
  manager->OnBatchComplete();
  // The root and the four views exist although none of the four has been placed in the tree.
  EXPECT_EQ(manager->GetOperationQueue().ViewCount(), 5u) << "created";
  EXPECT_EQ(host->Logged("wex-duration "), 1) << "only the dispatch: nothing is laid out";

  manager->setChildren(root, Tags({2}));
  manager->setChildren(2, Tags({3, 4}));
  manager->setChildren(4, Tags({5}));
  manager->OnBatchComplete();
  EXPECT_EQ(Frame(2), (Vector4{0, 0, 400, 100}));
  // Padding of 10 on each side leaves 380 by 80 inside view 2. View 3 has no height of its own and
  // stretches to the 80.
  EXPECT_EQ(Frame(3), (Vector4{10, 10, 50, 80}));
  // 10.5 rounds to 10 and 11.5 to 12: halves go to the even neighbour.
  EXPECT_EQ(Frame(4), (Vector4{70, 10, 320, 80}));
  // Half of the parent's height of 80 is 40, and the width stretches to the parent's.
  EXPECT_EQ(Frame(5), (Vector4{0, 12, 320, 40}));
  EXPECT_THAT(ChildViews(2), ElementsAre(3, 4));

  // A frame that did not change is not sent again, unless a transform was set.
  host->logs.clear();
  manager->updateView(3, "ZevView", MapOf({{"width", 60}}));
  manager->updateView(5, "ZevView", MapOf({{"transform", Value::List()}}));
  manager->OnBatchComplete();
  // Ten more for view 3 move view 4 to 80.5 and leave it 309.5, so 80 and 310. The frames of 3, 4
  // and 5 change, while the root and 2 keep theirs; with the two prop updates that makes the 5
  // operations in the log.
  EXPECT_EQ(Frame(4), (Vector4{80, 10, 310, 80}));
  EXPECT_EQ(host->Logged("DispatchViewUpdates: 0  5"), 1) << "two updates, three frames";

  // A resize of the parent reaches every view whose frame it changes.
  host->SetParentSize({200, 300});
  manager->OnRootDimensionsChange();
  // The width is now 200 - 20 - 60 - 10.5 = 109.5, which rounds to 110.
  EXPECT_EQ(Frame(4), (Vector4{80, 10, 110, 80}));
  EXPECT_EQ(Frame(5), (Vector4{0, 12, 110, 40}));
}

TEST_F(UiManagerTest, ManagesChildrenByMovingAddingAndDeletingSubtrees) {
  // View 5 is created with the others but stays without a parent until it is added below.
  for (int32_t tag : {2, 3, 4, 5, 6, 7}) Create(tag);
  manager->setChildren(root, Tags({2, 3, 4}));
  manager->setChildren(4, Tags({6}));
  manager->setChildren(6, Tags({7}));
  manager->OnBatchComplete();

  // The child at 0 goes to 2 after the removal: second, third, first.
  manager->manageChildren(root, Tags({0}), Tags({2}), {}, {}, {});
  manager->OnBatchComplete();
  EXPECT_THAT(ChildViews(root), ElementsAre(3, 4, 2));

  // Removing 4 deletes its subtree; 5 comes in at 0.
  const engine::Handle<engine::SceneObject> deep(View(7).GetGameObject());
  // The index to remove counts in the order before the call: in 3, 4, 2 the child at 1 is 4. The
  // index to add at counts after the removal, so 5 goes in front of 3, 2.
  manager->manageChildren(root, {}, {}, Tags({5}), Tags({0}), Tags({1}));
  manager->OnBatchComplete();
  EXPECT_THAT(ChildViews(root), ElementsAre(5, 3, 2));
  for (int32_t tag : {4, 6, 7}) {
    EXPECT_FALSE(manager->HasShadowNode(tag)) << tag;
    EXPECT_EQ(manager->GetViewFromViewTag(tag), nullptr) << tag;
  }
  // The views are forgotten with the batch, but their objects need a frame to go. The handle
  // watches 7, the deepest one, so its end shows that the deletion went down the whole subtree.
  Step();
  EXPECT_FALSE(deep) << "the deleted views' objects are gone";
  // The root, 2, 3 and 5 are left.
  EXPECT_EQ(manager->GetOperationQueue().ViewCount(), 4u);

  // All lists null still counts as a change; a short moveTo is an error that queues nothing.
  manager->manageChildren(root, {}, {}, {}, {}, {});
  EXPECT_EQ(manager->GetOperationQueue().PendingCount(), 1u);
  EXPECT_THAT(test::ErrorOf([&] {
                manager->manageChildren(root, Tags({0, 1}), Tags({2}), {}, {}, {});
              }),
              HasSubstr("out of range"));
  EXPECT_EQ(manager->GetOperationQueue().PendingCount(), 1u);
}

TEST_F(UiManagerTest, KeepsVirtualNodesOutOfTheViewOperations) {
  Create(2, {}, "ProbeText");
  Create(3, {}, "ProbeRawText");
  Create(4, {}, "ProbeRawText");
  manager->setChildren(root, Tags({2}));
  manager->setChildren(2, Tags({3}));
  manager->OnBatchComplete();
  EXPECT_EQ(Frame(2), (Vector4{0, 0, 400, 10})) << "measured with one child";

  // Adding, moving and removing raw text changes the text alone: there is no view to find.
  manager->manageChildren(2, {}, {}, Tags({4}), Tags({0}), {});
  manager->OnBatchComplete();
  // The children are now 4, 3. Moving 3 from 1 to 0 while removing the child at 0, which is 4 in
  // the old order, leaves 3 alone.
  manager->manageChildren(2, Tags({1}), Tags({0}), {}, {}, Tags({0}));
  manager->OnBatchComplete();
  // Each of the three batches measures the text once. The single create is for 2, since raw text
  // has a shadow node but no view.
  EXPECT_THAT(log, ElementsAre("measure 2", "create", "measure 2", "measure 2"))
      << "measured before the views are made";
  EXPECT_TRUE(manager->HasShadowNode(3));
  EXPECT_FALSE(manager->HasShadowNode(4));
  EXPECT_EQ(manager->GetShadowNodeByTag(2).ChildCount(), 1);
  EXPECT_EQ(manager->GetOperationQueue().PendingCount(), 0u);
}

TEST_F(UiManagerTest, ADeletedNodeLeavesTheExtraUpdateQueue) {
  Create(2, {}, "ProbeText");
  Create(3, {}, "ProbeRawText");
  manager->setChildren(root, Tags({2}));
  manager->OnBatchComplete();
  // The text's child changes and then the text is deleted in the same batch.
  manager->setChildren(2, Tags({3}));
  EXPECT_TRUE(ExtraUpdaterShadowNodeQueue::Contains(manager->GetShadowNodeByTag(2)));
  // The text goes while it still waits for its extra update. If its entry stayed in the queue, the
  // end of the batch would reach a freed node.
  manager->manageChildren(root, {}, {}, {}, {}, Tags({0}));
  manager->OnBatchComplete();
  EXPECT_THAT(log, ElementsAre("create")) << "no extra update for a freed node";
  // Only the root has a view left; raw text 3 never had one.
  EXPECT_EQ(manager->GetOperationQueue().ViewCount(), 1u);
}

TEST_F(UiManagerTest, DispatchesCommandsCreationsAnimationsAndTheRestInTheirOrder) {
  Create(2, {}, "Probe");
  manager->setChildren(root, Tags({2}));
  manager->OnBatchComplete();
  log.clear();

  manager->updateView(2, "Probe", MapOf({{"note", "before"}}));
  manager->dispatchViewManagerCommand(2, "poke", Value::List({1}));
  manager->dispatchViewManagerCommand(2, "poke", Value::List({2}));
  Create(3, MapOf({{"note", "new"}}), "Probe");
  manager->dispatchViewManagerCommand(3, "poke", Value::List({3}));
  manager->AddAnimatedPrependOperation([&] { log.push_back("prepended"); });
  manager->AddAnimatedOperation([&] { log.push_back("appended"); });
  manager->OnBatchComplete();
  // Commands to a view that already exists run first, the latest in front, so 2 comes before 1.
  // Creations follow with their initial props, then the prepended animation, then the rest as
  // queued. The command to 3 waits in that last group, because its view is made in this same
  // batch.
  EXPECT_THAT(log, ElementsAre("poke 2 2", "poke 2 1", "create", "note 3 new", "prepended", "note 2 before", "poke 3 3",
                               "appended"));
}

TEST_F(UiManagerTest, AFailedDispatchRunsNoOperationTwice) {
  Create(2, {}, "Probe");
  manager->updateView(2, "NoSuchManager", MapOf({{"note", "lost"}}));
  manager->updateView(2, "Probe", MapOf({{"note", "after"}}));
  // The unknown manager is not noticed by updateView itself; the error comes when the batch
  // dispatches the operation.
  EXPECT_THAT(test::ErrorOf([&] { manager->OnBatchComplete(); }), HasSubstr("NoSuchManager"));
  manager->updateView(2, "Probe", MapOf({{"note", "next"}}));
  manager->OnBatchComplete();
  // The root and 2 were made once; what followed the failure in its list is dropped, not run later.
  EXPECT_THAT(log, ElementsAre("create", "note 2 next"));
  EXPECT_EQ(host->Logged("updateView 9 has destory!"), 0);
  // An update for a tag that has no node throws nothing and leaves one log line, matched here in
  // the spelling the log uses.
  manager->updateView(9, "Probe", {});
  EXPECT_EQ(host->Logged("updateView 9 has destory!"), 1);
}

TEST_F(UiManagerTest, DestroyEndsTheViewsAndFreesTheLayoutNodes) {
  // The root's layout node was made in SetUp and is part of this count, so freeing everything ends
  // one below it.
  const int nodesBefore = engine::FlexNode::InstanceCount();
  for (int32_t tag : {2, 3}) Create(tag);
  manager->setChildren(root, Tags({2, 3}));
  manager->OnBatchComplete();
  const engine::Handle<engine::SceneObject> rootObject(View(root).GetGameObject());
  // The game may have destroyed the page's parent, and the views with it, before the page goes.
  engine::DestroyImmediate(host->parent);
  // TearDown calls Destroy again after this test, so a second call has to be harmless too.
  manager->Destroy();
  EXPECT_EQ(manager->NodeCount(), 0u);
  EXPECT_EQ(engine::FlexNode::InstanceCount(), nodesBefore - 1) << "the root's node too";
  Step();
  EXPECT_FALSE(rootObject);
}

}  // namespace
}  // namespace reacthost
