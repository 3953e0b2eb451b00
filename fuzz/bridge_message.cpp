// Messages from the Android side, which arrive as text: the asynchronous ones, the answers to synchronous calls, and
// the masking that the debug lines apply to both. The first byte picks the reader.
#include "engine/base/Error.h"
#include "fuzz/Seeds.h"
#include "sdk/bridge/MsgUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  using SparlinkLib::MsgUtils;
  try {
    switch (data[0] % 3) {
      case 0: {
        const engine::Ref<SparlinkLib::BridgeMsg> msg = MsgUtils::ParseMsg(text);
        MsgUtils::PacketSuccessBackMsg(*msg, msg->Data);
        MsgUtils::PacketFailedMsg(*msg, 100, msg->FailMsg);
        break;
      }
      case 1:
        MsgUtils::ParseResult(text);
        break;
      case 2:
        MsgUtils::Masked(text);
        break;
    }
  } catch (const engine::Error&) {
    // A clear refusal, such as a code that is no number.
  }
  return 0;
}

std::vector<std::string> MakeSeeds() {
  const auto seed = [](char reader, std::string text) { return reader + text; };
  return {
      seed(0, R"({"source": 1, "type": 0, "callback_id": "638400000000000000", "code": 0, "failMsg": null,
                  "data": {"token": "abc", "list": [1, 2]}, "native_sdk_ver": 3})"),
      seed(0, R"({"source": 2, "type": 0, "target": "getRole", "msg_id": 5, "callback_id": 6, "param": "{\"a\":1}"})"),
      seed(1, R"({"code": 0, "failMsg": "", "value": true})"),
      seed(2, R"({"target": "login", "param": "{\"password\": \"p\", \"token\": \"t\"}", "data": {"secret": 1}})"),
  };
}
