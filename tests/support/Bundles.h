#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/BundleFile.h"
#include "support/Folders.h"
#include "support/Packages.h"

namespace test {

/// Bundles and their manifest, written where the client looks for them: the persistent folder, the read-only
/// folder, or the content server's files.
class BundleSet {
 public:
  enum Root { kPersistent, kReadOnly, kServer };

  /// A template whose root has no components and is named after the file.
  static engine::BundleFile::Member Template(std::string path);
  static engine::BundleFile::Member Text(std::string path, std::string text);

  /// `name` without ".assetbundle"; `dependencies` are direct ones, added before.
  void Add(const std::string& name, std::vector<engine::BundleFile::Member> members,
           const std::vector<std::string>& dependencies = {}, Root root = kReadOnly);
  /// Writes the bundles and the manifest "Android" of the read-only folder. The server's bundles go to `served`.
  void Write(const TemporaryFolder& data, const TemporaryFolder& persistent);
  std::vector<std::string> Names() const;

  /// By path from the server's root: "/res/Bundles/Android/NAME.assetbundle".
  Files served;

 private:
  struct Entry {
    std::string name;
    std::string bytes;
    std::vector<std::string> dependencies;
    Root root;
  };
  std::vector<Entry> entries_;
};

/// Answers GET with the file of the request's path, and 404 without one. Change `files` only between requests.
std::unique_ptr<HttpPeer> ServeFiles(const Files& files);

}  // namespace test
