#pragma once

#include <utility>

#include "engine/base/Callback.h"
#include "engine/base/Error.h"
#include "engine/base/SlotMap.h"

/// A map whose reads never fail, and which is walked in the order in which its keys were first stored.
template <class Key, class Value>
class HashMap {
 public:
  /// The stored value, or a default one.
  Value Get(const Key& key) const { return itemPool.Get(key); }
  /// The stored value itself, or null.
  Value* Find(const Key& key) { return itemPool.Find(key); }
  void Set(const Key& key, Value value) { itemPool[key] = std::move(value); }
  /// Set for each pair that `next()` gives until it gives none; quicker than one Set after another in a large map.
  template <class Next>
  void SetEach(Next&& next) {
    itemPool.AssignEach(std::forward<Next>(next));
  }
  bool ContainsKey(const Key& key) const { return itemPool.contains(key); }

  /// Throws when the key is present.
  void Add(Key k, Value v) {
    if (!itemPool.TryAdd(std::move(k), std::move(v))) engine::Fail("an item with the same key has already been added");
  }

  void LoopMap(const engine::Action<const Key&, const Value&>& callBack) const {
    if (!callBack) return;
    for (const auto& [key, value] : itemPool) callBack(key, value);
  }

  void Clear() { itemPool.clear(); }
  /// Makes room for `count` items in all.
  void Reserve(size_t count) { itemPool.reserve(count); }

 private:
  engine::SlotMap<Key, Value> itemPool;
};
