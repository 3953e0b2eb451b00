#pragma once

#include <algorithm>
#include <memory>
#include <span>
#include <utility>

#include "engine/base/Error.h"

namespace pz::framework {

/// A list that shows its storage, never shrinks and empties in constant time. Taking from an empty one gives T's
/// default value; an index out of range throws.
template <class T>
class BetterList {
 public:
  int Count() const { return m_Count; }
  /// All slots, those beyond Count too; empty until the first addition.
  std::span<T> Data() const { return {m_Data.get(), capacity_}; }
  T* begin() const { return m_Data.get(); }
  T* end() const { return m_Data.get() + m_Count; }

  /// Checked against the storage only.
  T& operator[](int index) const {
    const std::span<T> slots = Data();
    return engine::At(slots, index);
  }
  T First() const { return m_Count > 0 ? m_Data[0] : T(); }
  T Last() const { return m_Count > 0 ? *(end() - 1) : T(); }

  void Add(T item) { Insert(std::move(item), m_Count); }
  void AddStart(T item) { Insert(std::move(item), 0); }
  void AddRange(std::span<const T> items) {
    for (const T& item : items) Add(item);
  }
  void Insert(T item, int index) {
    CheckIndex(index, m_Count + 1);
    if (static_cast<size_t>(m_Count) == capacity_) ResizeArray();
    std::move_backward(begin() + index, end(), end() + 1);
    begin()[index] = std::move(item);
    ++m_Count;
  }

  int IndexOf(const T& item) const {
    const T* found = std::find(begin(), end(), item);
    return found == end() ? -1 : static_cast<int>(found - begin());
  }
  bool Contains(const T& item) const { return IndexOf(item) >= 0; }

  T RemoveAt(int index) {
    if (m_Count == 0) return T();
    CheckIndex(index, m_Count);
    T item = std::move(begin()[index]);
    std::move(begin() + index + 1, end(), begin() + index);
    begin()[--m_Count] = T();
    return item;
  }
  T RemoveStart() { return RemoveAt(0); }
  T RemoveEnd() { return RemoveAt(m_Count - 1); }
  /// Returns the removed item, not a flag.
  T Remove(const T& item) {
    const int index = IndexOf(item);
    return index < 0 ? T() : RemoveAt(index);
  }

  /// The slots keep their old contents.
  void Clear() { m_Count = 0; }

 private:
  void CheckIndex(int index, int limit) const {
    if (index < 0 || index >= limit) engine::Fail("index {} is out of range (count {})", index, m_Count);
  }

  void ResizeArray() {
    const size_t capacity = std::max<size_t>(2 * capacity_, 64);
    auto grown = std::make_unique<T[]>(capacity);
    std::move(begin(), end(), grown.get());
    m_Data = std::move(grown);
    capacity_ = capacity;
  }

  std::unique_ptr<T[]> m_Data;
  size_t capacity_ = 0;
  int m_Count = 0;
};

}  // namespace pz::framework
