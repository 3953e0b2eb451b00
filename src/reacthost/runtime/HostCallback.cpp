/*
 * Carries the answers of native modules back to JavaScript through the current page host. A
 * Promise holds two Callbacks and passes its outcome to one of them, while Callback makes sure
 * that its id is answered once and chooses between answering now and a frame later.
 */
#include "reacthost/runtime/HostCallback.h"

#include "reacthost/runtime/RHConfig.h"
#include "reacthost/runtime/ZevHost.h"

namespace reacthost {

void RHConfig::Reflect(engine::Class<RHConfig>& type) {
  type.StaticField("enableExperimentalQuickJSExecutor", &RHConfig::enableExperimentalQuickJSExecutor)
      .StaticField("openNewWhenReopen", &RHConfig::openNewWhenReopen);
}

void Callback::Reflect(engine::Class<Callback>& type) {
  type.NotConstructible()
      .StaticField("forceAsync", &Callback::forceAsync)
      .Method("Invoke", &Callback::Invoke)
      .Property("callbackId", [](const Callback& callback) { return callback.callbackId; });
}

void Callback::Invoke(const engine::ValueList& args) {
  // The flag is set before anything else, so a nested call during the answer does nothing, and a
  // call that finds no host still uses the callback up.
  if (std::exchange(invoked, true)) return;
  ZevHost* host = ZevHost::Current();
  if (!host) return;
  if (!RHConfig::enableExperimentalQuickJSExecutor && forceAsync) {
    // Takes copies of the id and arguments, not this object, which may be gone by then. The host
    // is looked up again because the page may have closed within the frame.
    host->AfterOneFrame([id = callbackId, args] {
      if (ZevHost* later = ZevHost::Current()) later->InvokeJSCallback(id, args);
    });
  } else {
    host->InvokeJSCallback(callbackId, args);
  }
}

void Promise::Reflect(engine::Class<Promise>& type) {
  type.NotConstructible().Method("Resolve", &Promise::Resolve).Method("Reject", &Promise::Reject);
}

void Promise::Resolve(const engine::Value& value) {
  // Both callbacks are given up before Invoke, so code that settles the promise again from within
  // the answer finds nothing to call. Reject keeps the same order.
  const engine::Ref<Callback> resolve = std::move(resolveCallback);
  rejectCallback = nullptr;
  if (resolve) resolve->Invoke({value});
}

void Promise::Reject(const std::string& errorMessage) {
  const engine::Ref<Callback> reject = std::move(rejectCallback);
  resolveCallback = nullptr;
  if (reject) {
    reject->Invoke({engine::Value::Map({{ERROR_MAP_KEY_CODE, -1}, {ERROR_MAP_KEY_MESSAGE, errorMessage}})});
  }
}

}  // namespace reacthost
