#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Value.h"
#include "engine/reflect/Class.h"

namespace SparlinkLib {

using engine::Value;

/// The game side's version of the bridge, carried by every outgoing message as "host_sdk_ver".
struct BridgeVersion {
  static constexpr int32_t VERSION_CODE = 1;
};

/// The main outgoing form, written in this order of keys.
struct CallModel {
  int32_t host_sdk_ver = BridgeVersion::VERSION_CODE;
  int64_t msg_id = 0;
  int32_t source = 1;
  int32_t type = 0;
  std::string target;
  int64_t callback_id = 0;
  std::string param;

  std::string ToJson() const;
};

/// A message from the Android side, parsed.
class BridgeMsg : public engine::Record {
 public:
  static void Reflect(engine::Class<BridgeMsg>& type);

  int64_t Id = 0;
  int32_t Type = 0;
  int64_t CallbackId = 0;
  int32_t Code = 0;
  int32_t Source = 0;
  std::string Target;
  std::string FailMsg;
  Value Data;
  Value Param;
  int32_t HostSdkVer = BridgeVersion::VERSION_CODE;
  int32_t NativeSdkVer = 0;
};

/// Typed reads of a parsed JSON object. An absent key gives the default; a present one is read from its plain text
/// ("77" and 77 alike), and one that does not read as asked, or is null, throws.
class DataUtils {
 public:
  static int32_t GetInt(const Value& object, std::string_view key);
  static int64_t GetLong(const Value& object, std::string_view key);
  static std::string GetString(const Value& object, std::string_view key);
  static double GetDouble(const Value& object, std::string_view key);
  static Value GetData(const Value& object, std::string_view key);
  /// The value by its kind; an object or a list as it is; none when absent.
  static Value GetObject(const Value& object, std::string_view key);
};

class StringExt {
 public:
  /// The text with every ill-formed UTF-8 sequence, such as an unpaired surrogate, made U+FFFD.
  static std::string UnicodeToUtf8(std::string_view text);
};

/// Builds the bridge's outgoing messages and reads its incoming ones.
class MsgUtils {
 public:
  static void Reflect(engine::Class<MsgUtils>& type);

  /// The local clock in 100-nanosecond ticks from the start of year 1.
  static int64_t GetMsgId();
  static int64_t GetCallBackId() { return GetMsgId(); }

  static std::string PacketCallMsgV2(int32_t type, std::string_view target, const Value& param, int64_t callbackId);
  static std::string PacketCallSyncMsgV2(int32_t type, std::string_view target, const Value& param) {
    return PacketCallMsgV2(type, target, param, 0);
  }
  /// The object forms for a web page host.
  static Value PacketCallMsg(int32_t type, std::string_view target, const Value& param, int64_t callbackId);
  static Value PacketCallSyncMsg(int32_t type, std::string_view target, const Value& param);
  /// The answers to a call from the Android side.
  static Value PacketSuccessBackMsg(const BridgeMsg& msg, const Value& data);
  static Value PacketFailedMsg(const BridgeMsg& msg, int32_t code, std::string_view failMsg);
  static Value PacketEventMsg(std::string_view target, const Value& data);

  /// Throws an Error naming what is wrong when the text is not a message.
  static engine::Ref<BridgeMsg> ParseMsg(std::string_view json);
  /// The "value" of a synchronous answer; null when it is absent, null, or the answer is no JSON object.
  static Value ParseResult(std::string_view json);

  /// A message's text as the debug lines show it: the values of secret keys are masked, also inside texts that
  /// hold JSON, such as "param".
  static std::string Masked(std::string_view json);
};

}  // namespace SparlinkLib
