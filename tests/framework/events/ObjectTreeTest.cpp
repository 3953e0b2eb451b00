/*
 * Exercises an object tree and the events that travel through it: child order in a container,
 * events passed down to children, and methods bound to events by marks given at class
 * registration. The handlers append words to one shared string, so the expectations check both who
 * was called and in what order. The fixture registers the script classes and empties that string
 * before each test. Logged errors are taken out with TakeError, which returns how many matched.
 */
#include <gmock/gmock.h>

#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "engine/reflect/Class.h"
#include "framework/events/PZObj.h"
#include "support/ClientTest.h"

namespace pz::framework {
namespace {

using engine::New;
using engine::Value;

std::string heard;

struct Knight : PZObj {
  void OnHit(const Value& from, float damage) {
    heard += "hit:" + from.ToString() + ":" + engine::NumberText(damage) + " ";
  }
  void OnWin(const Value&, float) { heard += "win "; }
  void OnTwo(const Value&, float) { heard += "two "; }
};

struct Deaf : Knight {
  // Throws on an attempt to listen on the object itself, so the hit mark cannot be bound. The win
  // mark is global and does not go through this override, so it still binds.
  void AddEventListener(const std::string&, const EventHelper::CallBack&) override { engine::Fail("no ears"); }
};

// Derives from the root and not from PZObj, so it has no events of its own: its think mark is
// refused, while its global win mark works.
struct Sage : PZObjRoot {
  void Think(const Value&, float) { heard += "think "; }
  void Listen(const Value&, float) { heard += "listen "; }
  std::string ToString() const { return "the sage"; }
};

class ObjectTree : public test::ClientTest {
 protected:
  ObjectTree() {
    // The fixture is constructed anew for each test, so the registration is guarded to happen a
    // single time.
    RegisterOnce([] {
      using Mark = ObjEventAttribute;
      // A mark made with true ties the method to the object's own event, one with false to the
      // global event. OnTwo carries a list of two marks, which is refused as a whole: neither
      // event ever calls it.
      engine::Register<Knight, PZObj>("order.Knight")
          .Method("OnHit", &Knight::OnHit)
          .With("ObjEventAttribute", Mark::Mark("hit", true))
          .Method("OnWin", &Knight::OnWin)
          .With("ObjEventAttribute", Mark::Mark("win", false))
          .Method("OnTwo", &Knight::OnTwo)
          .With("ObjEventAttribute", Value::List({Mark::Mark("hit", true), Mark::Mark("win", false)}));
      engine::Register<Deaf, Knight>("order.Deaf");
      engine::Register<Sage, PZObjRoot>("order.Sage")
          .Method("ToString", &Sage::ToString)
          .Method("Think", &Sage::Think)
          .With("ObjEventAttribute", Mark::Mark("think", true))
          .Method("Listen", &Sage::Listen)
          .With("ObjEventAttribute", Mark::Mark("win", false));
    });
    heard.clear();
  }
};

TEST_F(ObjectTree, OnlyTheContainerPlacesItsChildrenAndGetChildRefusesEveryOutsideIndex) {
  const auto knight = New<Knight>();
  // Each refused call logs one error, hence the two below, and the index keeps its initial 0.
  knight->SetIndex(5, "pz-tree-indeX");
  knight->SetIndex(5, "");
  EXPECT_EQ(TakeError("外界无法访问这个index"), 2);
  EXPECT_EQ(knight->Index_z(), 0);

  // The children get 0, 1 and 2; removing the middle one shifts c from 2 to 1, and removing an
  // object that was never added changes nothing. With two children left, 2 and -1 are both
  // outside, and GetChild answers nil instead of raising an error.
  Lua(R"(
    local framework = Host.pz.framework
    local box, a, b, c = framework.PZObjContainer(), framework.PZObj(), framework.PZObj(), framework.PZObj()
    box:AddChild(a) box:AddChild(b) box:AddChild(c)
    assert(c.Index_z == 2)
    box:RemoveChild(b)
    box:RemoveChild(framework.PZObj())
    assert(c.Index_z == 1 and a.Index_z == 0 and box:GetChild(1) == c)
    for _, index in ipairs({2, -1}) do assert(box:GetChild(index) == nil, index) end)");
}

TEST_F(ObjectTree, AContainerPassesEventsToItsChildrenOnly) {
  const auto box = New<PZObjContainer>();
  const auto first = New<PZObj>();
  const auto second = New<PZObj>();
  box->AddChild(*first);
  box->AddChild(*second);
  box->AddEventListener("x", [](const Value&, float) { heard += "box "; });
  // Removes the second child while the container is still dispatching. The second must then stay
  // silent, though it was a child when the dispatch began.
  first->AddEventListener("x", [&](const Value&, float) {
    heard += "first ";
    box->RemoveChild(*second);
  });
  second->AddEventListener("x", [](const Value&, float) { heard += "second "; });
  box->Dispatch("x");
  EXPECT_EQ(heard, "first ");
}

TEST_F(ObjectTree, StartBindsMarkedMethodsToTheirEventsOncePerStart) {
  const auto knight = New<Knight>();
  knight->Start();
  EXPECT_EQ(TakeError(" 方法 OnTwo 不能同时注册多个 ObjEventAttribute "), 1);
  EXPECT_EQ(Logged(" 对象 : { order.Knight注册自身事件 [hit] 成功 }"), 1);
  EXPECT_EQ(Logged(" 对象 : {order.Knight注册全局事件 [win] 成功 }"), 1);
  knight->Dispatch("hit", "orc", 2.5f);
  EventCenter::Dispatch("win");
  EXPECT_EQ(heard, "hit:orc:2.5 win ");

  heard.clear();
  knight->Start();
  TakeError("OnTwo");
  knight->Dispatch("hit", {}, 1);
  // A second Start adds bindings without dropping the earlier ones, so one hit calls OnHit twice.
  EXPECT_EQ(heard, "hit::1 hit::1 ");

  const auto sage = New<Sage>();
  sage->Start();
  EXPECT_EQ(TakeError(" 对象 : {the sage 不是事件对象，不能发自身事件 }"), 1);
  heard.clear();
  EventCenter::Dispatch("win");
  // The knight's two bindings come before the sage's one: global handlers run in the order they
  // were bound.
  EXPECT_EQ(heard, "win win listen ");
}

TEST_F(ObjectTree, AFailedBindingIsLoggedAndTheNextMethodIsBound) {
  const auto deaf = New<Deaf>();
  deaf->Start();
  EXPECT_EQ(TakeError("OnHit error: no ears"), 1);
  EXPECT_EQ(TakeError("OnTwo"), 1);
  EXPECT_EQ(TakeError(""), 1) << "the failure's stack trace";
  EventCenter::Dispatch("win");
  EXPECT_EQ(heard, "win ");
}

TEST_F(ObjectTree, ABoundObjectThatIsGoneIsNoLongerCalled) {
  // The one handle to this knight is a temporary that dies with the statement. Its global binding
  // must neither keep it alive nor call it afterwards.
  New<Knight>()->Start();
  TakeError("OnTwo");
  EventCenter::Dispatch("win");
  EXPECT_EQ(heard, "");
}

}  // namespace
}  // namespace pz::framework
