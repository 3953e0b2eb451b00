#include "sdk/services/Conversion.h"

#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/Convert.h"

namespace QSDK {
namespace {

using engine::ClassInfo;
using engine::FieldInfo;
using engine::TypeKind;
using engine::Value;

/// The class of the records that a field holds, alone or in a list; null for any other field.
const ClassInfo* RecordClassOf(const FieldInfo& field) {
  const engine::Type* type = field.type;
  if (type->kind == TypeKind::List) type = type->element;
  return type->kind == TypeKind::Ref ? &type->GetClass() : nullptr;
}

/// The rename of `field`, if it has one.
const Rename* RenameOf(const Conversion& conversion, const FieldInfo& field) {
  for (const Rename& rename : conversion.renames) {
    if (rename.field == field.name) return &rename;
  }
  return nullptr;
}

/// The source field that `field` of the target takes.
const FieldInfo* SourceOf(const Conversion& conversion, const FieldInfo& field) {
  const ClassInfo& source = conversion.source();
  if (const Rename* rename = RenameOf(conversion, field)) return source.FindField(rename->from);
  const std::string wanted = engine::ToLower(field.name);
  for (const FieldInfo* candidate : source.fields) {
    if (candidate->isStored && engine::ToLower(candidate->name) == wanted) return candidate;
  }
  return nullptr;
}

const Conversion* NestedFor(const Conversion& conversion, const ClassInfo& target) {
  for (const Conversion* nested : conversion.nested) {
    if (&nested->target() == &target) return nested;
  }
  return nullptr;
}

Value Translate(const Conversion& conversion, const Value& tree);

/// A nested record's tree, or a list of them, in the shape of the target.
Value TranslateNested(const Conversion& conversion, const Value& value) {
  if (value.IsMap()) return Translate(conversion, value);
  if (!value.IsList()) return value;
  const Value list = Value::List();
  for (const Value& element : value.AsList()) {
    list.Add(element.IsNull() ? Translate(conversion, Value::Map()) : Translate(conversion, element));
  }
  return list;
}

/// The source record's fields as a map of the target's field names.
Value Translate(const Conversion& conversion, const Value& tree) {
  const ClassInfo& target = conversion.target();
  const Value fields = Value::Map();
  for (const FieldInfo* field : target.fields) {
    if (!field->isStored) continue;
    const Rename* rename = RenameOf(conversion, *field);
    if (rename && rename->from.empty()) continue;
    const FieldInfo* source = SourceOf(conversion, *field);
    if (!source) {
      engine::Fail("{}.{} has no field of {} to take its value from", target.name, field->name,
                   conversion.source().name);
    }
    const Value* value = tree.Find(source->name);
    if (!value) continue;
    const ClassInfo* records = RecordClassOf(*field);
    const Conversion* nested = records ? NestedFor(conversion, *records) : nullptr;
    fields.Set(field->name, nested ? TranslateNested(*nested, *value) : *value);
  }
  if (conversion.adjust) conversion.adjust(fields);
  return fields;
}

}  // namespace

engine::Ref<engine::Object> Conversion::Make(const engine::Object* from) const {
  const Value tree =
      from ? engine::ToTree(engine::Ref<engine::Object>(const_cast<engine::Object*>(from))) : Value::Map();
  const engine::Ref<engine::Object> made = target().Create();
  engine::AssignFields(*made, Translate(*this, tree));
  return made;
}

void Conversion::Check() const {
  Translate(*this, Value::Map());
  for (const Conversion* conversion : nested) conversion->Check();
}

}  // namespace QSDK
