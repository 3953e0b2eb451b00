/*
 * Reads a list of bundles from JSON into a Manifest and writes such a list as a bundle.
 * CreateManifest checks each name as it reads the entries, then runs CycleCheck over the finished
 * list. WriteBundle writes the same three keys for an entry that CreateManifest reads.
 */
#include "engine/content/Manifest.h"

#include <unordered_map>

#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/content/BundleFile.h"
#include "engine/reflect/Class.h"

namespace engine {
namespace {

constexpr char kSuffix[] = ".manifest.json";

/// Names become paths and addresses.
void CheckPlainName(const std::string& name) {
  // The length of 3 makes the zero character one of the forbidden ones; a plain C string would end
  // before it.
  if (name.empty() || name.starts_with('.') || name.find_first_of(std::string_view("/\\\0", 3)) != name.npos)
    Fail("\"{}\" is no bundle name", name);
}

/// A cycle would make its bundles wait for each other for ever.
class CycleCheck {
 public:
  // The keys and nodes point into `entries`, which must stay unchanged while the check runs. The
  // nodes are made first, as Visit looks dependencies up by name.
  explicit CycleCheck(const std::vector<Manifest::Entry>& entries) {
    for (const Manifest::Entry& entry : entries) {
      if (!nodes_.try_emplace(entry.name, Node{&entry}).second) Fail("it lists {} twice", entry.name);
    }
    for (const Manifest::Entry& entry : entries) Visit(nodes_[entry.name]);
  }

 private:
  struct Node {
    const Manifest::Entry* entry = nullptr;
    enum { Unseen, OnPath, Sound } state = Unseen;
  };

  // Walks depth first. Meeting a node that is still OnPath closes a cycle: if a needs b and b
  // needs a, the walk goes a, b, a and fails. Sound nodes are not walked again, however many
  // bundles share them.
  void Visit(Node& node) {
    if (node.state == Node::Sound) return;
    if (node.state == Node::OnPath) Fail("{} depends on itself", node.entry->name);
    CheckStackRoom();
    node.state = Node::OnPath;
    for (const std::string& name : node.entry->dependencies) {
      // A dependency that the list does not contain is passed over, not refused.
      if (const auto found = nodes_.find(name); found != nodes_.end()) Visit(found->second);
    }
    node.state = Node::Sound;
  }

  std::unordered_map<std::string_view, Node> nodes_;
};

Ref<Object> CreateManifest(AssetLoad& load) {
  const auto manifest = New<Manifest>();
  for (const Value& bundle : load.Json()["bundles"].AsList()) {
    CheckPlainName(bundle["name"].AsText());
    manifest->entries.push_back({bundle["name"].AsText(), Hash128::Parse(bundle["hash"].AsText()),
                                 FromValue<std::vector<std::string>>(bundle["dependencies"])});
  }
  CycleCheck{manifest->entries};
  return manifest;
}

}  // namespace

void Manifest::Reflect(Class<Manifest>& type) { type.NotConstructible(); }

AssetKind Manifest::Kind() { return {.suffix = kSuffix, .isJson = true, .create = &CreateManifest}; }

std::string Manifest::WriteBundle(std::string_view bundleName, const std::vector<Entry>& entries) {
  const Value bundles = Value::List();
  for (const Entry& entry : entries) {
    bundles.Add(Value::Map(
        {{"name", entry.name}, {"hash", entry.hash.ToString()}, {"dependencies", ToTree(entry.dependencies)}}));
  }
  return BundleFile::Write(bundleName,
                           {{{std::string(kAssetName) + kSuffix, WriteJson(Value::Map({{"bundles", bundles}}))}}});
}

}  // namespace engine
