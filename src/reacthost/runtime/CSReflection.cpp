#include "reacthost/runtime/CSReflection.h"

#include <fmt/format.h>

#include <unordered_map>

#include "engine/base/Error.h"
#include "engine/base/MainThread.h"
#include "engine/base/Singleton.h"
#include "engine/js/Zev.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/Registry.h"
#include "reacthost/runtime/UnmanageJSDataOp.h"
#include "reacthost/runtime/ZevHost.h"

namespace reacthost {
namespace {

using engine::Fail;
using engine::Value;
using engine::ValueList;

constexpr const char* kWrapperKey = "__$$NativeObjectID__";
constexpr const char* kErrorPrefix = "CSReflection error reason: ";

struct ObjectTable {
  std::unordered_map<int32_t, Value> objectsHandleByJs;
  int32_t currentID = 0;
};

ObjectTable& Table() { return engine::Singleton<ObjectTable>(); }

/// A key that the request must have; its value may be null.
const Value& Need(const engine::ValueMap& request, std::string_view key) {
  const auto found = request.find(key);
  if (found == request.end()) Fail("the request lacks \"{}\"", key);
  return found->second;
}

const engine::ClassInfo& ClassAt(const Value& classPath) {
  if (!classPath.IsText()) Fail("\"classPath\" must be a text");
  const std::string& path = classPath.AsText();
  const engine::ClassInfo* found = engine::Registry::Find(path);
  if (!found) found = engine::Registry::FindLoosely(path);
  if (!found) Fail("there is no class {}", path);
  return *found;
}

/// The host value of a wrapper reference; none when `value` is no wrapper.
std::optional<Value> Unwrap(const Value& value) {
  if (!value.IsMap() || value.AsMap().size() != 1) return std::nullopt;
  const auto found = value.AsMap().find(kWrapperKey);
  if (found == value.AsMap().end()) return std::nullopt;
  const int32_t id = found->second.AsInt();
  const auto& objects = Table().objectsHandleByJs;
  const auto object = objects.find(id);
  if (object == objects.end()) Fail("host object {} does not exist or was released", id);
  return object->second;
}

/// The type behind a type wrapper: a ReflectedType, or a class itself.
const engine::Type* TypeOfWrapper(const Value& wrapper) {
  if (wrapper.IsNull()) return nullptr;
  const std::optional<Value> object = Unwrap(wrapper);
  if (!object || !object->IsObject()) Fail("a type must be given as a wrapper of a type");
  engine::Object* held = object->AsObject().Get();
  if (auto* type = dynamic_cast<ReflectedType*>(held)) return &type->GetType();
  if (auto* info = dynamic_cast<engine::ClassInfo*>(held)) return info->type;
  Fail("a {} is not a type", engine::ClassNameOf(*held));
}

/// The callee or member target: null for a static member, else the host value of its wrapper.
Value TargetOf(const Value& reference) {
  if (reference.IsNull()) return {};
  const std::optional<Value> object = Unwrap(reference);
  if (!object) Fail("the target must be a wrapper of a host object");
  return *object;
}

/// The method of "methodName" whose parameters take the arguments best; static ones when there is no callee.
const engine::MethodInfo& GetMethodInfoByMeta(const engine::ValueMap& request, bool isStatic,
                                              const ValueList& arguments) {
  const engine::ClassInfo& type = ClassAt(Need(request, "classPath"));
  const Value& methodName = Need(request, "methodName");
  if (!methodName.IsText()) Fail("\"methodName\" must be a text");
  const auto generic = request.find("genericTypes");
  if (generic != request.end() && generic->second.IsList() && !generic->second.AsList().empty()) {
    Fail("{}.{}: the registry has no generic methods", type.name, methodName.AsText());
  }
  std::vector<const engine::MethodInfo*> methods = type.FindMethods(methodName.AsText());
  std::erase_if(methods, [&](const engine::MethodInfo* method) { return method->isStatic != isStatic; });
  const engine::MethodInfo* method = engine::ChooseOverload(methods, arguments);
  if (!method) {
    Fail("{} has no {} method {} for these arguments", type.name, isStatic ? "static" : "instance",
         methodName.AsText());
  }
  return *method;
}

/// Runs game code that a request reached. What it throws is the game's own business: the page learns only that the
/// member failed, and the host log keeps the message. Arguments that do not fit are the page's own fault, and it
/// hears why.
template <class Run>
Value Invoke(const engine::MemberInfo& member, const Run& run) {
  try {
    return run();
  } catch (const engine::ArgumentError&) {
    throw;
  } catch (const std::exception& error) {
    ZevHost::LogIfAny(fmt::format("CSReflection: {}.{} threw: {}", member.owner->name, member.name, error.what()));
    Fail("{}.{} threw an error when it was invoked", member.owner->name, member.name);
  }
}

Value Call(const engine::ValueMap& request) {
  const Value self = TargetOf(Need(request, "callee"));
  const ValueList arguments = CSReflection::GetAllFinalObject(Need(request, "params"), Need(request, "extraTypes"));
  const engine::MethodInfo& method = GetMethodInfoByMeta(request, self.IsNull(), arguments);
  return Invoke(method, [&] { return method.Call(self, arguments); });
}

/// The constructor whose parameters take the arguments best, by the rules of methods.
const engine::MethodInfo* GetConstructorInfoByMeta(const engine::ClassInfo& type, const ValueList& arguments) {
  std::vector<const engine::MethodInfo*> constructors;
  for (const auto& constructor : type.constructors) constructors.push_back(constructor.get());
  return engine::ChooseOverload(constructors, arguments);
}

Value Construct(const engine::ValueMap& request) {
  const ValueList arguments = CSReflection::GetAllFinalObject(Need(request, "params"), Need(request, "extraTypes"));
  const engine::ClassInfo& type = ClassAt(Need(request, "classPath"));
  if (const engine::MethodInfo* constructor = GetConstructorInfoByMeta(type, arguments)) {
    return Invoke(*constructor, [&] { return constructor->Call({}, arguments); });
  }
  return type.Construct(arguments);
}

/// A data member of that name; GetPropertyInfoByMeta is the one with accessors.
const engine::FieldInfo* GetFileInfoByMeta(const engine::ClassInfo& type, std::string_view name) {
  const engine::FieldInfo* member = type.FindField(name);
  return member && member->locate ? member : nullptr;
}

const engine::FieldInfo* GetPropertyInfoByMeta(const engine::ClassInfo& type, std::string_view name) {
  const engine::FieldInfo* member = type.FindField(name);
  return member && !member->locate ? member : nullptr;
}

/// A field, else a property, of "fieldName"; null when there is neither.
const engine::FieldInfo* FieldOf(const engine::ValueMap& request) {
  const engine::ClassInfo& type = ClassAt(Need(request, "classPath"));
  const Value& fieldName = Need(request, "fieldName");
  if (!fieldName.IsText()) Fail("\"fieldName\" must be a text");
  const engine::FieldInfo* field = GetFileInfoByMeta(type, fieldName.AsText());
  return field ? field : GetPropertyInfoByMeta(type, fieldName.AsText());
}

Value SetField(const engine::ValueMap& request) {
  const Value target = TargetOf(Need(request, "member"));
  const Value value =
      CSReflection::GetTypeFinalValue(Need(request, "value"), TypeOfWrapper(Need(request, "extraType")));
  const engine::FieldInfo* field = FieldOf(request);
  if (!field) return {};
  // A property's setter is game code; a field is only written.
  if (field->locate) {
    field->Set(target, value);
  } else {
    Invoke(*field, [&] {
      field->Set(target, value);
      return Value();
    });
  }
  return {};
}

Value GetField(const engine::ValueMap& request) {
  const Value target = TargetOf(Need(request, "member"));
  const engine::FieldInfo* field = FieldOf(request);
  if (!field) return {};
  return field->locate ? field->Get(target) : Invoke(*field, [&] { return field->Get(target); });
}

Value CreateDelegate(const engine::ValueMap& request) {
  const Value& paramTypes = Need(request, "paramTypes");
  std::vector<const engine::Type*> types;
  if (!paramTypes.IsNull()) {
    if (!paramTypes.IsList()) Fail("\"paramTypes\" must be a list");
    if (paramTypes.AsList().size() > kMostDelegateParameters) {
      Fail("a delegate takes at most {} parameters, not {}", kMostDelegateParameters, paramTypes.AsList().size());
    }
    for (const Value& wrapper : paramTypes.AsList()) {
      const engine::Type* type = TypeOfWrapper(wrapper);
      if (!type) Fail("a parameter type of a delegate is null");
      types.push_back(type);
    }
  }
  const Value& classPath = Need(request, "classPath");
  if (!classPath.IsText() || classPath.AsText().empty()) Fail("\"classPath\" must name the delegate type");
  const int32_t callId = Need(request, "callId").AsInt();
  return engine::Ref<engine::Object>(engine::New<DelegateInfo>(callId, std::move(types), classPath.AsText()));
}

Value Perform(const engine::ValueMap& request) {
  const Value& type = Need(request, "type");
  if (!type.IsText()) return {};
  const std::string& kind = type.AsText();
  if (kind == "callInfo") return Call(request);
  if (kind == "constructorInfo") return Construct(request);
  if (kind == "setFieldInfo") return SetField(request);
  if (kind == "getFieldInfo") return GetField(request);
  if (kind == "createDelegate") return CreateDelegate(request);
  return {};
}

void PutOne(int64_t array, uint32_t index, const Value& value) {
  switch (value.GetKind()) {
    case Value::Kind::Null:
      return zev::PutJSArrayNULL(array, index);
    case Value::Kind::Bool:
      return zev::PutJSArrayB(array, index, value.AsBool());
    case Value::Kind::Int32:
      return zev::PutJSArrayI(array, index, value.AsInt());
    case Value::Kind::Int64:
      return zev::PutJSArrayD(array, index, static_cast<double>(value.AsInt64()));
    case Value::Kind::Float:
    case Value::Kind::Double:
      return zev::PutJSArrayD(array, index, value.AsDouble());
    case Value::Kind::Text:
      return zev::PutJSArrayStr(array, index, value.AsText().c_str());
    default:
      return zev::PutJSArrayObj(array, index, zev::CreateNativeObject(CSReflection::AddNewObject(value)));
  }
}

int64_t WrapError(const std::string& message) {
  const int64_t array = zev::CreateJSArray();
  zev::PutJSArrayEXCEPTION(array, 0, (kErrorPrefix + message).c_str());
  return array;
}

bool SameType(const engine::Type& a, const engine::Type& b) {
  if (&a == &b) return true;
  return a.RefersToObject() && b.RefersToObject() && &a.GetClass() == &b.GetClass();
}

/// The callback form of a delegate: converts the typed arguments and calls the page.
class DelegateCallable final : public engine::Callable {
 public:
  DelegateCallable(engine::Ref<DelegateInfo> info, const engine::Signature& signature)
      : info_(std::move(info)), signature_(signature) {}

  void Invoke(void* const* arguments, void*) override {
    ValueList values;
    for (size_t i = 0; i < signature_.parameters.size(); ++i) {
      values.push_back(engine::ToValue(*signature_.parameters[i].type, arguments[i]));
    }
    info_->RealDelegateCall(values);
  }
  bool SameTarget(const Callable& other) const override {
    const auto* same = dynamic_cast<const DelegateCallable*>(&other);
    return same && same->info_ == info_;
  }

 private:
  engine::Ref<DelegateInfo> info_;
  const engine::Signature& signature_;
};

}  // namespace

void CSReflection::InitReflectionEnv() {
  zev::InitCSReflection(InvokeNativeMetaDataFromJsSide, ReleaseNativeObjectFromJsSide);
}

void CSReflection::ClearReflectionEnv() {
  ObjectTable& table = Table();
  // Releasing an object may run code that looks at the table: empty it first.
  auto objects = std::move(table.objectsHandleByJs);
  table.objectsHandleByJs.clear();
  table.currentID = 0;
  objects.clear();
}

int64_t CSReflection::InvokeNativeMetaDataFromJsSide(int32_t dataIndex) {
  try {
    const Value request = UnmanageJSDataOp::GetAppSideMap(dataIndex);
    if (!request.IsMap()) Fail("no request was delivered under key {}", dataIndex);
    return WrapValue(Perform(request.AsMap()));
  } catch (const std::exception& error) {
    return WrapError(error.what());
  }
}

void CSReflection::ReleaseNativeObjectFromJsSide(int32_t noId) {
  ObjectTable& table = Table();
  const auto found = table.objectsHandleByJs.find(noId);
  if (found == table.objectsHandleByJs.end()) return;
  const Value released = std::move(found->second);
  table.objectsHandleByJs.erase(found);
}

int64_t CSReflection::WrapValuesTmp(const ValueList& values) {
  const int64_t array = zev::CreateJSArray();
  for (uint32_t i = 0; i < values.size(); ++i) PutOne(array, i, values[i]);
  return array;
}

int64_t CSReflection::WrapValue(const Value& value) {
  const int64_t array = zev::CreateJSArray();
  PutOne(array, 0, value);
  return array;
}

int32_t CSReflection::AddNewObject(const Value& value) {
  ObjectTable& table = Table();
  const int32_t id = ++table.currentID;
  table.objectsHandleByJs.emplace(id, value);
  return id;
}

ValueList CSReflection::GetAllFinalObject(const Value& params, const Value& extraTypes) {
  if (!params.IsList()) Fail("\"params\" must be a list");
  if (!extraTypes.IsNull() && !extraTypes.IsList()) Fail("\"extraTypes\" must be a list or null");
  ValueList arguments;
  const ValueList& list = params.AsList();
  for (size_t i = 0; i < list.size(); ++i) {
    const engine::Type* extra =
        extraTypes.IsList() && i < extraTypes.AsList().size() ? TypeOfWrapper(extraTypes.AsList()[i]) : nullptr;
    if (list[i].IsNull() && !extra) Fail("argument {} is null and has no extra type", i + 1);
    arguments.push_back(GetTypeFinalValue(list[i], extra));
  }
  return arguments;
}

Value CSReflection::GetTypeFinalValue(const Value& value, const engine::Type* extraType) {
  if (value.IsNull()) return value;
  if (std::optional<Value> object = Unwrap(value)) return *object;
  if (!extraType) return value;
  switch (extraType->kind) {
    case engine::TypeKind::Bool:
    case engine::TypeKind::Integer:
    case engine::TypeKind::Float:
    case engine::TypeKind::Double:
    case engine::TypeKind::Text:
      return engine::ConvertTo(*extraType, value);
    default:
      return value;
  }
}

size_t CSReflection::ObjectCount() { return Table().objectsHandleByJs.size(); }

void ReflectedType::Reflect(engine::Class<ReflectedType>& type) {
  type.NotConstructible().Static("ByName", &ReflectedType::ByName).Property("name", &ReflectedType::GetName);
}

engine::Ref<ReflectedType> ReflectedType::ByName(const std::string& name) {
  static constexpr std::pair<std::string_view, std::string_view> kAliases[] = {
      {"System.Int32", "int"},    {"System.Int64", "long"},    {"System.Single", "float"},  {"System.Double", "double"},
      {"System.Boolean", "bool"}, {"System.String", "string"}, {"System.Object", "object"},
  };
  std::string_view plain = name;
  for (const auto& [full, alias] : kAliases) {
    if (name == full) plain = alias;
  }
  const engine::Type* type = plain == "int"      ? &engine::TypeOf<int32_t>()
                             : plain == "long"   ? &engine::TypeOf<int64_t>()
                             : plain == "float"  ? &engine::TypeOf<float>()
                             : plain == "double" ? &engine::TypeOf<double>()
                             : plain == "bool"   ? &engine::TypeOf<bool>()
                             : plain == "string" ? &engine::TypeOf<std::string>()
                             : plain == "object" ? &engine::TypeOf<Value>()
                                                 : nullptr;
  if (!type) {
    const engine::ClassInfo* found = engine::Registry::FindLoosely(name);
    if (!found) Fail("there is no type {}", name);
    type = found->type;
  }
  auto result = engine::New<ReflectedType>();
  result->name_ = name;
  result->type_ = type;
  return result;
}

DelegateInfo::DelegateInfo(int32_t id, std::vector<const engine::Type*> parameterTypes, std::string delegateType)
    : callId(id), parameterTypes_(std::move(parameterTypes)), delegateType_(std::move(delegateType)) {}

DelegateInfo::~DelegateInfo() {
  const int32_t id = callId;
  const auto release = [id] {
    ZevHost* host = ZevHost::Current();
    if (host && host->HasOpened()) zev::ReflectionJsFuncRelease(id);
  };
  if (engine::MainThread::IsCurrent()) {
    release();
  } else {
    engine::MainThread::Post(release);
  }
}

engine::CallbackBase DelegateInfo::AsCallback(const engine::Signature& signature) {
  bool fits = signature.result->kind == engine::TypeKind::Void && signature.parameters.size() == parameterTypes_.size();
  for (size_t i = 0; fits && i < parameterTypes_.size(); ++i) {
    fits = SameType(*signature.parameters[i].type, *parameterTypes_[i]);
  }
  if (!fits) {
    std::string declared;
    for (const engine::Type* type : parameterTypes_) declared += (declared.empty() ? "" : ", ") + type->Name();
    Fail("the delegate {}({}) does not fit this callback", delegateType_, declared);
  }
  return engine::CallbackBase(engine::New<DelegateCallable>(engine::Ref<DelegateInfo>(this), signature));
}

void DelegateInfo::RealDelegateCall(const ValueList& arguments) {
  ZevHost* host = ZevHost::Current();
  if (!host || !host->HasOpened()) return;
  const JsCallScope scope;
  zev::ReflectionJsFuncCall(callId, CSReflection::WrapValuesTmp(arguments));
}

}  // namespace reacthost
