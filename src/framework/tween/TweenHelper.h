#pragma once

#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/tween/TweenItem.h"
#include "framework/util/SingleInst.h"

namespace pz::framework {

/// Idle items by class.
class TweenItemPool {
 public:
  template <class T>
  engine::Ref<T> GetItem() {
    std::vector<engine::Ref<TweenItem>>& idle = itemPool[typeid(T)];
    if (idle.empty()) return engine::New<T>();
    engine::Ref<T> item(static_cast<T*>(idle.front().Get()));
    idle.erase(idle.begin());
    return item;
  }
  void ReturnItem(engine::Ref<TweenItem> item);

  std::unordered_map<std::type_index, std::vector<engine::Ref<TweenItem>>> itemPool;
};

/// Holds the running tweens and advances them once per call, the last added first. An item that finishes leaves
/// the list in the following call; items added meanwhile are first advanced in the following call.
class TweenHelper : public SingleInst<TweenHelper> {
 public:
  static void Reflect(engine::Class<TweenHelper>& type);

  void Init() override;

  template <class T>
  engine::Ref<T> GetItem() {
    return mPool.GetItem<T>();
  }
  void ReturnItem(engine::Ref<TweenItem> item) { mPool.ReturnItem(std::move(item)); }
  void AddItem(engine::Ref<TweenItem> item);
  void Update();
  void SetUnScale(bool unscaled) { m_scale = unscaled; }
  void KillAll();
  int Count() const { return static_cast<int>(tweenItems.size()); }

  std::vector<engine::Ref<TweenItem>> tweenItems;
  TweenItemPool mPool;
  /// Tweens run on unscaled frame time.
  bool m_scale = false;
};

}  // namespace pz::framework
