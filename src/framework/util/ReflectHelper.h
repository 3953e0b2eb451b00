#pragma once

#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace engine {
template <class T>
class Class;
class ClassInfo;
struct FieldInfo;
struct MemberInfo;
}  // namespace engine

namespace pz::framework {

/// A member of a registered class, as the registry describes it.
class IItem : public engine::Object {
 public:
  static void Reflect(engine::Class<IItem>& type);

  IItem(const engine::MemberInfo* info, const engine::ClassInfo* target) : _info(info), _target(target) {}

  /// The member's annotations that are objects of `kind`; empty without a member.
  std::vector<engine::Ref<engine::Object>> GetAttributes(const engine::ClassInfo& kind) const;

  const engine::MemberInfo* Info() const { return _info; }
  void SetInfo(const engine::MemberInfo* info) { _info = info; }
  const engine::ClassInfo* Target() const { return _target; }
  std::string Name() const;

 private:
  const engine::MemberInfo* _info;
  const engine::ClassInfo* _target;
};

class FieldItem : public IItem {
 public:
  using IItem::IItem;
};

class MethodItem : public IItem {
 public:
  using IItem::IItem;
};

/// A property. Its value is read and written without an object, so only static properties have one.
class PropertyItem : public IItem {
 public:
  static void Reflect(engine::Class<PropertyItem>& type);

  PropertyItem(const engine::FieldInfo* info, const engine::ClassInfo* target);

  engine::Value GetValue();
  void SetValue(engine::Value value);
  bool HasGetter() const;
  bool HasSetter() const;

 private:
  const engine::FieldInfo* property_;
  engine::Value _value;
};

/// Lists the scripts-visible members of a registered class: its own, and the instance members of its bases.
class ReflectHelper : public engine::Object {
 public:
  static void Reflect(engine::Class<ReflectHelper>& type);

  explicit ReflectHelper(const engine::ClassInfo* target = nullptr) : _target(target) {}

  /// The registered classes whose direct base is `parentType`, in the order of registration.
  static std::vector<engine::Ref<engine::ClassInfo>> GetInheritTypes(const engine::ClassInfo& parentType);
  static engine::Ref<ReflectHelper> GetReflectHelper(const engine::ClassInfo* targetType);

  std::vector<engine::Ref<MethodItem>> GetMethods() const;
  std::vector<engine::Ref<FieldItem>> GetFields() const;
  std::vector<engine::Ref<PropertyItem>> GetProperties() const;

 private:
  template <class Visit>
  void EachField(Visit visit) const;

  const engine::ClassInfo* _target;
};

}  // namespace pz::framework
