/*
 * Keeps the one current Java backend and carries traffic both ways. Calls to Java go through
 * JavaObject and JavaClass, which hold their own Ref to the backend and check for the main thread.
 * Messages from Java enter through SendMessage on any thread and are queued for Deliver.
 */
#include "engine/java/Java.h"

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/Singleton.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

struct JavaSide {
  Ref<JavaBackend> backend;
};

// The object is looked up on delivery, not on sending, so it may be created in between.
void Deliver(const std::string& objectName, const std::string& method, const std::string& text) {
  const Handle<SceneObject> target = SceneObject::Find(objectName);
  if (!target) return Log::Warning("A Java message for {} found no object named \"{}\"", method, objectName);
  if (!target->SendMessage(method, Value(text)))
    Log::Warning("A Java message found no method {} on \"{}\"", method, objectName);
}

}  // namespace

namespace detail {

// Null stays null, while a value of another kind, such as a number, throws.
Ref<JavaObject> ObjectOf(const Value& value) {
  if (value.IsNull()) return nullptr;
  Ref<JavaObject> object = value.IsObject() ? Cast<JavaObject>(value.AsObject()) : nullptr;
  if (!object) throw JavaException(fmt::format("expected a Java object, got a {}", value.KindName()));
  return object;
}

void CheckThread() {
  if (!MainThread::IsCurrent()) throw JavaException("the Java side is reached from the main thread only");
}

}  // namespace detail

JavaObject::~JavaObject() {
  if (MainThread::IsCurrent()) {
    // Failures are logged because an exception must not leave a destructor.
    LogFailures([this] { backend_->Release(id_); });
  } else {
    // Captures copies, since this object is gone when the release runs; the copied Ref keeps the
    // backend alive until then.
    MainThread::Post([backend = backend_, id = id_] { backend->Release(id); });
  }
}

JavaClass::JavaClass(std::string name) : backend_(&Java::Backend()), name_(std::move(name)) {
  detail::CheckThread();
  if (!backend_->HasClass(name_)) throw JavaException("java.lang.ClassNotFoundException: " + name_);
}

bool Java::IsPresent() { return static_cast<bool>(Singleton<JavaSide>().backend); }

JavaBackend& Java::Backend() {
  const Ref<JavaBackend>& backend = Singleton<JavaSide>().backend;
  if (!backend) throw JavaException("there is no Java side");
  return *backend;
}

// Existing objects and classes stay with the backend they were made with.
void Java::Use(Ref<JavaBackend> backend) { Singleton<JavaSide>().backend = std::move(backend); }

Ref<JavaObject> Java::CurrentActivity() {
  if (!IsPresent()) return nullptr;
  detail::CheckThread();
  JavaBackend& backend = Backend();
  const JavaBackend::ObjectId activity = backend.CurrentActivity();
  return activity ? New<JavaObject>(Ref<JavaBackend>(&backend), activity) : nullptr;
}

void Java::SendMessage(std::string objectName, std::string method, std::string text) {
  MainThread::Post([objectName = std::move(objectName), method = std::move(method), text = std::move(text)] {
    Deliver(objectName, method, text);
  });
}

}  // namespace engine
