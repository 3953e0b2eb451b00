/*
 * Provides memory for values that are not objects, built and torn down through the construct,
 * assign and destroy functions of their Type. A Box either owns a copy or looks at a field of an
 * owner it keeps alive, and Contents works on both through the virtual Address. CallStorage places
 * a call's values one after another in its buffer, goes to the heap when they do not fit, and
 * destroys them newest first.
 */
#include "engine/reflect/Box.h"

#include "engine/base/Error.h"
#include "engine/reflect/ClassInfo.h"

namespace engine {
namespace {

// Values are made by default-constructing and then assigning over the result, so a type needs both
// functions.
void RequireConstructor(const Type& type) {
  if (!type.construct || !type.assign) Fail("{} cannot be used as a value", type.Name());
}

class OwningBox final : public Box {
 public:
  // If the check throws, the destructor does not run, so destroy never sees raw bytes, and
  // `bytes_` still frees the memory.
  OwningBox(const Type& type, const void* value) : Box(type), bytes_(new std::byte[type.size]) {
    RequireConstructor(type);
    type.construct(bytes_.get());
    if (value) type.assign(bytes_.get(), value);
  }
  ~OwningBox() override {
    if (GetType().destroy) GetType().destroy(bytes_.get());
  }

  void* Address() override { return bytes_.get(); }

 private:
  std::unique_ptr<std::byte[]> bytes_;
};

class FieldView final : public Box {
 public:
  FieldView(const FieldInfo& field, Object* owner) : Box(*field.type), field_(field), owner_(owner) {}

  void* Address() override {
    // A plain field can still be read after its owner is destroyed, since `owner_` keeps the
    // memory. A property would run the owner's code, so it is refused. Static fields have no owner
    // and skip the test.
    if (!field_.isPlain && Owner() && Owner()->IsDestroyed()) detail::FailOnNone(true);
    return field_.Address(Owner());
  }
  Object* Owner() const override { return owner_.Get(); }

 private:
  const FieldInfo& field_;
  Ref<Object> owner_;
};

}  // namespace

Ref<Box> Box::Make(const Type& type, const void* value) { return New<OwningBox>(type, value); }
Ref<Box> Box::View(const FieldInfo& field, Object* owner) { return New<FieldView>(field, owner); }

void* Box::Contents() {
  void* contents = type_.kind == TypeKind::Nullable ? type_.nullable->get(Address()) : Address();
  if (!contents) Fail("the {} is none", ContentType().Name());
  return contents;
}

void* CallStorage::Make(const Type& type) {
  if (type.kind == TypeKind::Void) return nullptr;
  RequireConstructor(type);
  // Rounds up to a multiple of eight, so 12 becomes 16 and the next value starts aligned.
  const size_t size = (type.size + size_t{7}) & ~size_t{7};
  // Counts room for a Cleanup even when none will be written, so a value without destroy may go to
  // the heap slightly early.
  const bool fits = used_ + sizeof(Cleanup) + size <= sizeof buffer_;
  if (fits && !type.destroy) {
    void* value = buffer_ + std::exchange(used_, used_ + size);
    type.construct(value);
    return value;
  }
  void* place =
      fits ? buffer_ + std::exchange(used_, used_ + sizeof(Cleanup) + size) : operator new(sizeof(Cleanup) + size);
  auto* cleanup = new (place) Cleanup{cleanups_, &type, !fits};
  type.construct(cleanup + 1);
  // Linked only after construct has returned, so Clean never destroys a value that was not built.
  cleanups_ = cleanup;
  return cleanup + 1;
}

void CallStorage::Clean() {
  while (Cleanup* cleanup = cleanups_) {
    // Read before the delete below, which frees the entry along with its value.
    cleanups_ = cleanup->next;
    if (cleanup->type->destroy) cleanup->type->destroy(cleanup + 1);
    if (cleanup->onHeap) operator delete(cleanup);
  }
}

}  // namespace engine
