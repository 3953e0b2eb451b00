#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Class.h"
#include "sdk/bridge/BridgeCallBack.h"

namespace SparlinkLib {

/// Which entries of a mock file count: those marked `enable`, all of them, or none.
enum class MockMode : int32_t { Optional = 0, EnableAll = 1, DisableAll = 2 };

/// The canned reply of one call name.
class MockMethod : public engine::Record {
 public:
  static void Reflect(engine::Class<MockMethod>& type);

  std::string target;
  int32_t type = 0;
  bool enable = false;
  Value param;
  Value data;
};

/// The canned events of one listener name; an event may carry a text "tag" to be picked by.
class MockEvent : public engine::Record {
 public:
  static void Reflect(engine::Class<MockEvent>& type);

  std::string target;
  bool enable = false;
  std::vector<Value> data;
};

/// One mock file.
class MockModule : public engine::Record {
 public:
  static void Reflect(engine::Class<MockModule>& type);

  std::string name;
  MockMode mode = MockMode::Optional;
  std::vector<engine::Ref<MockEvent>> events;
  std::vector<engine::Ref<MockMethod>> methods;
};

/// Canned replies and events for working without the Android side, read from the JSON files of the folder "Mock"
/// in the read-only folder. Each file is one module: {"name", "mode", "methods": [{"target", "enable", "data"}],
/// "events": [{"target", "enable", "data": [event...]}]}. Later files and entries win.
class MockUtils {
 public:
  static void Reflect(engine::Class<MockUtils>& type);

  /// Throws on a file that is not a module; what was read before it stays.
  static void InitMockData();
  static void ClearMockData();

  /// Answers the callback's success path at once when the call has canned data.
  static bool Call(std::string_view target, const Value& param, const engine::Ref<BridgeCallBack>& callback);
  /// The canned data of the call, or none.
  static std::optional<Value> CallSync(std::string_view target);
  /// Delivers the event tagged `tag`, or else the first, to the listener.
  static void InvokeMockEvent(std::string_view target, std::string_view tag);
  static Value GetEventMockData(std::string_view target, std::string_view tag);
  /// Delivers `data` itself, when the event has canned data.
  static void InvokeMockEventData(std::string_view target, const Value& data);
};

}  // namespace SparlinkLib
