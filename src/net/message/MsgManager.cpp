/*
 * Finds the message classes by reflection and keeps one instance of each under its type number,
 * for lookup by the type that arrives in a block.
 */
#include "net/message/MsgManager.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/reflect/Registry.h"

namespace pz::framework {

MsgManager& MsgManager::Inst() { return engine::Singleton<MsgManager>(); }

void MsgManager::Register(const std::shared_ptr<BlockingSocket>& socket) {
  // Filled aside and without the lock, so that an exception on the way leaves the current messages
  // in use.
  decltype(msgPool) pool;
  for (const engine::ClassInfo* messageClass : engine::Registry::Classes()) {
    const std::optional<int32_t> type = MsgBindAttribute::MsgType(*messageClass);
    if (!type || !messageClass->IsA(engine::ClassOf<MsgBase>())) continue;
    const auto message = engine::Cast<MsgBase>(messageClass->Create());
    message->Init(*type);
    message->mSendSocket = socket;
    // emplace does not replace an existing entry; it returns false in `second`, which reveals the
    // duplicate.
    if (!pool.emplace(*type, message).second) engine::Fail("two message classes have the type {}", *type);
    engine::Log::Info("[ 注册 ]  key = {} Inst = {}", *type, messageClass->name);
  }
  const std::lock_guard lock(mutex_);
  // The old messages end up in `pool`, which was declared before the lock and so is destroyed
  // after its release.
  msgPool.swap(pool);
}

engine::Ref<MsgBase> MsgManager::GetMsg(int32_t type) const {
  {
    const std::lock_guard lock(mutex_);
    if (const auto found = msgPool.find(type); found != msgPool.end()) return found->second;
  }
  engine::Log::Info("消息未注册{}", type);
  return nullptr;
}

}  // namespace pz::framework
