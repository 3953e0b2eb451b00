#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "engine/base/Value.h"

namespace reacthost {

/// Sends a direct event to JavaScript at once: receiveEvent(tag, name[, payload]). Nothing without a host.
void SendViewEvent(int32_t tag, const std::string& eventName, std::optional<engine::Value> payload);
/// {name: {"registrationName": name}} for each name.
engine::Value ExportEvents(std::initializer_list<const char*> names);
[[noreturn]] void FailNotA(int32_t tag, const char* kind);
/// The view as `T`, else an Error naming the view and the kind wanted.
template <class T, class View>
T& ViewAs(View& view, const char* kind) {
  auto* found = dynamic_cast<T*>(&view);
  if (!found) FailNotA(view.GetId(), kind);
  return *found;
}

}  // namespace reacthost
