#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

namespace pz::framework {

/// A map that lists each key once, in the order in which it was first stored.
template <class TKey, class TValue>
class PZDictionary {
 public:
  /// The stored value, or a default one.
  TValue Get(const TKey& key) const {
    const auto found = mDic.find(key);
    return found == mDic.end() ? TValue() : found->second;
  }

  void Set(const TKey& key, TValue value) {
    if (mDic.insert_or_assign(key, std::move(value)).second) keys.push_back(key);
  }

  int Count() const { return static_cast<int>(mDic.size()); }
  const std::vector<TKey>& GetKeys() const { return keys; }

  void Clear() {
    mDic.clear();
    keys.clear();
  }

 private:
  std::unordered_map<TKey, TValue> mDic;
  std::vector<TKey> keys;
};

}  // namespace pz::framework
