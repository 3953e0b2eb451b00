#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Json.h"
#include "engine/java/Java.h"
#include "sdk/client/RXSDKMgr.h"
#include "support/ClientTest.h"

namespace test {

// The Android side of the SDK's tests: records every message the game sends, in order, synchronous questions
// included; answers calls, synchronous questions and "checkMethodEnable" as the test sets them; pushes events and raw
// text.
inline constexpr std::string_view kServicesStandIn = R"(
local sent, replies, answers, disabled = {}, {}, {}, {}
local function deliver(message) send("Sparlink", "HandleMsgFromNative", json.encode(message)) end
return {
  classes = {
    ["com.vornikast.sparlink.Sparlink"] = {
      handleMsgFromHost = function(text)
        sent[#sent + 1] = text
        local message = json.decode(text)
        local reply = replies[message.target]
        if reply and message.callback_id ~= 0 then
          deliver({source = 1, type = 0, callback_id = message.callback_id, code = reply.code,
                   failMsg = reply.code == 0 and json.null or "refused", data = reply.data})
        end
      end,
      handleMsgFromHostSync = function(text)
        local message = json.decode(text)
        if message.target == "checkMethodEnable" then
          return json.encode({code = 0, failMsg = "", value = not disabled[json.decode(message.param).key]})
        end
        sent[#sent + 1] = "sync:" .. text
        local answer = answers[message.target]
        if answer == nil then return '{"code":0,"failMsg":""}' end
        return '{"code":0,"failMsg":"","value":' .. answer .. '}'
      end,
    },
    ["test.Probe"] = {
      sent = function() local list = json.encode(sent) sent = {} return list end,
      reply = function(target, code, data) replies[target] = {code = code, data = json.decode(data)} end,
      forget = function(target) replies[target] = nil end,
      answer = function(target, value) answers[target] = value end,
      event = function(target, data)
        deliver({source = 2, type = 3, target = target, callback_id = 0, data = json.decode(data)})
      end,
      raw = function(text) send("Sparlink", "HandleMsgFromNative", text) end,
      disable = function(name) disabled[name] = true end,
    },
  },
}
)";

/// One message that the game sent: "listen:" or "unlisten:" before the target of a listener, "sync:" before that
/// of a synchronous question, and the parameter as its text.
struct SentMessage {
  std::string target;
  std::string param;
  friend bool operator==(const SentMessage&, const SentMessage&) = default;
};

inline void PrintTo(const SentMessage& message, std::ostream* out) { *out << message.target << " " << message.param; }

/// A client whose Java side is the stand-in above.
class ServiceTest : public ClientTest {
 protected:
  ServiceTest() { environment.androidScript = data.Write("android.lua", kServicesStandIn); }

  static engine::JavaClass Probe() { return engine::JavaClass("test.Probe"); }

  /// What the game sent since the last look.
  static std::vector<SentMessage> Sent() {
    std::vector<SentMessage> messages;
    const engine::Value texts = engine::ParseJson(Probe().CallStatic<std::string>("sent"));
    if (!texts.IsList()) return messages;
    for (const engine::Value& text : texts.AsList()) {
      std::string_view raw = text.AsText();
      const bool sync = raw.starts_with("sync:");
      if (sync) raw.remove_prefix(5);
      const engine::Value message = engine::ParseJson(raw);
      const int type = message["type"].AsInt();
      const char* kind = sync ? "sync:" : type == 1 ? "listen:" : type == 2 ? "unlisten:" : "";
      messages.push_back({kind + message["target"].AsText(), message["param"].AsText()});
    }
    return messages;
  }
  /// Only the targets.
  static std::vector<std::string> Targets() {
    std::vector<std::string> targets;
    for (const SentMessage& message : Sent()) targets.push_back(message.target);
    return targets;
  }
  /// The parameter of the last message to `target` since the last look, parsed; null when there was none.
  static engine::Value ParamOf(const std::vector<SentMessage>& messages, std::string_view target) {
    for (auto message = messages.rbegin(); message != messages.rend(); ++message) {
      if (message->target == target)
        return message->param.empty() ? engine::Value() : engine::ParseJson(message->param);
    }
    return {};
  }

  /// Every later call to `target` with a reply is answered with `data` and the header code.
  static void Replies(std::string_view target, std::string_view data, int code = 0) {
    Probe().CallStatic<void>("reply", std::string(target), code, std::string(data));
  }
  /// Calls to `target` go unanswered again.
  static void Unanswered(std::string_view target) { Probe().CallStatic<void>("forget", std::string(target)); }
  /// Synchronous questions to `target` are answered with this JSON value.
  static void Answers(std::string_view target, std::string_view json) {
    Probe().CallStatic<void>("answer", std::string(target), std::string(json));
  }
  /// The Android side says that `name` is disabled.
  static void Disable(std::string_view name) { Probe().CallStatic<void>("disable", std::string(name)); }
  /// Pushes an event and lets it arrive.
  void Event(std::string_view target, std::string_view data) {
    Probe().CallStatic<void>("event", std::string(target), std::string(data));
    Step(2);
  }
};

}  // namespace test
