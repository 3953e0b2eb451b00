/*
 * Keeps the process-wide table that maps file suffixes to asset kinds and names to built-in
 * assets, and the part of AssetLoad that every loader shares. Add and AddBuiltIn fill the table,
 * and the lookups read it without a lock.
 */
#include "engine/content/AssetKind.h"

#include <map>

#include "engine/base/File.h"
#include "engine/base/Text.h"
#include "engine/reflect/ClassInfo.h"

namespace engine {
namespace {

struct Table {
  std::map<std::string, AssetKind, std::less<>> kinds;
  std::map<std::string, Ref<Object> (*)(), std::less<>> builtIns;
};

Table& GetTable() {
  // Built on first use, so registration does not depend on the order in which static objects are
  // set up.
  static Table table;
  return table;
}

}  // namespace

AssetLoad::AssetLoad(AssetFile file, Value json, Ref<Object> decoded)
    : file_(std::move(file)), json_(std::move(json)), decoded_(std::move(decoded)) {}

std::string AssetLoad::Name() const { return AssetName(file_.path); }

AssignRules AssetLoad::Rules() {
  // The function captures `this`, so the rules must not outlive the load.
  return {.refuseUnknownKeys = true, .resolve = [this](const Value& reference, const ClassInfo& wanted) {
            return Resolve(reference.AsText(), wanted);
          }};
}

void AssetKinds::Add(AssetKind kind) { GetTable().kinds[kind.suffix] = kind; }

const AssetKind* AssetKinds::Find(std::string_view path) {
  const auto& kinds = GetTable().kinds;
  const std::string name = ToLower(FileName(path));
  // Goes from the first dot to the last, so the longest suffix is tried first:
  // "Rock.material.json" looks up ".material.json" before ".json".
  for (size_t dot = name.find('.'); dot != name.npos; dot = name.find('.', dot + 1)) {
    if (const auto found = kinds.find(std::string_view(name).substr(dot)); found != kinds.end()) return &found->second;
  }
  return nullptr;
}

void AssetKinds::AddBuiltIn(std::string name, Ref<Object> (*get)()) { GetTable().builtIns[std::move(name)] = get; }

Ref<Object> AssetKinds::GetBuiltIn(std::string_view name) {
  const auto found = GetTable().builtIns.find(name);
  return found == GetTable().builtIns.end() ? nullptr : found->second();
}

std::string AssetName(std::string_view path) {
  const std::string name = FileName(path);
  // "ui/Icon.big.png" gives "Icon". Without a dot, `find` gives npos and the whole name stays.
  return name.substr(0, name.find('.'));
}

}  // namespace engine
