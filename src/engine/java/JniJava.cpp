#include "engine/java/JniJava.h"

#include <dlfcn.h>
#include <jni.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Text.h"

namespace engine {
namespace {

constexpr const char* kPlayerClass = "vesk/Player";

// The process's one machine, which outlives every client.
std::mutex machineMutex;
JavaVM* machine = nullptr;
std::string machineClassPath;

JNIEnv* Environment() {
  JNIEnv* env = nullptr;
  if (machine->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8) == JNI_EDETACHED)
    machine->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
  if (!env) throw JavaException("this thread cannot reach the Java virtual machine");
  return env;
}

/// A local reference that is deleted at the end of its scope.
template <class T = jobject>
class Local {
 public:
  Local(JNIEnv* env, T object) : env_(env), object_(object) {}
  Local(const Local&) = delete;
  ~Local() {
    if (object_) env_->DeleteLocalRef(object_);
  }
  T Get() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  JNIEnv* env_;
  T object_;
};

std::string ToText(JNIEnv* env, jstring text) {
  if (!text) return {};
  const jsize length = env->GetStringLength(text);
  std::u16string units(static_cast<size_t>(length), u'\0');
  env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
  return ToUtf8(units);
}

jstring ToJava(JNIEnv* env, std::string_view text) {
  const std::u16string units = ToUtf16(text);
  return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

/// Turns a pending Java exception into a JavaException with its text.
void Check(JNIEnv* env) {
  if (!env->ExceptionCheck()) return;
  const Local<jthrowable> thrown(env, env->ExceptionOccurred());
  env->ExceptionClear();
  const Local<jclass> objectClass(env, env->FindClass("java/lang/Object"));
  const jmethodID toString = env->GetMethodID(objectClass.Get(), "toString", "()Ljava/lang/String;");
  const Local<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(thrown.Get(), toString)));
  env->ExceptionClear();
  throw JavaException(text ? ToText(env, text.Get()) : std::string("a Java exception"));
}

void JNICALL SendMessageFromJava(JNIEnv* env, jclass, jstring object, jstring method, jstring text) {
  Java::SendMessage(ToText(env, object), ToText(env, method), ToText(env, text));
}

std::string LibraryPath() {
  if (const char* home = std::getenv("JAVA_HOME"); home && *home) return std::string(home) + "/lib/server/libjvm.so";
#ifdef VESK_JVM_LIBRARY
  return VESK_JVM_LIBRARY;
#else
  return "libjvm.so";
#endif
}

void CreateMachine(const std::string& classPath) {
  const std::string path = LibraryPath();
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (!library) throw JavaException("cannot load the Java virtual machine: " + std::string(dlerror()));
  using Create = jint(JNICALL*)(JavaVM**, void**, void*);
  const auto create = reinterpret_cast<Create>(dlsym(library, "JNI_CreateJavaVM"));
  if (!create) throw JavaException("no JNI_CreateJavaVM in " + path);
  std::string classPathOption = "-Djava.class.path=" + classPath;
  // -Xrs leaves the process's signals to the client.
  JavaVMOption options[] = {{classPathOption.data(), nullptr}, {const_cast<char*>("-Xrs"), nullptr}};
  JavaVMInitArgs arguments{};
  arguments.version = JNI_VERSION_1_8;
  arguments.nOptions = static_cast<jint>(std::size(options));
  arguments.options = options;
  JNIEnv* env = nullptr;
  if (create(&machine, reinterpret_cast<void**>(&env), &arguments) != JNI_OK || !machine) {
    machine = nullptr;
    throw JavaException("the Java virtual machine did not start");
  }
  machineClassPath = classPath;
}

/// Reflection's view of a method or a field: what it takes and gives, by Java type name.
struct Member {
  jmethodID method = nullptr;
  jfieldID field = nullptr;
  std::vector<std::string> parameters;
  std::string result;
};

std::string TypeName(JNIEnv* env, jclass type, jmethodID getName) {
  const Local<jstring> name(env, static_cast<jstring>(env->CallObjectMethod(type, getName)));
  return ToText(env, name.Get());
}

jvalue ToArgument(JNIEnv* env, const Value& value, const std::string& type, std::vector<jobject>& locals,
                  const std::unordered_map<JavaBackend::ObjectId, jobject>& objects) {
  jvalue argument{};
  const auto wrong = [&]() -> jvalue {
    throw JavaException(fmt::format("java.lang.IllegalArgumentException: a {} cannot be a {}", value.KindName(), type));
  };
  if (type == "boolean") {
    argument.z = value.IsBool() ? static_cast<jboolean>(value.AsBool()) : wrong().z;
  } else if (type == "int" || type == "short" || type == "byte" || type == "char") {
    if (!value.IsInteger()) return wrong();
    argument.i = value.AsInt();
  } else if (type == "long") {
    argument.j = value.IsInteger() ? value.AsInt64() : wrong().j;
  } else if (type == "double" || type == "float") {
    if (!value.IsNumber()) return wrong();
    if (type == "float")
      argument.f = value.AsFloat();
    else
      argument.d = value.AsDouble();
  } else if (value.IsNull()) {
    argument.l = nullptr;
  } else if (value.IsText()) {
    argument.l = ToJava(env, value.AsText());
    locals.push_back(argument.l);
  } else if (value.IsObject() && Cast<JavaObject>(value.AsObject())) {
    const auto found = objects.find(Cast<JavaObject>(value.AsObject())->Id());
    if (found == objects.end()) throw JavaException("java.lang.NullPointerException: a released object");
    argument.l = found->second;
  } else {
    return wrong();
  }
  return argument;
}

}  // namespace

struct JniJava::Machine {
  struct ClassEntry {
    jclass type = nullptr;
    std::unordered_map<std::string, Member> members;
  };

  JNIEnv* env = Environment();
  std::unordered_map<std::string, ClassEntry> classes;
  std::unordered_map<ObjectId, jobject> objects;
  ObjectId nextObject = 1;
  ObjectId activity = 0;

  ~Machine() {
    for (auto& [name, entry] : classes) env->DeleteGlobalRef(entry.type);
    for (auto& [id, object] : objects) env->DeleteGlobalRef(object);
  }

  /// The class, or null when there is none.
  ClassEntry* Find(std::string_view className) {
    const std::string name(className);
    if (const auto found = classes.find(name); found != classes.end()) return &found->second;
    const Local<jclass> type(env, env->FindClass(ReplaceAll(name, ".", "/").c_str()));
    if (!type) {
      env->ExceptionClear();
      return nullptr;
    }
    ClassEntry& entry = classes[name];
    entry.type = static_cast<jclass>(env->NewGlobalRef(type.Get()));
    return &entry;
  }

  ClassEntry& Get(std::string_view className) {
    ClassEntry* entry = Find(className);
    if (!entry) throw JavaException(fmt::format("java.lang.ClassNotFoundException: {}", className));
    return *entry;
  }

  const Member& FindMethod(ClassEntry& entry, std::string_view className, std::string_view name, size_t arity,
                           bool isStatic) {
    const std::string key = fmt::format("{}/{}/{}", isStatic ? "static" : "method", name, arity);
    if (const auto found = entry.members.find(key); found != entry.members.end()) return found->second;
    const Local<jclass> classClass(env, env->FindClass("java/lang/Class"));
    const Local<jclass> methodClass(env, env->FindClass("java/lang/reflect/Method"));
    const Local<jclass> modifierClass(env, env->FindClass("java/lang/reflect/Modifier"));
    const jmethodID getMethods = env->GetMethodID(classClass.Get(), "getMethods", "()[Ljava/lang/reflect/Method;");
    const jmethodID getName = env->GetMethodID(classClass.Get(), "getName", "()Ljava/lang/String;");
    const jmethodID methodName = env->GetMethodID(methodClass.Get(), "getName", "()Ljava/lang/String;");
    const jmethodID getParameters = env->GetMethodID(methodClass.Get(), "getParameterTypes", "()[Ljava/lang/Class;");
    const jmethodID getReturn = env->GetMethodID(methodClass.Get(), "getReturnType", "()Ljava/lang/Class;");
    const jmethodID getModifiers = env->GetMethodID(methodClass.Get(), "getModifiers", "()I");
    const jmethodID staticTest = env->GetStaticMethodID(modifierClass.Get(), "isStatic", "(I)Z");
    const Local<jobjectArray> methods(env, static_cast<jobjectArray>(env->CallObjectMethod(entry.type, getMethods)));
    Check(env);
    for (jsize i = 0, count = env->GetArrayLength(methods.Get()); i < count; ++i) {
      const Local<jobject> method(env, env->GetObjectArrayElement(methods.Get(), i));
      const Local<jstring> nameText(env, static_cast<jstring>(env->CallObjectMethod(method.Get(), methodName)));
      if (ToText(env, nameText.Get()) != name) continue;
      const bool methodIsStatic =
          env->CallStaticBooleanMethod(modifierClass.Get(), staticTest, env->CallIntMethod(method.Get(), getModifiers));
      const Local<jobjectArray> parameters(
          env, static_cast<jobjectArray>(env->CallObjectMethod(method.Get(), getParameters)));
      if (methodIsStatic != isStatic || static_cast<size_t>(env->GetArrayLength(parameters.Get())) != arity) continue;
      Member member;
      member.method = env->FromReflectedMethod(method.Get());
      for (jsize p = 0; p < static_cast<jsize>(arity); ++p) {
        const Local<jclass> type(env, static_cast<jclass>(env->GetObjectArrayElement(parameters.Get(), p)));
        member.parameters.push_back(TypeName(env, type.Get(), getName));
      }
      const Local<jclass> result(env, static_cast<jclass>(env->CallObjectMethod(method.Get(), getReturn)));
      member.result = TypeName(env, result.Get(), getName);
      Check(env);
      return entry.members.emplace(key, std::move(member)).first->second;
    }
    throw JavaException(fmt::format("java.lang.NoSuchMethodError: {}.{} with {} arguments", className, name, arity));
  }

  const Member& FindField(ClassEntry& entry, std::string_view className, std::string_view name) {
    const std::string key = fmt::format("field/{}", name);
    if (const auto found = entry.members.find(key); found != entry.members.end()) return found->second;
    const Local<jclass> classClass(env, env->FindClass("java/lang/Class"));
    const Local<jclass> fieldClass(env, env->FindClass("java/lang/reflect/Field"));
    const jmethodID getField =
        env->GetMethodID(classClass.Get(), "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
    const jmethodID getName = env->GetMethodID(classClass.Get(), "getName", "()Ljava/lang/String;");
    const jmethodID getType = env->GetMethodID(fieldClass.Get(), "getType", "()Ljava/lang/Class;");
    const Local<jstring> fieldName(env, ToJava(env, name));
    const Local<jobject> field(env, env->CallObjectMethod(entry.type, getField, fieldName.Get()));
    if (env->ExceptionCheck() || !field) {
      env->ExceptionClear();
      throw JavaException(fmt::format("java.lang.NoSuchFieldError: {}.{}", className, name));
    }
    Member member;
    member.field = env->FromReflectedField(field.Get());
    const Local<jclass> type(env, static_cast<jclass>(env->CallObjectMethod(field.Get(), getType)));
    member.result = TypeName(env, type.Get(), getName);
    Check(env);
    return entry.members.emplace(key, std::move(member)).first->second;
  }

  ObjectId Hold(jobject object) {
    const ObjectId id = nextObject++;
    objects.emplace(id, env->NewGlobalRef(object));
    return id;
  }

  jobject ObjectOf(ObjectId id) {
    const auto found = objects.find(id);
    if (found == objects.end()) throw JavaException("java.lang.NullPointerException: a released object");
    return found->second;
  }

  /// Converts what Java gave back, a value of the Java type `type`, to what the caller asked for.
  Value Result(const std::string& type, const jvalue& value, JavaType wanted, JavaBackend& backend) {
    Value result;
    if (type == "void") {
      result = Value();
    } else if (type == "boolean") {
      result = value.z != JNI_FALSE;
    } else if (type == "int" || type == "short" || type == "byte" || type == "char") {
      result = static_cast<int32_t>(value.i);
    } else if (type == "long") {
      result = static_cast<int64_t>(value.j);
    } else if (type == "double") {
      result = value.d;
    } else if (type == "float") {
      result = static_cast<double>(value.f);
    } else {
      const Local<jobject> object(env, value.l);
      if (!object) {
        result = Value();
      } else if (type == "java.lang.String") {
        result = ToText(env, static_cast<jstring>(object.Get()));
      } else {
        result = New<JavaObject>(Ref<JavaBackend>(&backend), Hold(object.Get()));
      }
    }
    const bool fits = wanted == JavaType::Void || result.IsNull() || (wanted == JavaType::Boolean && result.IsBool()) ||
                      (wanted == JavaType::Int && result.GetKind() == Value::Kind::Int32) ||
                      (wanted == JavaType::Long && result.IsInteger()) ||
                      (wanted == JavaType::Double && result.IsNumber()) ||
                      (wanted == JavaType::String && result.IsText()) || wanted == JavaType::Object;
    if (!fits) throw JavaException(fmt::format("java.lang.ClassCastException: a {} was returned", type));
    if (wanted == JavaType::Long && result.IsInteger()) return result.AsInt64();
    if (wanted == JavaType::Double && result.IsNumber()) return result.AsDouble();
    return result;
  }

  Value Invoke(jclass type, jobject self, const Member& member, std::span<const Value> arguments, JavaType wanted,
               JavaBackend& backend) {
    std::vector<jobject> locals;
    std::vector<jvalue> values;
    try {
      for (size_t i = 0; i < arguments.size(); ++i)
        values.push_back(ToArgument(env, arguments[i], member.parameters[i], locals, objects));
    } catch (...) {
      for (jobject local : locals) env->DeleteLocalRef(local);
      throw;
    }
    const jvalue* in = values.data();
    jvalue out{};
    const std::string& result = member.result;
    const bool isStatic = self == nullptr;
    if (result == "void") {
      isStatic ? env->CallStaticVoidMethodA(type, member.method, in) : env->CallVoidMethodA(self, member.method, in);
    } else if (result == "boolean") {
      out.z = isStatic ? env->CallStaticBooleanMethodA(type, member.method, in)
                       : env->CallBooleanMethodA(self, member.method, in);
    } else if (result == "int" || result == "short" || result == "byte" || result == "char") {
      out.i =
          isStatic ? env->CallStaticIntMethodA(type, member.method, in) : env->CallIntMethodA(self, member.method, in);
    } else if (result == "long") {
      out.j = isStatic ? env->CallStaticLongMethodA(type, member.method, in)
                       : env->CallLongMethodA(self, member.method, in);
    } else if (result == "double") {
      out.d = isStatic ? env->CallStaticDoubleMethodA(type, member.method, in)
                       : env->CallDoubleMethodA(self, member.method, in);
    } else if (result == "float") {
      out.f = isStatic ? env->CallStaticFloatMethodA(type, member.method, in)
                       : env->CallFloatMethodA(self, member.method, in);
    } else {
      out.l = isStatic ? env->CallStaticObjectMethodA(type, member.method, in)
                       : env->CallObjectMethodA(self, member.method, in);
    }
    for (jobject local : locals) env->DeleteLocalRef(local);
    Check(env);
    return Result(result, out, wanted, backend);
  }

  Value Read(jclass type, const Member& member, JavaType wanted, JavaBackend& backend) {
    const std::string& kind = member.result;
    jvalue out{};
    if (kind == "boolean") {
      out.z = env->GetStaticBooleanField(type, member.field);
    } else if (kind == "int" || kind == "short" || kind == "byte" || kind == "char") {
      out.i = env->GetStaticIntField(type, member.field);
    } else if (kind == "long") {
      out.j = env->GetStaticLongField(type, member.field);
    } else if (kind == "double") {
      out.d = env->GetStaticDoubleField(type, member.field);
    } else if (kind == "float") {
      out.f = env->GetStaticFloatField(type, member.field);
    } else {
      out.l = env->GetStaticObjectField(type, member.field);
    }
    Check(env);
    return Result(kind, out, wanted, backend);
  }
};

Ref<JniJava> JniJava::Start(const std::string& classPath) {
  {
    const std::lock_guard lock(machineMutex);
    if (!machine) {
      CreateMachine(classPath);
    } else if (machineClassPath != classPath) {
      throw JavaException("the Java virtual machine runs already, with the class path " + machineClassPath);
    }
  }
  Ref<JniJava> java = Ref<JniJava>::Adopt(new JniJava());
  JNIEnv* env = java->machine_->env;
  if (const Local<jclass> player(env, env->FindClass(kPlayerClass)); player) {
    JNINativeMethod native{const_cast<char*>("sendMessage"),
                           const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                           reinterpret_cast<void*>(&SendMessageFromJava)};
    if (env->RegisterNatives(player.Get(), &native, 1) != JNI_OK) env->ExceptionClear();
  } else {
    env->ExceptionClear();
  }
  return java;
}

JniJava::JniJava() : machine_(std::make_unique<Machine>()) {}

JniJava::~JniJava() = default;

bool JniJava::HasClass(std::string_view className) { return machine_->Find(className) != nullptr; }

Value JniJava::CallStatic(std::string_view className, std::string_view method, std::span<const Value> arguments,
                          JavaType result) {
  Machine::ClassEntry& entry = machine_->Get(className);
  const Member& member = machine_->FindMethod(entry, className, method, arguments.size(), true);
  return machine_->Invoke(entry.type, nullptr, member, arguments, result, *this);
}

Value JniJava::GetStatic(std::string_view className, std::string_view field, JavaType type) {
  Machine::ClassEntry& entry = machine_->Get(className);
  return machine_->Read(entry.type, machine_->FindField(entry, className, field), type, *this);
}

Value JniJava::Call(ObjectId object, std::string_view method, std::span<const Value> arguments, JavaType result) {
  const jobject self = machine_->ObjectOf(object);
  const std::string className = ClassName(object);
  Machine::ClassEntry& entry = machine_->Get(className);
  const Member& member = machine_->FindMethod(entry, className, method, arguments.size(), false);
  return machine_->Invoke(entry.type, self, member, arguments, result, *this);
}

Value JniJava::GetClassStatic(ObjectId object, std::string_view field, JavaType type) {
  const std::string className = ClassName(object);
  Machine::ClassEntry& entry = machine_->Get(className);
  return machine_->Read(entry.type, machine_->FindField(entry, className, field), type, *this);
}

std::string JniJava::ClassName(ObjectId object) {
  JNIEnv* env = machine_->env;
  const Local<jclass> type(env, env->GetObjectClass(machine_->ObjectOf(object)));
  const Local<jclass> classClass(env, env->FindClass("java/lang/Class"));
  return TypeName(env, type.Get(), env->GetMethodID(classClass.Get(), "getName", "()Ljava/lang/String;"));
}

JavaBackend::ObjectId JniJava::CurrentActivity() {
  JNIEnv* env = machine_->env;
  const Local<jclass> player(env, env->FindClass(kPlayerClass));
  if (!player) {
    env->ExceptionClear();
    return 0;
  }
  const jfieldID field = env->GetStaticFieldID(player.Get(), "currentActivity", "Ljava/lang/Object;");
  if (!field) {
    env->ExceptionClear();
    return 0;
  }
  const Local<jobject> activity(env, env->GetStaticObjectField(player.Get(), field));
  return activity ? machine_->Hold(activity.Get()) : 0;
}

void JniJava::Release(ObjectId object) {
  const auto found = machine_->objects.find(object);
  if (found == machine_->objects.end()) return;
  machine_->env->DeleteGlobalRef(found->second);
  machine_->objects.erase(found);
}

}  // namespace engine
