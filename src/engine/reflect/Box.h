#pragma once

#include <cstddef>

#include "engine/reflect/Type.h"

namespace engine {

struct FieldInfo;

/// An object that stands for a value which is no object itself (a struct, list, map, event or callback), so that it
/// can travel in a Value or be held by a script.
class Box : public Object {
 public:
  /// Holds a copy of `value`, or a default value.
  static Ref<Box> Make(const Type& type, const void* value = nullptr);
  /// Is the field itself, live, and keeps its owner's memory. `owner` is null for a static field.
  static Ref<Box> View(const FieldInfo& field, Object* owner);

  const Type& GetType() const { return type_; }
  /// Valid until other code runs.
  virtual void* Address() = 0;
  /// The object whose field this is, or null.
  virtual Object* Owner() const { return nullptr; }

  /// The same as GetType and Address, looking through a Nullable. Contents throws when that holds nothing.
  const Type& ContentType() const { return type_.kind == TypeKind::Nullable ? *type_.element : type_; }
  void* Contents();

 protected:
  explicit Box(const Type& type) : type_(type) {}

 private:
  const Type& type_;
};

/// Room for the arguments and the result of one call. It allocates only when they are unusually large.
class CallStorage {
 public:
  CallStorage() {}
  CallStorage(const CallStorage&) = delete;
  ~CallStorage() {
    if (cleanups_) Clean();
  }

  /// A default value that lives as long as the storage; null for Void.
  void* Make(const Type& type);

 private:
  struct Cleanup {
    Cleanup* next;
    const Type* type;
    bool onHeap;
  };

  void Clean();

  Cleanup* cleanups_ = nullptr;
  size_t used_ = 0;
  alignas(int64_t) std::byte buffer_[384];
};

}  // namespace engine
