/*
 * Builds asset bundles in memory and places them where a client under test will look. Add packs a
 * bundle and works out its full dependency list, Write then puts each one in its root and produces
 * a manifest covering them all, and ServeFiles answers HTTP requests from a map such as the one
 * Write fills. Bundles must be added after the ones they depend on.
 */
#include "support/Bundles.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/content/Hash128.h"
#include "engine/content/Manifest.h"

namespace test {
namespace {

constexpr const char* kFolder = "Bundles/Android/";

}  // namespace

engine::BundleFile::Member BundleSet::Template(std::string path) {
  return {{.path = std::move(path), .bytes = R"({"components": {}})"}};
}

engine::BundleFile::Member BundleSet::Text(std::string path, std::string text) {
  return {{.path = std::move(path), .bytes = std::move(text)}};
}

void BundleSet::Add(const std::string& name, std::vector<engine::BundleFile::Member> members,
                    const std::vector<std::string>& dependencies, Root root) {
  Entry entry{name + ".assetbundle", engine::BundleFile::Write(name + ".assetbundle", members), {}, root};
  // The manifest lists every dependency, the indirect ones too.
  for (const std::string& direct : dependencies) {
    const std::string full = direct + ".assetbundle";
    const auto found = std::ranges::find(entries_, full, &Entry::name);
    // Stops on a dependency that was not added before, since its own list is needed here.
    if (found == entries_.end()) engine::Fail("{} is added after {}", direct, name);
    // One level of copying is enough because the found entry's list is already complete. With A,
    // then B on A, then C on B, C takes A from B's list and then adds B itself, giving A, B. The
    // searches keep a bundle shared by two dependencies from being listed twice.
    for (const std::string& indirect : found->dependencies) {
      if (std::ranges::find(entry.dependencies, indirect) == entry.dependencies.end())
        entry.dependencies.push_back(indirect);
    }
    if (std::ranges::find(entry.dependencies, full) == entry.dependencies.end()) entry.dependencies.push_back(full);
  }
  entries_.push_back(std::move(entry));
}

void BundleSet::Write(const TemporaryFolder& data, const TemporaryFolder& persistent) {
  std::vector<engine::Manifest::Entry> manifest;
  for (const Entry& entry : entries_) {
    // The hash is taken from the packed bytes, and bundles of every root are listed, so the
    // manifest also names those absent from the read-only folder.
    manifest.push_back({entry.name, engine::Hash128::Of(entry.bytes), entry.dependencies});
    const std::string path = kFolder + entry.name;
    if (entry.root == kPersistent) persistent.Write(path, entry.bytes);
    if (entry.root == kReadOnly) data.Write(path, entry.bytes);
    // The server's thread may be reading the map, so what is there already is only replaced when it differs.
    if (entry.root == kServer) {
      std::string& bytes = served["/res/" + path];
      if (bytes != entry.bytes) bytes = entry.bytes;
    }
  }
  data.Write(std::string(kFolder) + "Android", engine::Manifest::WriteBundle("Android", manifest));
}

std::vector<std::string> BundleSet::Names() const {
  std::vector<std::string> names;
  for (const Entry& entry : entries_) names.push_back(entry.name);
  return names;
}

std::unique_ptr<HttpPeer> ServeFiles(const Files& files) {
  // The handler holds the map by reference: it must outlive the returned peer, and changes to it
  // show in later answers.
  return std::make_unique<HttpPeer>([&files](const HttpRequest& request, Connection& connection) {
    const auto found = files.find(request.path);
    connection.Send(found != files.end() ? HttpAnswer(200, found->second) : HttpAnswer(404, "missing"));
  });
}

}  // namespace test
