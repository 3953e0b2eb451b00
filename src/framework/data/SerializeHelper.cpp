/*
 * Writes an object as a binary tree with its class name under "class" and its fields under
 * "fields", and rebuilds it by looking that name up in the registry. The bytes are complete before
 * the file is touched, and loading checks the stored class before it creates anything.
 */
#include "framework/data/SerializeHelper.h"

#include "engine/base/BinaryTree.h"
#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/reflect/Convert.h"
#include "engine/reflect/Registry.h"

using engine::Value;

void SerializeHelper::InstanceDataToFile(const engine::Object& object, const std::string& path) {
  std::string bytes;
  try {
    if (!engine::ClassOf(object)) engine::Fail("the object's class is not registered");
    bytes = engine::WriteBinaryTree(
        Value::Map({{"class", engine::ClassNameOf(object)}, {"fields", engine::ToTree(object)}}));
  } catch (const engine::Error& error) {
    engine::Log::Error("Failed to serialize;Reason:{}", error.what());
    return;
  }
  // Outside the try, so a file error reaches the caller instead of the log.
  engine::WriteFile(path, bytes);
}

engine::Ref<engine::Object> SerializeHelper::FileInstanceData(const engine::ClassInfo& type, const std::string& path) {
  if (!engine::FileExists(path)) engine::WriteFile(path, "");
  const std::string bytes = engine::ReadFile(path);
  const engine::ClassInfo* stored = nullptr;
  try {
    const Value tree = engine::ParseBinaryTree(bytes);
    stored = &engine::Registry::Get(tree["class"].AsText());
    // A stored subclass of the wanted type is accepted and created as itself.
    if (stored->IsA(type)) {
      if (!stored->isConstructible) engine::Fail("{} cannot be created", stored->name);
      engine::Ref<engine::Object> object = stored->Create();
      engine::AssignFields(*object, tree["fields"]);
      return object;
    }
  } catch (const engine::Error& error) {
    engine::Log::Error("Failed to deserialize;Reason:{}", error.what());
    return nullptr;
  }
  // Kept out of the try so that the wrong class throws rather than being logged; stored is
  // declared before the try for this message.
  engine::Fail("{} holds a {}, not a {}", path, stored->name, type.name);
}
