/*
 * Gives scripts a view of the registry: a helper made for one class lists its methods, plain
 * fields and properties as item objects. Each item points at the registry's own description of the
 * member and at the class that was asked about, even when a base declares the member. Own members
 * come first, then those of the bases from the nearest up; private ones are left out, and so are
 * the static ones of bases. Without a target class the lists are empty.
 */
#include "framework/util/ReflectHelper.h"

#include "engine/reflect/Class.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/Registry.h"

namespace pz::framework {
namespace {

// The registry hands out const pointers while a Ref needs a mutable one, hence the cast.
engine::Ref<engine::ClassInfo> Shared(const engine::ClassInfo* type) { return const_cast<engine::ClassInfo*>(type); }

/// The bases from the nearest up.
std::vector<const engine::ClassInfo*> BasesOf(const engine::ClassInfo& type) {
  // The lineage runs from the root down to the type itself. For {A, B, C}, starting one step in
  // from the back skips C and gives B, A. It must hold at least the type, or the step would leave
  // the vector.
  return {type.lineage.rbegin() + 1, type.lineage.rend()};
}

}  // namespace

void IItem::Reflect(engine::Class<IItem>& type) {
  type.NotConstructible()
      .Property("Name", &IItem::Name)
      .Property("Target", [](const IItem& item) { return Shared(item.Target()); })
      .Method("GetAttributes", &IItem::GetAttributes);
}

std::string IItem::Name() const { return _info ? _info->name : ""; }

std::vector<engine::Ref<engine::Object>> IItem::GetAttributes(const engine::ClassInfo& kind) const {
  std::vector<engine::Ref<engine::Object>> found;
  if (!_info || !_info->attributes.IsMap()) return found;
  // Adds a value if it is a non-null object of the wanted kind and passes over anything else.
  const auto take = [&](const engine::Value& value) {
    if (value.IsObject() && value.AsObject() && kind.IsInstance(*value.AsObject())) found.push_back(value.AsObject());
  };
  for (const auto& [name, value] : _info->attributes.AsMap()) {
    if (!value.IsList()) {
      take(value);
      continue;
    }
    // Lists are opened one level deep: a list inside a list is no object, so it is skipped.
    for (const engine::Value& element : value.AsList()) take(element);
  }
  return found;
}

void PropertyItem::Reflect(engine::Class<PropertyItem>& type) {
  type.Property("Value", &PropertyItem::GetValue, &PropertyItem::SetValue)
      .Property("getMethod", &PropertyItem::HasGetter)
      .Property("setMethod", &PropertyItem::HasSetter);
}

// The typed pointer is kept beside the one in the base. SetInfo changes the base's alone, so
// reading and writing the value stay with the member given here.
PropertyItem::PropertyItem(const engine::FieldInfo* info, const engine::ClassInfo* target)
    : IItem(info, target), property_(info) {}

// The empty Value stands where the object would go, since a static property needs none.
engine::Value PropertyItem::GetValue() { return _value = property_->Get(engine::Value()); }

void PropertyItem::SetValue(engine::Value value) {
  _value = value;
  property_->Set(engine::Value(), value);
}

// Either way of reaching the value is enough to count as readable.
bool PropertyItem::HasGetter() const { return property_->getter || property_->locate; }
bool PropertyItem::HasSetter() const { return property_->CanWrite(); }

void ReflectHelper::Reflect(engine::Class<ReflectHelper>& type) {
  type.Constructor(
          [](const engine::Ref<engine::ClassInfo>& target) { return engine::New<ReflectHelper>(target.Get()); })
      .Static("GetInheritTypes", &ReflectHelper::GetInheritTypes)
      .Static(
          "GetReflectHelper",
          [](const engine::Ref<engine::ClassInfo>& target) { return ReflectHelper::GetReflectHelper(target.Get()); })
      .Method("GetMethods", &ReflectHelper::GetMethods)
      .Method("GetFields", &ReflectHelper::GetFields)
      .Method("GetProperties", &ReflectHelper::GetProperties);
}

std::vector<engine::Ref<engine::ClassInfo>> ReflectHelper::GetInheritTypes(const engine::ClassInfo& parentType) {
  std::vector<engine::Ref<engine::ClassInfo>> types;
  for (const engine::ClassInfo* type : engine::Registry::DirectSubclasses(parentType)) types.push_back(Shared(type));
  return types;
}

engine::Ref<ReflectHelper> ReflectHelper::GetReflectHelper(const engine::ClassInfo* targetType) {
  return engine::New<ReflectHelper>(targetType);
}

std::vector<engine::Ref<MethodItem>> ReflectHelper::GetMethods() const {
  std::vector<engine::Ref<MethodItem>> items;
  if (!_target) return items;
  for (const auto& method : _target->ownMethods) {
    if (!method->isPrivate) items.push_back(engine::New<MethodItem>(method.get(), _target));
  }
  // Names are not compared, so a method that both the class and a base register appears twice, the
  // class's own first.
  for (const engine::ClassInfo* base : BasesOf(*_target)) {
    for (const auto& method : base->ownMethods) {
      if (!method->isPrivate && !method->isStatic) items.push_back(engine::New<MethodItem>(method.get(), _target));
    }
  }
  return items;
}

// Plain fields and properties share the registry's ownFields. This walk applies the visibility
// rules once, and the two callers split the result by isPlain, so each visited member lands in
// exactly one of their lists.
template <class Visit>
void ReflectHelper::EachField(Visit visit) const {
  if (!_target) return;
  for (const auto& field : _target->ownFields) {
    if (!field->isPrivate) visit(*field);
  }
  for (const engine::ClassInfo* base : BasesOf(*_target)) {
    for (const auto& field : base->ownFields) {
      if (!field->isPrivate && !field->isStatic) visit(*field);
    }
  }
}

std::vector<engine::Ref<FieldItem>> ReflectHelper::GetFields() const {
  std::vector<engine::Ref<FieldItem>> items;
  EachField([&](const engine::FieldInfo& field) {
    if (field.isPlain) items.push_back(engine::New<FieldItem>(&field, _target));
  });
  return items;
}

std::vector<engine::Ref<PropertyItem>> ReflectHelper::GetProperties() const {
  std::vector<engine::Ref<PropertyItem>> items;
  EachField([&](const engine::FieldInfo& field) {
    if (!field.isPlain) items.push_back(engine::New<PropertyItem>(&field, _target));
  });
  return items;
}

}  // namespace pz::framework
