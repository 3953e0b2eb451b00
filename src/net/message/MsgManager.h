#pragma once

#include <map>
#include <mutex>

#include "net/message/MsgBase.h"

namespace pz::framework {

/// The one instance of each byte message, by type. Any thread may use it.
class MsgManager {
 public:
  static MsgManager& Inst();

  /// Makes anew an instance of every registered MsgBase that has a MsgBindAttribute, sending on `socket`.
  /// Throws, and changes nothing, when two have the same type.
  void Register(const std::shared_ptr<BlockingSocket>& socket);
  /// None for a type that is not registered.
  engine::Ref<MsgBase> GetMsg(int32_t type) const;

 private:
  mutable std::mutex mutex_;
  std::map<int32_t, engine::Ref<MsgBase>> msgPool;
};

}  // namespace pz::framework
