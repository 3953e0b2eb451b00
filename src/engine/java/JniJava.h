#pragma once

#include <memory>
#include <string>

#include "engine/java/Java.h"

namespace engine {

/// A Java side in a virtual machine of the process, reached through JNI. The machine is made on the first Start, from
/// the library of the JDK that JAVA_HOME names (else the one the build found), and then serves the process for good:
/// one cannot be made twice.
///
/// Methods and fields are found by name and number of arguments through reflection, so that arguments become the
/// declared Java types; texts cross as UTF-16. The activity is the static field `currentActivity` of the class
/// `vesk.Player`, whose `static native void sendMessage(String object, String method, String text)` reaches
/// Java::SendMessage from any Java thread.
class JniJava final : public JavaBackend {
 public:
  /// Throws when the machine cannot be made, or runs already with another class path.
  static Ref<JniJava> Start(const std::string& classPath);
  ~JniJava() override;

  bool HasClass(std::string_view className) override;
  Value CallStatic(std::string_view className, std::string_view method, std::span<const Value> arguments,
                   JavaType result) override;
  Value GetStatic(std::string_view className, std::string_view field, JavaType type) override;
  Value Call(ObjectId object, std::string_view method, std::span<const Value> arguments, JavaType result) override;
  Value GetClassStatic(ObjectId object, std::string_view field, JavaType type) override;
  std::string ClassName(ObjectId object) override;
  ObjectId CurrentActivity() override;
  void Release(ObjectId object) override;

  struct Machine;

 private:
  JniJava();

  std::unique_ptr<Machine> machine_;
};

}  // namespace engine
