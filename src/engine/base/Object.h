#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <typeinfo>
#include <utility>

namespace engine {

class Callable;
class ClassInfo;
class Object;

namespace detail {

/// Where handles look their object up. Slots are recycled but never freed, so any thread may test one.
struct Slot {
  std::atomic<int64_t> id{0};
  Object* object = nullptr;
};

[[noreturn]] void FailOnNone(bool destroyed);

}  // namespace detail

/// The base of everything that has an identity: scene objects, components, assets, services and records.
///
/// Make one with New<T>(). A Ref keeps its memory; a Handle only observes it. Some kinds can be *destroyed* while
/// their memory is still held: from then on they test as none everywhere.
class Object {
 public:
  Object();
  /// A copy is a new object with an identity of its own.
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object();

  /// Unique within the process and never reused.
  int64_t InstanceId() const { return id_; }
  bool IsDestroyed() const { return destroyed_; }

  /// Told of each script function that is handed to this object, so that it can let go of them when destroyed.
  virtual void NoteScriptCallback(Callable&) {}

  /// How many objects exist in the process; tests compare it to find leaks.
  static int64_t LiveCount();

  void Retain() const { references_.fetch_add(1, std::memory_order_relaxed); }
  void Release() const;
  /// How many owners it has; a cache that finds only itself may let go.
  int32_t ReferenceCount() const { return references_.load(std::memory_order_relaxed); }

 protected:
  void MarkDestroyed();

 private:
  friend class HandleBase;
  friend const ClassInfo* ClassOf(const Object&);

  const detail::Slot* EnsureSlot() const;

  mutable std::atomic<int32_t> references_{1};
  bool destroyed_ = false;
  int64_t id_;
  mutable std::atomic<detail::Slot*> slot_{nullptr};
  mutable const ClassInfo* class_ = nullptr;
};

/// The part of Ref<T> that does not depend on T.
class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const Object* object) : object_(const_cast<Object*>(object)) {
    if (object_) object_->Retain();
  }
  RefBase(const RefBase& other) : RefBase(other.object_) {}
  RefBase(RefBase&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  RefBase& operator=(RefBase other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~RefBase() {
    if (object_) object_->Release();
  }

  /// False for none and for a destroyed object.
  explicit operator bool() const { return object_ && !object_->IsDestroyed(); }
  Object* GetObject() const { return object_; }

  friend bool operator==(const RefBase& a, const RefBase& b) { return a.object_ == b.object_; }
  friend bool operator==(const RefBase& a, std::nullptr_t) { return !a; }

 protected:
  Object* object_ = nullptr;
};

/// Shared ownership of an object, or none. Using none throws. The fields of a destroyed object stay readable.
/// Hold records, assets and services by Ref; hold scene objects and components by Handle.
template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : RefBase(object) {}
  template <std::derived_from<T> U>
  Ref(U& object) : RefBase(&object) {}
  template <class U>
  requires std::convertible_to<U*, T*> Ref(Ref<U> other) : RefBase(std::move(other)) {}

  T* Get() const { return static_cast<T*>(object_); }
  T* operator->() const { return &**this; }
  T& operator*() const {
    if (!object_) detail::FailOnNone(false);
    return *Get();
  }

  /// Takes over the one reference that an object is born with.
  static Ref Adopt(T* object) {
    Ref result;
    result.object_ = object;
    return result;
  }
};

template <class T, class... Args>
Ref<T> New(Args&&... arguments) {
  return Ref<T>::Adopt(new T(std::forward<Args>(arguments)...));
}

/// The part of Handle<T> that does not depend on T.
class HandleBase {
 public:
  HandleBase() = default;
  explicit HandleBase(const Object* object) {
    if (!object || object->destroyed_) return;
    slot_ = object->slot_.load(std::memory_order_acquire);
    if (!slot_) slot_ = object->EnsureSlot();
    id_ = object->id_;
  }

  /// Whether the object is still there. Any thread may ask.
  explicit operator bool() const { return slot_ && slot_->id.load(std::memory_order_acquire) == id_; }
  Object* GetObject() const { return *this ? slot_->object : nullptr; }
  /// The object's instance id, also after its end; 0 for a handle that never had an object.
  int64_t Id() const { return id_; }

  /// Handles keep their identity after their object's end, so they serve as map keys.
  friend bool operator==(const HandleBase& a, const HandleBase& b) { return a.id_ == b.id_; }
  friend bool operator==(const HandleBase& a, std::nullptr_t) { return !a; }

 protected:
  const detail::Slot* slot_ = nullptr;
  int64_t id_ = 0;
};

/// A checked reference that does not own: it becomes none when its object is destroyed, and using none throws.
template <class T>
class Handle : public HandleBase {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) : HandleBase(object) {}
  template <std::derived_from<T> U>
  Handle(U& object) : HandleBase(&object) {}
  template <class U>
  requires std::convertible_to<U*, T*> Handle(const Handle<U>& other) : HandleBase(other) {}
  template <class U>
  requires std::convertible_to<U*, T*> Handle(const Ref<U>& other) : HandleBase(other.GetObject()) {}

  /// The object or null. Do not keep the pointer beyond the current call.
  T* Get() const { return static_cast<T*>(GetObject()); }
  T* operator->() const { return &**this; }
  T& operator*() const {
    if (!*this) detail::FailOnNone(id_ != 0);
    return *static_cast<T*>(slot_->object);
  }
};

/// The object as a T, or none when it is something else.
template <class T>
Handle<T> Cast(const HandleBase& handle) {
  return dynamic_cast<T*>(handle.GetObject());
}

template <class T>
Ref<T> Cast(const RefBase& ref) {
  return dynamic_cast<T*>(ref.GetObject());
}

/// The base of plain data with an identity (replies, settings, nested template data). A record inside a component
/// is copied with it, where any other object would be shared.
class Record : public Object {};

}  // namespace engine

template <class T>
struct std::hash<engine::Handle<T>> {
  size_t operator()(const engine::Handle<T>& handle) const { return static_cast<size_t>(handle.Id()); }
};
