#pragma once

#include "reacthost/runtime/ZevHost.h"

namespace bench {

/// A page host that takes every call and does nothing with it, and whose page counts as open: a bench overrides what
/// it needs.
class QuietHost : public reacthost::ZevHost {
 public:
  void CallNativeModule(int32_t, int32_t, const engine::Value&) override {}
  bool HasOpened() const override { return true; }
  void CloseIfNecessary() override {}
  void CallJSFunction(const std::string&, const std::string&, const engine::ValueList&) override {}
  void InvokeJSCallback(int32_t, const engine::ValueList&) override {}
  bool AfterOneFrame(engine::Action<>) override { return false; }
  void AddFrameListener(engine::Ref<reacthost::IFrameListener>) override {}
  void AddFrameIdleListener(engine::Ref<reacthost::IFrameIdleListener>) override {}
  void Log(std::string_view) override {}
};

}  // namespace bench
