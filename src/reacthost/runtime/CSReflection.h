#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/Class.h"
#include "engine/reflect/Convert.h"

namespace reacthost {

/// Serves the page's synchronous reflection requests: calls, construction, field and property access and delegates
/// over every registered class. Host objects stay on the host in an object table; JavaScript holds wrappers of them
/// by id and releases them when they are collected. Main thread only.
///
/// A request is a map whose "type" is "callInfo", "constructorInfo", "setFieldInfo", "getFieldInfo" or
/// "createDelegate", with every key of its type present (null when unused). The answer is a one-element array: the
/// result, or an error marker whose message starts with "CSReflection error reason: ".
class CSReflection {
 public:
  /// Registers the two reflection callbacks with the current runtime; after each runtime is made.
  static void InitReflectionEnv();
  /// Empties the object table; ids start at 1 again. At the end of each page close.
  static void ClearReflectionEnv();

  static int64_t InvokeNativeMetaDataFromJsSide(int32_t dataIndex);
  static void ReleaseNativeObjectFromJsSide(int32_t noId);

  /// An engine array with one element per value: null, booleans, Int32 and text as they are, other numbers as
  /// doubles (64-bit integers lose precision beyond 2^53), and everything else as a wrapper of a new table entry.
  static int64_t WrapValuesTmp(const engine::ValueList& values);
  static int64_t WrapValue(const engine::Value& value);
  /// Puts a value in the object table under a new id.
  static int32_t AddNewObject(const engine::Value& value);

  /// The prepared arguments of "params" and "extraTypes": wrappers become their objects, and values with an extra
  /// type are converted to it.
  static engine::ValueList GetAllFinalObject(const engine::Value& params, const engine::Value& extraTypes);
  static engine::Value GetTypeFinalValue(const engine::Value& value, const engine::Type* extraType);

  /// How many objects the table holds.
  static size_t ObjectCount();
};

/// A type that pages name in "extraTypes", "extraType" and "paramTypes": reach it with the static call
/// `ReflectedType.ByName(name)`, where the name is a registered class or one of "int", "long", "float", "double",
/// "bool", "string", "object" (also as "System.Int32", "System.Int64", "System.Single", "System.Double",
/// "System.Boolean", "System.String", "System.Object").
class ReflectedType : public engine::Object {
 public:
  static void Reflect(engine::Class<ReflectedType>& type);

  /// Throws for an unknown name.
  static engine::Ref<ReflectedType> ByName(const std::string& name);

  std::string GetName() const { return name_; }
  const engine::Type& GetType() const { return *type_; }

 private:
  std::string name_;
  const engine::Type* type_ = nullptr;
};

/// A host delegate that calls the kept JavaScript function `callId`. It is a script function: handed to a member
/// that takes a callback, it becomes one, provided that the callback returns nothing and takes the parameter types
/// that the page declared. When it goes, it releases its function, on the main thread, while a page is open.
class DelegateInfo : public engine::ScriptFunction {
 public:
  DelegateInfo(int32_t callId, std::vector<const engine::Type*> parameterTypes, std::string delegateType);
  ~DelegateInfo() override;

  engine::CallbackBase AsCallback(const engine::Signature& signature) override;
  /// Dropped when no page is open or the page is closing.
  void RealDelegateCall(const engine::ValueList& arguments);

  const int32_t callId;

 private:
  std::vector<const engine::Type*> parameterTypes_;
  std::string delegateType_;
};

/// Most parameters a delegate may take.
constexpr size_t kMostDelegateParameters = 8;

}  // namespace reacthost
