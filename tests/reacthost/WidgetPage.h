#pragma once

#include <optional>
#include <string>
#include <vector>

#include "reacthost/ViewHost.h"
#include "reacthost/ViewProbes.h"
#include "reacthost/views/UiManagerModule.h"
#include "support/ClientTest.h"

namespace test {

/// A page over a 400 by 300 screen with the given view managers besides "ZevView", driven batch by batch as
/// JavaScript would. Views go under the root.
class WidgetPage : public ClientTest {
 protected:
  WidgetPage() {
    environment.width = 400;
    environment.height = 300;
  }
  virtual std::vector<engine::Ref<reacthost::ViewManager>> Managers() = 0;
  void SetUp() override {
    ClientTest::SetUp();
    host.emplace();
    manager = &host->Open(Managers());
    root = manager->GetRootPanelTag("WexApp");
  }
  void TearDown() override {
    if (!manager) return;
    manager->Destroy();
    host.reset();
    Step();
  }
  void Create(int32_t tag, const char* className, const engine::Value& props = engine::Value::Map()) {
    manager->createView(tag, className, root, props);
  }
  /// Creates the view under the root and ends the batch.
  void Place(int32_t tag, const char* className, const engine::Value& props = engine::Value::Map()) {
    Create(tag, className, props);
    manager->setChildren(root, Tags({tag}));
    manager->OnBatchComplete();
  }
  void Update(int32_t tag, const char* className, const engine::Value& props) {
    manager->updateView(tag, className, props);
    manager->OnBatchComplete();
  }
  void Command(int32_t tag, const char* command, engine::ValueList args = {}) {
    manager->dispatchViewManagerCommand(tag, command, engine::Value(std::move(args)));
    manager->OnBatchComplete();
  }
  reacthost::BaseView& View(int32_t tag) { return *manager->GetViewFromViewTag(tag); }
  /// Each call into JavaScript's arguments as JSON, from the `from`-th on.
  std::vector<std::string> Events(size_t from = 0) {
    std::vector<std::string> calls;
    for (size_t i = from; i < host->jsCalls.size(); ++i)
      calls.push_back(engine::Value(host->jsCalls[i].args).ToString());
    return calls;
  }
  /// The calls that sent that event.
  int Sent(std::string_view eventName) {
    int count = 0;
    for (const auto& call : host->jsCalls)
      count += call.args.size() > 1 && call.args[1].IsText() && call.args[1].AsText() == eventName;
    return count;
  }

  std::optional<ViewHost> host;
  reacthost::UiManagerModule* manager = nullptr;
  int32_t root = 0;
};

}  // namespace test
