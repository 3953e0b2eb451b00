#include "engine/reflect/Copy.h"

#include "engine/base/Error.h"
#include "engine/reflect/Box.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/StoredBinding.h"

namespace engine {
namespace {

/// False when copying the bytes of a value is all there is to do.
bool MayHoldReferences(const Type& type) {
  if (type.element) return MayHoldReferences(*type.element);
  // A struct of numbers has no destructor, but neither has one of handles.
  if (type.kind == TypeKind::Struct) return type.destroy || type.size >= sizeof(HandleBase);
  return type.RefersToObject() || type.signature;
}

/// Mends a value that was copied bytewise, so that it shares nothing with its original that it should not.
class Detacher {
 public:
  explicit Detacher(const Remap& remap) : remap_(remap) {}

  void CopyFields(const ClassInfo& info, void* from, void* to) {
    CheckStackRoom();
    for (const FieldInfo* field : info.fields) {
      if (!field->isStored || !field->CanWrite() || field->type->kind == TypeKind::Callback) continue;
      CallStorage storage;
      void* value = field->setter ? storage.Make(*field->type) : field->Address(to);
      field->Read(from, value);
      Detach(*field->type, value);
      if (field->setter) field->Write(to, value);
    }
  }

 private:
  void Detach(const Type& type, void* value) {
    if (type.kind == TypeKind::Nullable) return DetachNullable(type, value);
    if (type.kind == TypeKind::Any) detail::As<Value>(value) = detail::As<Value>(value).DeepCopy();
    if (!MayHoldReferences(type)) return;
    switch (type.kind) {
      case TypeKind::Callback:
        return type.Reset(value);
      case TypeKind::Event:
        return DetachEvent(detail::As<EventBase>(value));
      case TypeKind::Map:
        return type.ForEachEntry(value, [&](const void*, void* element) { Detach(*type.element, element); });
      case TypeKind::List:
        for (size_t i = 0; i < type.list->size(value); ++i) Detach(*type.element, type.list->at(value, i));
        return;
      case TypeKind::Struct:
        for (const FieldInfo* field : type.GetClass().fields) {
          if (field->isPlain && !field->isStatic) Detach(*field->type, field->Address(value));
        }
        return;
      default:
        DetachObject(type, value);
    }
  }

  void DetachNullable(const Type& type, void* value) {
    if (!type.nullable->get(value)) return;
    CallStorage storage;
    void* original = storage.Make(type);
    type.assign(original, value);
    void* own = type.nullable->emplace(value);
    type.element->assign(own, type.nullable->get(original));
    Detach(*type.element, own);
  }

  void DetachObject(const Type& type, void* value) {
    Object* object = type.LoadObject(value);
    if (!object || object->IsDestroyed()) return;
    const ClassInfo* info = ClassOf(*object);
    if (type.kind == TypeKind::Ref && info && info->IsA(ClassOf<Record>())) {
      const Ref<Object> copy = info->Create();
      CopyFields(*info, object, copy.Get());
      type.StoreObject(value, copy.Get());
    } else if (remap_) {
      if (Object* replacement = remap_(*object).Get(); replacement != object) type.StoreObject(value, replacement);
    }
  }

  void DetachEvent(EventBase& event) {
    const std::vector<CallbackBase> handlers = event.Handlers();
    event.Clear();
    for (const CallbackBase& handler : handlers) {
      const Ref<StoredBinding> binding = Cast<StoredBinding>(handler.Target());
      if (!binding || !binding->IsLive()) continue;
      event.AddUntyped(remap_ ? CallbackBase(binding->WithTarget(remap_(*binding->Target()))) : handler);
    }
  }

  const Remap& remap_;
};

}  // namespace

void CopyStoredFields(const Object& from, Object& to, const Remap& remap) {
  const ClassInfo* info = ClassOf(from);
  if (!info || !info->IsInstance(to)) Fail("cannot copy a {} into a {}", ClassNameOf(from), ClassNameOf(to));
  Detacher(remap).CopyFields(*info, const_cast<Object*>(&from), &to);
}

void ClearCallbackFields(Object& object) {
  const ClassInfo* info = ClassOf(object);
  if (!info) return;
  for (const FieldInfo* field : info->fields) {
    const Type& type = *field->type;
    const bool holdsFunctions = type.signature || (type.element && type.element->signature);
    if (!holdsFunctions || !field->isPlain || field->isStatic) continue;
    // Assigning, unlike Reset, leaves the field sound while the old functions are being released.
    CallStorage storage;
    void* old = storage.Make(type);
    field->Read(&object, old);
    type.assign(field->Address(&object), storage.Make(type));
  }
}

}  // namespace engine
