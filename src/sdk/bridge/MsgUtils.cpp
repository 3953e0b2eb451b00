/*
 * Builds the bridge's outgoing messages, reads incoming text into BridgeMsg objects, and masks
 * secrets in text meant for the log. Outgoing messages come in two forms: a JSON text made through
 * CallModel, with the param as a text inside it, and Value objects that carry the param nested.
 * Incoming text is parsed once and then read key by key through DataUtils, which throws on values
 * of the wrong kind. ParseMsg passes such errors on under one prefix, while ParseResult turns text
 * that does not parse into null.
 */
#include "sdk/bridge/MsgUtils.h"

#include <array>

#include "engine/base/Clock.h"
#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"
#include "sdk/bridge/LogUtils.h"

namespace SparlinkLib {
namespace {

using engine::Fail;

// Keys are compared exactly, case included, so each spelling needs its own entry, and the array
// size must grow with the list.
constexpr std::array<std::string_view, 5> kSecretKeys = {"token", "accessToken", "idCardNum", "identityNumber",
                                                         "cdKey"};
constexpr std::string_view kMask = "***";

bool IsSecret(std::string_view key) {
  for (std::string_view secret : kSecretKeys)
    if (key == secret) return true;
  return false;
}

/// The present value of `key`; null when it is absent. A null that stands for absence in the protocol's own forms
/// ("failMsg": null, and an empty "target") reads as absent too.
const Value* Present(const Value& object, std::string_view key, bool nullIsAbsent) {
  const Value* value = object.Find(key);
  if (!value) return nullptr;
  if (value->IsNull()) {
    if (nullIsAbsent) return nullptr;
    Fail("\"{}\" is null", key);
  }
  return value;
}

// Takes a JSON integer or a text holding one; other kinds leave `number` empty and fail. The range
// is checked before the cast, so 3000000000 reads as 64 bits but throws for int32_t, whose largest
// value is 2147483647, rather than wrapping.
template <class T>
T ReadInteger(const Value& object, std::string_view key) {
  const Value* value = Present(object, key, false);
  if (!value) return 0;
  std::optional<int64_t> number;
  if (value->IsInteger()) {
    number = value->AsInt64();
  } else if (value->IsText()) {
    number = engine::ParseInt64(value->AsText());
  }
  if (!number || *number < std::numeric_limits<T>::min() || *number > std::numeric_limits<T>::max())
    Fail("\"{}\" is not a whole number of {} bits: {}", key, sizeof(T) * 8, value->ToString());
  return static_cast<T>(*number);
}

// Declared ahead because MaskText and MaskInPlace call each other.
void MaskInPlace(Value& value, int depth);

/// A text that holds a JSON object or list, masked and written again; other texts as they are.
void MaskText(Value& text, int depth) {
  const std::string& plain = text.AsText();
  const size_t start = plain.find_first_not_of(" \t\r\n");
  // Only a text whose first non-blank character opens an object or a list is worth parsing; "77"
  // or an empty text is left as it is.
  if (start == std::string::npos || (plain[start] != '{' && plain[start] != '[')) return;
  try {
    Value inner = engine::ParseJson(plain);
    // The depth runs on into the inner JSON instead of starting at 0, so texts nested in texts
    // share one limit and the recursion ends.
    MaskInPlace(inner, depth + 1);
    // Written last, because `plain` refers to the text being replaced, and a failed parse must
    // leave it unchanged.
    text = engine::WriteJson(inner);
  } catch (const engine::Error&) {
    // Not JSON after all; it holds no keys to mask.
  }
}

void MaskInPlace(Value& value, int depth) {
  if (depth > Value::kMaxDepth) return;
  if (value.IsMap()) {
    for (auto& [key, member] : value.AsMap()) {
      // A secret that is an object or a list is replaced whole, without descending into it. A null
      // stays null, so the log still shows that no value was sent.
      if (IsSecret(key) && !member.IsNull()) {
        member = Value(kMask);
      } else {
        MaskInPlace(member, depth + 1);
      }
    }
  } else if (value.IsList()) {
    for (Value& element : value.AsList()) MaskInPlace(element, depth + 1);
  } else if (value.IsText()) {
    MaskText(value, depth);
  }
}

// Null gives an empty text, which the object builders below take as the sign to leave the key out.
std::string ParamText(const Value& param) { return param.IsNull() ? std::string() : engine::WriteJson(param); }

// Repeats the ids, source, type and target of the message being answered, so that the other side
// can match the answer to its call. The version is this side's own.
Value AnswerHead(const BridgeMsg& msg) {
  return Value::Map({{"host_sdk_ver", BridgeVersion::VERSION_CODE},
                     {"msg_id", msg.Id},
                     {"source", msg.Source},
                     {"type", msg.Type},
                     {"target", msg.Target},
                     {"callback_id", msg.CallbackId}});
}

}  // namespace

// `param` is already JSON text and is written as a string, so {"a":1} goes out as "{\"a\":1}" and
// the receiver has to parse it a second time.
std::string CallModel::ToJson() const {
  return engine::WriteJson(Value::Map({{"host_sdk_ver", host_sdk_ver},
                                       {"msg_id", msg_id},
                                       {"source", source},
                                       {"type", type},
                                       {"target", target},
                                       {"callback_id", callback_id},
                                       {"param", param}}));
}

void BridgeMsg::Reflect(engine::Class<BridgeMsg>& type) {
  type.Field("Id", &BridgeMsg::Id)
      .Field("Type", &BridgeMsg::Type)
      .Field("CallbackId", &BridgeMsg::CallbackId)
      .Field("Code", &BridgeMsg::Code)
      .Field("Source", &BridgeMsg::Source)
      .Field("Target", &BridgeMsg::Target)
      .Field("FailMsg", &BridgeMsg::FailMsg)
      .Field("Data", &BridgeMsg::Data)
      .Field("Param", &BridgeMsg::Param)
      .Field("HostSdkVer", &BridgeMsg::HostSdkVer)
      .Field("NativeSdkVer", &BridgeMsg::NativeSdkVer);
}

int32_t DataUtils::GetInt(const Value& object, std::string_view key) { return ReadInteger<int32_t>(object, key); }

int64_t DataUtils::GetLong(const Value& object, std::string_view key) { return ReadInteger<int64_t>(object, key); }

// Only "failMsg" and "target" may be null and then read as empty; a null under another key throws.
// Values that are not text are turned into text.
std::string DataUtils::GetString(const Value& object, std::string_view key) {
  const Value* value = Present(object, key, key == "failMsg" || key == "target");
  return value ? value->ToString() : std::string();
}

double DataUtils::GetDouble(const Value& object, std::string_view key) {
  const Value* value = Present(object, key, false);
  if (!value) return 0;
  if (value->IsNumber()) return value->AsDouble();
  const std::optional<double> number = value->IsText() ? engine::ParseDouble(value->AsText()) : std::nullopt;
  if (!number) Fail("\"{}\" is not a number: {}", key, value->ToString());
  return *number;
}

// Converts nothing and does not throw for a missing key, so an absent key and a null one look
// alike to the caller.
Value DataUtils::GetData(const Value& object, std::string_view key) {
  const Value* value = object.Find(key);
  return value ? *value : Value();
}

Value DataUtils::GetObject(const Value& object, std::string_view key) { return GetData(object, key); }

std::string StringExt::UnicodeToUtf8(std::string_view text) { return engine::RepairUtf8(text); }

void MsgUtils::Reflect(engine::Class<MsgUtils>& type) {
  type.Static("GetMsgId", &GetMsgId)
      .Static("GetCallBackId", &GetCallBackId)
      .Static("PacketCallMsgV2", &PacketCallMsgV2)
      .Static("PacketCallSyncMsgV2", &PacketCallSyncMsgV2)
      .Static("ParseMsg", &ParseMsg)
      .Static("ParseResult", &ParseResult);
}

int64_t MsgUtils::GetMsgId() { return engine::Clock::LocalTicks(); }

// "callback_id" is always written here, with 0 meaning that no reply is awaited; a negative id
// becomes 0 too. PacketCallMsg leaves the key out in that case.
std::string MsgUtils::PacketCallMsgV2(int32_t type, std::string_view target, const Value& param, int64_t callbackId) {
  CallModel model;
  model.msg_id = GetMsgId();
  model.type = type;
  model.target = target;
  model.callback_id = callbackId > 0 ? callbackId : 0;
  model.param = ParamText(param);
  return model.ToJson();
}

Value MsgUtils::PacketCallMsg(int32_t type, std::string_view target, const Value& param, int64_t callbackId) {
  Value message = Value::Map({{"host_sdk_ver", BridgeVersion::VERSION_CODE},
                              {"msg_id", GetMsgId()},
                              {"source", 1},
                              {"type", type},
                              {"target", target}});
  if (callbackId > 0) message.Set("callback_id", callbackId);
  if (!ParamText(param).empty()) message.Set("param", param);
  return message;
}

Value MsgUtils::PacketCallSyncMsg(int32_t type, std::string_view target, const Value& param) {
  Value message = Value::Map({{"host_sdk_ver", BridgeVersion::VERSION_CODE},
                              {"msg_id", GetMsgId()},
                              {"type", type},
                              {"source", 1},
                              {"target", target}});
  if (!ParamText(param).empty()) message.Set("param", param);
  return message;
}

// "failMsg" is sent as an explicit null, but "data" is left out when there is none.
// PacketFailedMsg differs: it always sends "data", as null.
Value MsgUtils::PacketSuccessBackMsg(const BridgeMsg& msg, const Value& data) {
  Value message = AnswerHead(msg);
  message.Set("code", 0);
  message.Set("failMsg", Value());
  if (!data.IsNull()) message.Set("data", data);
  return message;
}

Value MsgUtils::PacketFailedMsg(const BridgeMsg& msg, int32_t code, std::string_view failMsg) {
  Value message = AnswerHead(msg);
  message.Set("code", code);
  message.Set("failMsg", failMsg);
  message.Set("data", Value());
  return message;
}

// Carries code 0 and a null "failMsg", so an event has the same outcome fields as a successful
// answer.
Value MsgUtils::PacketEventMsg(std::string_view target, const Value& data) {
  Value message = Value::Map(
      {{"host_sdk_ver", BridgeVersion::VERSION_CODE}, {"msg_id", GetMsgId()}, {"type", 3}, {"target", target}});
  if (!ParamText(data).empty()) message.Set("data", data);
  message.Set("code", 0);
  message.Set("failMsg", Value());
  message.Set("source", 1);
  return message;
}

engine::Ref<BridgeMsg> MsgUtils::ParseMsg(std::string_view json) {
  try {
    const Value object = engine::ParseJson(json);
    // Thrown inside the try, so this error gets the same prefix as a parse error.
    if (!object.IsMap()) Fail("expected a JSON object, got a {}", object.KindName());
    auto msg = engine::New<BridgeMsg>();
    // Absent keys give defaults, so "{}" parses into a message of zeros and empty texts instead of
    // failing.
    msg->Id = DataUtils::GetLong(object, "msg_id");
    msg->Type = DataUtils::GetInt(object, "type");
    msg->CallbackId = DataUtils::GetLong(object, "callback_id");
    msg->Code = DataUtils::GetInt(object, "code");
    msg->Source = DataUtils::GetInt(object, "source");
    msg->NativeSdkVer = DataUtils::GetInt(object, "native_sdk_ver");
    // Set from this side's constant; a "host_sdk_ver" in the text is not read.
    msg->HostSdkVer = BridgeVersion::VERSION_CODE;
    msg->Target = DataUtils::GetString(object, "target");
    msg->FailMsg = DataUtils::GetString(object, "failMsg");
    msg->Data = DataUtils::GetData(object, "data");
    msg->Param = DataUtils::GetData(object, "param");
    return msg;
  } catch (const engine::Error& error) {
    Fail("a message from the Android side is malformed: {}", error.what());
  }
}

Value MsgUtils::ParseResult(std::string_view json) {
  if (json.empty()) return {};
  Value object;
  try {
    object = engine::ParseJson(json);
  } catch (const engine::Error&) {
    return {};
  }
  if (!object.IsMap()) return {};
  // These reads stand outside the try, so a "code" that is not an integer throws instead of giving
  // null.
  const int32_t code = DataUtils::GetInt(object, "code");
  const std::string failMsg = DataUtils::GetString(object, "failMsg");
  // A non-zero code is only logged. With {"code":5,"value":1} the line is written and 1 is still
  // returned.
  if (code != 0) LogUtils::E(fmt::format("{{code:{}],failMsg:{}}}", code, failMsg));
  return DataUtils::GetObject(object, "value");
}

std::string MsgUtils::Masked(std::string_view json) {
  try {
    // Masking writes into the value, so it works on a deep copy of its own.
    Value value = engine::ParseJson(json).DeepCopy();
    MaskInPlace(value, 0);
    return engine::WriteJson(value);
  } catch (const engine::Error&) {
    // Keys cannot be found in text that does not parse, so only its size is shown and none of its
    // content.
    return fmt::format("(not JSON, {} bytes)", json.size());
  }
}

}  // namespace SparlinkLib
