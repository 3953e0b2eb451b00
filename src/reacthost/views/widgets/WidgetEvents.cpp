/*
 * Builds the event maps that view managers export, sends one event to JavaScript by view tag, and
 * raises the error behind ViewAs.
 */
#include "reacthost/views/widgets/WidgetEvents.h"

#include "engine/base/Error.h"
#include "reacthost/runtime/ZevHost.h"

namespace reacthost {

void SendViewEvent(int32_t tag, const std::string& eventName, std::optional<engine::Value> payload) {
  ZevHost* host = ZevHost::Current();
  if (!host) return;
  engine::ValueList args{tag, eventName};
  // Without a payload JavaScript gets two arguments, not a null third one.
  if (payload) args.push_back(std::move(*payload));
  host->CallJSFunction("RCTEventEmitter", "receiveEvent", args);
}

engine::Value ExportEvents(std::initializer_list<const char*> names) {
  const engine::Value events = engine::Value::Map();
  for (const char* name : names) {
    const engine::Value registration = engine::Value::Map();
    registration.Set("registrationName", name);
    events.Set(name, registration);
  }
  return events;
}

// Relies on engine::Fail not returning, as the declaration is [[noreturn]].
void FailNotA(int32_t tag, const char* kind) { engine::Fail("view {} is not a {}", tag, kind); }

}  // namespace reacthost
