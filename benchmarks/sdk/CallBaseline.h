#pragma once

#include <string_view>

#include "engine/base/Json.h"
#include "support/Bench.h"

namespace bench {

/// The least that any call over the bridge costs, for a baseline: writing its message by hand, with `target` and
/// `param`, and parsing `reply`, `count` times.
inline void WriteCallsAndParseReplies(int count, std::string_view target, const engine::Value& param,
                                      std::string_view reply) {
  for (int i = 0; i < count; ++i) {
    Keep(engine::WriteJson(engine::Value::Map({{"host_sdk_ver", 1},
                                               {"msg_id", int64_t{638712345678901234}},
                                               {"source", 1},
                                               {"type", 0},
                                               {"target", std::string(target)},
                                               {"callback_id", int64_t{638712345678901234}},
                                               {"param", engine::WriteJson(param)}})));
    Keep(engine::ParseJson(reply));
  }
}

}  // namespace bench
