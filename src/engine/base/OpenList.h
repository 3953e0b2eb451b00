#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/base/Object.h"

namespace engine {

/// The objects that are open, such as bundles, in the order of opening. Opening appends; closing finds the object by a
/// binary search and leaves a gap, and the gaps go all at once when they are half the list. It stays one array however
/// many are open, where a tree of thousands of nodes would cost an allocation and cache misses on every open and close.
///
/// The order is that of the instance ids, which is the order of creation; objects are opened as they are made.
template <class T>
class OpenList {
 public:
  size_t size() const { return entries_.size() - gaps_; }

  void Add(Ref<T> object) {
    const int64_t id = object->InstanceId();
    if (entries_.empty() || entries_.back().id < id) {
      entries_.push_back({id, std::move(object)});
      return;
    }
    // One made before the last one opened takes its place by id.
    const auto place = std::ranges::lower_bound(entries_, id, {}, &Entry::id);
    if (place != entries_.end() && place->id == id) {
      if (!place->object.Get()) --gaps_;
      place->object = std::move(object);
    } else {
      entries_.insert(place, {id, std::move(object)});
    }
  }

  /// Says whether it was there.
  bool Remove(const T& object) {
    const int64_t id = object.InstanceId();
    const auto found = std::ranges::lower_bound(entries_, id, {}, &Entry::id);
    // A closing object is usually marked destroyed by now, so a gap is told by the pointer, not by the Ref's truth.
    if (found == entries_.end() || found->id != id || !found->object.Get()) return false;
    // The object may die with its Ref; the list must be in order by then.
    Ref<T> removed = std::move(found->object);
    ++gaps_;
    if (gaps_ > entries_.size() / 2) {
      std::erase_if(entries_, [](const Entry& entry) { return !entry.object.Get(); });
      gaps_ = 0;
    }
    return true;
  }

  /// In the order of opening.
  std::vector<Ref<T>> All() const {
    std::vector<Ref<T>> objects;
    objects.reserve(size());
    for (const Entry& entry : entries_) {
      if (entry.object.Get()) objects.push_back(entry.object);
    }
    return objects;
  }

 private:
  struct Entry {
    int64_t id;
    Ref<T> object;
  };

  std::vector<Entry> entries_;
  size_t gaps_ = 0;
};

}  // namespace engine
