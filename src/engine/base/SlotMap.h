#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

/// A hash map that iterates in the order of its slots: an addition takes a new slot at the end, or the slot that the
/// latest removal freed. Without removals that is the order of insertion.
///
/// Iterators are positions, so they stay valid while the map changes; references to entries do not survive an addition.
template <class Key, class Mapped>
class SlotMap {
  template <class Map, class Entry>
  class Iterator;
  using Lookup = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, const Key&>;
  using LookupValue = std::remove_cvref_t<Lookup>;

 public:
  using key_type = Key;
  using mapped_type = Mapped;
  using value_type = std::pair<Key, Mapped>;
  using iterator = Iterator<SlotMap, value_type>;
  using const_iterator = Iterator<const SlotMap, const value_type>;

  SlotMap() = default;
  SlotMap(std::initializer_list<value_type> entries) {
    slots_.reserve(entries.size());
    for (const auto& [key, value] : entries) (*this)[key] = value;
  }

  size_t size() const { return slots_.size() - free_.size(); }
  bool empty() const { return size() == 0; }
  bool contains(Lookup key) const { return IndexOf(key, HashOf(key)) != kNone; }
  /// Makes room for `count` entries in all, so that adding up to that many neither moves slots nor rehashes.
  void reserve(size_t count) {
    // Grown at least twofold, so that reserving a little more each time stays linear.
    if (count > slots_.capacity()) {
      slots_.reserve(std::max(count, 2 * slots_.capacity()));
      chains_.reserve(slots_.capacity());
    }
    if (count > kLinearLimit && count > buckets_.size()) Rehash(std::bit_ceil(std::max(count, 4 * kLinearLimit)));
  }

  iterator begin() { return {this, NextUsed(0)}; }
  iterator end() { return {this, kNone}; }
  const_iterator begin() const { return {this, NextUsed(0)}; }
  const_iterator end() const { return {this, kNone}; }
  iterator find(Lookup key) { return {this, IndexOf(key, HashOf(key))}; }
  const_iterator find(Lookup key) const { return {this, IndexOf(key, HashOf(key))}; }

  /// The value under `key`, or null.
  Mapped* Find(Lookup key) { return const_cast<Mapped*>(std::as_const(*this).Find(key)); }
  const Mapped* Find(Lookup key) const {
    const uint32_t index = IndexOf(key, HashOf(key));
    return index == kNone ? nullptr : &slots_[index].entry->second;
  }

  /// A copy of the value under `key`, or a default one.
  Mapped Get(Lookup key) const {
    const Mapped* found = Find(key);
    return found ? *found : Mapped();
  }

  Mapped& operator[](Lookup key) { return At(key, HashOf(key)); }

  /// As `(*this)[key] = value` for each pair that `next()` gives, in order, until it gives none. A map larger than the
  /// caches finds each key's bucket and chain far from the last one's: here the memory of a few pairs ahead is asked
  /// for before the pair in hand is stored, so that those reads overlap instead of each waiting in turn.
  template <class Next>
  void AssignEach(Next&& next) {
    struct Pending {
      LookupValue key;
      Mapped value;
      /// Taken while the map has buckets; a small map goes without until it grows them.
      std::optional<uint32_t> hash;
    };
    constexpr size_t kAhead = 16;
    std::array<std::optional<Pending>, kAhead> ring;
    size_t taken = 0;
    size_t stored = 0;
    const auto store = [&] {
      Pending& pending = *ring[stored++ % kAhead];
      At(pending.key, pending.hash ? *pending.hash : HashOf(pending.key)) = std::move(pending.value);
    };
    for (;;) {
      std::optional<std::pair<LookupValue, Mapped>> pair;
      try {
        pair = next();
      } catch (...) {
        // The pairs given before the failure are stored, as one assignment after another would have left them.
        while (stored < taken) store();
        throw;
      }
      if (!pair) break;
      if (taken - stored == kAhead) store();
      Pending& pending = ring[taken++ % kAhead].emplace(std::move(pair->first), std::move(pair->second));
      if (buckets_.empty()) continue;
      const uint32_t hash = Hash(pending.key);
      pending.hash = hash;
      const size_t mask = buckets_.size() - 1;
      __builtin_prefetch(&buckets_[hash & mask]);
      // Half the ring back, the bucket has arrived and names the first slot of its chain.
      const std::optional<Pending>& behind = ring[(taken - 1 - kAhead / 2) % kAhead];
      if (taken - stored > kAhead / 2 && behind->hash) {
        const uint32_t first = buckets_[*behind->hash & mask];
        if (first != kNone) __builtin_prefetch(&chains_[first]);
      }
    }
    while (stored < taken) store();
  }

  /// Adds the entry unless the key is present; says whether it did.
  bool TryAdd(Key key, Mapped value) {
    const uint32_t hash = HashOf(key);
    if (IndexOf(key, hash) != kNone) return false;
    Insert(std::move(key), std::move(value), hash);
    return true;
  }

  size_t erase(Lookup key) {
    const uint32_t index = IndexOf(key, HashOf(key));
    if (index == kNone) return 0;
    if (!buckets_.empty()) {
      uint32_t* link = &buckets_[chains_[index].hash & (buckets_.size() - 1)];
      while (*link != index) link = &chains_[*link].next;
      *link = chains_[index].next;
    }
    // The entry dies last: its destructor may use the map.
    [[maybe_unused]] const std::optional<value_type> removed = std::exchange(slots_[index].entry, std::nullopt);
    free_.push_back(index);
    return 1;
  }

  void clear() {
    const std::vector<Slot> removed = std::exchange(slots_, {});
    chains_.clear();
    free_.clear();
    buckets_.clear();
  }

  /// Closes the gaps that removals left, so that the next addition goes to the end.
  void Compact() {
    std::erase_if(slots_, [](const Slot& slot) { return !slot.entry; });
    chains_.resize(slots_.size());
    free_.clear();
    if (!buckets_.empty()) {
      const size_t count = buckets_.size();
      buckets_.clear();
      Rehash(count);
    }
  }

  std::vector<Key> Keys() const {
    std::vector<Key> keys;
    keys.reserve(size());
    for (const value_type& entry : *this) keys.push_back(entry.first);
    return keys;
  }

 private:
  static constexpr uint32_t kNone = UINT32_MAX;
  /// Up to this many slots are searched in turn, which spares small maps their buckets.
  static constexpr size_t kLinearLimit = 8;

  struct Slot {
    std::optional<value_type> entry;
  };
  /// A slot's place in its bucket's chain, kept apart from the entries so that a search in a large map reads only
  /// small arrays until it meets the key's own hash.
  struct Chain {
    uint32_t next = kNone;
    /// The key's hash, kept while the map has buckets; a rehash does not hash the keys again.
    uint32_t hash = 0;
  };

  template <class Map, class Entry>
  class Iterator {
   public:
    using value_type = std::remove_const_t<Entry>;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    Iterator(Map* map, uint32_t index) : map_(map), index_(index) {}

    Entry& operator*() const { return map_->slots_[index_].entry.value(); }
    Entry* operator->() const { return &**this; }
    Iterator& operator++() {
      index_ = map_->NextUsed(index_ + 1);
      return *this;
    }
    Iterator operator++(int) { return std::exchange(*this, Iterator(map_, map_->NextUsed(index_ + 1))); }
    bool operator==(const Iterator& other) const { return index_ == other.index_; }

   private:
    Map* map_ = nullptr;
    uint32_t index_ = kNone;
  };

  /// operator[], with the key's Hash, or 0 while the map has no buckets.
  Mapped& At(Lookup key, uint32_t hash) {
    uint32_t index = IndexOf(key, hash);
    if (index == kNone) index = Insert(Key(key), Mapped(), hash);
    return slots_[index].entry->second;
  }

  uint32_t NextUsed(uint32_t index) const {
    while (index < slots_.size() && !slots_[index].entry) ++index;
    return index < slots_.size() ? index : kNone;
  }

  static uint32_t Hash(Lookup key) {
    const uint64_t hash = std::hash<LookupValue>()(key);
    return static_cast<uint32_t>(hash * 0x9E3779B97F4A7C15u >> 32);
  }
  /// The hash where buckets need one; a small map searches its slots in turn and spares the hashing.
  uint32_t HashOf(Lookup key) const { return buckets_.empty() ? 0 : Hash(key); }

  uint32_t IndexOf(Lookup key, uint32_t hash) const {
    if (buckets_.empty()) {
      for (uint32_t index = 0; index < slots_.size(); ++index) {
        if (slots_[index].entry && slots_[index].entry->first == key) return index;
      }
      return kNone;
    }
    uint32_t index = buckets_[hash & (buckets_.size() - 1)];
    while (index != kNone && !(chains_[index].hash == hash && slots_[index].entry->first == key))
      index = chains_[index].next;
    return index;
  }

  /// `hash` is HashOf(key), taken before the addition.
  uint32_t Insert(Key&& key, Mapped&& value, uint32_t hash) {
    auto index = static_cast<uint32_t>(slots_.size());
    if (free_.empty()) {
      // A chain too many, should the slot fail, is harmless; a slot without its chain is not.
      chains_.emplace_back();
      slots_.emplace_back();
    } else {
      index = free_.back();
      free_.pop_back();
    }
    slots_[index].entry.emplace(std::move(key), std::move(value));
    chains_[index].hash = hash;
    if (slots_.size() > kLinearLimit && slots_.size() > buckets_.size()) {
      Rehash(buckets_.empty() ? 4 * kLinearLimit : 2 * buckets_.size());
    } else if (!buckets_.empty()) {
      Link(index);
    }
    return index;
  }

  void Link(uint32_t index) {
    chains_[index].next = std::exchange(buckets_[chains_[index].hash & (buckets_.size() - 1)], index);
  }

  void Rehash(size_t bucketCount) {
    const bool hashed = !buckets_.empty();
    buckets_.assign(bucketCount, kNone);
    for (uint32_t index = NextUsed(0); index != kNone; index = NextUsed(index + 1)) {
      if (!hashed) chains_[index].hash = Hash(slots_[index].entry->first);
      Link(index);
    }
  }

  std::vector<Slot> slots_;
  /// One for each slot.
  std::vector<Chain> chains_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> buckets_;
};

/// A set in the slot order of SlotMap.
template <class Key>
class SlotSet {
 public:
  size_t size() const { return map_.size(); }
  bool empty() const { return map_.empty(); }
  bool contains(const Key& key) const { return map_.contains(key); }
  /// Says whether the key is new.
  bool insert(Key key) { return map_.TryAdd(std::move(key), true); }
  size_t erase(const Key& key) { return map_.erase(key); }
  void clear() { map_.clear(); }
  std::vector<Key> Keys() const { return map_.Keys(); }

 private:
  SlotMap<Key, bool> map_;
};

}  // namespace engine
