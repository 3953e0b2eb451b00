/*
 * Loads canned replies and events from JSON files into two maps held by one shared object, keyed
 * by target name, and serves bridge calls and events from them. InitMockData hands each parsed
 * file to ReadModule, which fills the maps; the lookups then read them and deliver through
 * Sparlink::CallMock or BridgeCore::InvokeMockEvent. Loading does not clear, so a second
 * InitMockData merges over the first unless ClearMockData runs in between.
 */
#include "sdk/bridge/MockUtils.h"

#include <algorithm>

#include <map>
#include "engine/base/Error.h"

#include "engine/base/File.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Regex.h"
#include "engine/base/Singleton.h"
#include "engine/reflect/Convert.h"
#include "engine/scene/Application.h"
#include "sdk/bridge/BridgeCore.h"
#include "sdk/bridge/Sparlink.h"

namespace SparlinkLib {
namespace {

struct MockData {
  // The transparent comparator lets the lookups pass a string_view without building a string
  // first.
  std::map<std::string, Value, std::less<>> methods;
  std::map<std::string, engine::ValueList, std::less<>> events;
};

MockData& Data() { return engine::Singleton<MockData>(); }

// Does not look for DisableAll: ReadModule must return before this is asked, or entries marked
// `enable` would still count.
bool Used(const MockModule& module, bool enable) { return module.mode == MockMode::EnableAll || enable; }

void ReadModule(const Value& file) {
  if (!file.IsMap()) engine::Fail("a mock module must be a JSON object, got a {}", file.KindName());
  const auto module = engine::New<MockModule>();
  engine::AssignFields(*module, file);
  if (module->mode == MockMode::DisableAll) return;
  MockData& data = Data();
  // Null entries are skipped. A repeated target replaces the earlier one whole, so two event lists
  // for one target are not joined.
  for (const engine::Ref<MockMethod>& method : module->methods)
    if (method && Used(*module, method->enable)) data.methods.insert_or_assign(method->target, method->data);
  for (const engine::Ref<MockEvent>& event : module->events)
    if (event && Used(*module, event->enable)) data.events.insert_or_assign(event->target, event->data);
}

}  // namespace

void MockMethod::Reflect(engine::Class<MockMethod>& type) {
  type.Field("target", &MockMethod::target)
      .Field("type", &MockMethod::type)
      .Field("enable", &MockMethod::enable)
      .Field("param", &MockMethod::param)
      .Field("data", &MockMethod::data);
}

void MockEvent::Reflect(engine::Class<MockEvent>& type) {
  type.Field("target", &MockEvent::target).Field("enable", &MockEvent::enable).Field("data", &MockEvent::data);
}

void MockModule::Reflect(engine::Class<MockModule>& type) {
  type.Field("name", &MockModule::name)
      .Field("mode", &MockModule::mode)
      .Field("events", &MockModule::events)
      .Field("methods", &MockModule::methods);
}

void MockUtils::Reflect(engine::Class<MockUtils>& type) {
  // InvokeMockEvent is registered twice, so the one name takes either a tag to pick by or the data
  // itself.
  type.Static("InitMockData", &InitMockData)
      .Static("ClearMockData", &ClearMockData)
      .Static("Call", &Call)
      .Static("InvokeMockEvent", [](std::string_view target, std::string_view tag) { InvokeMockEvent(target, tag); })
      .Static("InvokeMockEvent", &InvokeMockEventData)
      .Static("GetEventMockData", &GetEventMockData);
}

void MockUtils::InitMockData() {
  const std::string folder = engine::Application::ReadOnlyFolder() + "/Mock";
  if (!engine::FolderExists(folder)) return;
  const engine::Regex json("(.json)$");
  for (const std::string& file : engine::ListFiles(folder)) {
    const std::string path = folder + "/" + file;
    if (!json.IsMatch(path)) continue;
    engine::Log::Info("Mock File:" + path);
    try {
      ReadModule(engine::ParseJson(engine::ReadFile(path)));
    } catch (const engine::Error& error) {
      // Thrown again with the path in front; this ends the loop, so the files after the bad one
      // are not read.
      engine::Fail("{}: {}", path, error.what());
    }
  }
}

void MockUtils::ClearMockData() {
  Data().methods.clear();
  Data().events.clear();
}

bool MockUtils::Call(std::string_view target, const Value& param, const engine::Ref<BridgeCallBack>& callback) {
  const auto found = Data().methods.find(target);
  if (found == Data().methods.end()) return false;
  Sparlink::CallMock(target, param, found->second, callback);
  return true;
}

// A canned null comes back as an optional that holds a null Value, which differs from nullopt for
// a target without canned data.
std::optional<Value> MockUtils::CallSync(std::string_view target) {
  const auto found = Data().methods.find(target);
  if (found == Data().methods.end()) return std::nullopt;
  return found->second;
}

// With entries tagged "a" and "b", the tag "b" gives the second entry and "c" falls back to the
// first. An unknown target or an empty list gives null.
Value MockUtils::GetEventMockData(std::string_view target, std::string_view tag) {
  const auto found = Data().events.find(target);
  if (found == Data().events.end() || found->second.empty()) return {};
  for (const Value& entry : found->second) {
    const Value* entryTag = entry.Find("tag");
    if (entryTag && !entryTag->IsNull() && entryTag->AsText() == tag) return entry;
  }
  return found->second.front();
}

void MockUtils::InvokeMockEvent(std::string_view target, std::string_view tag) {
  const Value entry = GetEventMockData(target, tag);
  // Null means nothing was found, so the listener is left alone.
  if (!entry.IsNull()) BridgeCore::InvokeMockEvent(target, entry);
}

void MockUtils::InvokeMockEventData(std::string_view target, const Value& data) {
  if (Data().events.contains(target)) BridgeCore::InvokeMockEvent(target, data);
}

}  // namespace SparlinkLib
