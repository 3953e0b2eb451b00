#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace pz::framework {

/// A list in the order of adding whose walks survive changes made by the items they visit: each item that is still
/// there when the walk reaches it is visited once, items added meanwhile are visited too, and removed ones are not.
///
/// Every item carries a number that grows with each addition. A walk remembers the number of the item it visited
/// last and looks for the next larger one, so it never depends on positions that a removal has moved.
template <class T>
class SequencedList {
 public:
  /// `sequence` must be larger than that of every item added before; see Next.
  void Add(T item, uint64_t sequence) { entries_.push_back({sequence, std::move(item)}); }
  /// Gives each addition its own number, for a list that is never replaced while it is walked.
  void Add(T item) { Add(std::move(item), ++ownSequence_); }

  /// Removes the first item that `matches`; says whether there was one.
  template <class Matches>
  bool RemoveFirst(Matches matches) {
    const auto found = std::ranges::find_if(entries_, [&](const Entry& entry) { return matches(entry.item); });
    if (found == entries_.end()) return false;
    entries_.erase(found);
    return true;
  }

  template <class Matches>
  const T* FindFirst(Matches matches) const {
    const auto found = std::ranges::find_if(entries_, [&](const Entry& entry) { return matches(entry.item); });
    return found == entries_.end() ? nullptr : &found->item;
  }

  /// The first item whose number is above `after`, with its number in `after`; null at the end.
  const T* Next(uint64_t& after) const {
    const auto found =
        std::ranges::upper_bound(entries_, after, std::less<>(), [](const Entry& entry) { return entry.sequence; });
    if (found == entries_.end()) return nullptr;
    after = found->sequence;
    return &found->item;
  }

  /// Calls `visit` with a copy of each item, as described above. The list itself must outlive the walk.
  template <class Visit>
  void Walk(Visit visit) const {
    uint64_t after = 0;
    while (const T* item = Next(after)) {
      T copy = *item;
      visit(copy);
    }
  }

  size_t Count() const { return entries_.size(); }
  bool IsEmpty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }
  const T& operator[](size_t index) const { return entries_[index].item; }

 private:
  struct Entry {
    uint64_t sequence;
    T item;
  };

  std::vector<Entry> entries_;
  uint64_t ownSequence_ = 0;
};

}  // namespace pz::framework
