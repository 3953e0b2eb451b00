#include "engine/java/Module.h"

#include "engine/base/Environment.h"
#include "engine/java/JniJava.h"
#include "engine/java/ScriptedJava.h"

namespace engine {

void InstallJava() {
  const std::string& path = Environment::Current().androidScript;
  if (path.empty()) return Java::Use(nullptr);
  if (path.ends_with(".lua")) return Java::Use(ScriptedJava::FromFile(path));
  Java::Use(JniJava::Start(path));
}

}  // namespace engine
