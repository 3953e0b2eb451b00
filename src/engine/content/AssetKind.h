#pragma once

#include <string>
#include <string_view>

#include "engine/base/Value.h"
#include "engine/reflect/Convert.h"

namespace engine {

/// One file of content.
struct AssetFile {
  /// From the root of the content: "ui/hub/Button.png".
  std::string path;
  std::string bytes;
  /// The import settings of its sidecar, `path` + ".meta": a map, or null without one.
  Value settings;
};

/// What an asset kind works with while it makes the assets of one file.
class AssetLoad {
 public:
  /// The loader may move the bytes out.
  AssetFile& File() { return file_; }
  /// The file's name without folders and suffixes, in its own case. Assets that are left unnamed get it.
  std::string Name() const;
  /// The contents of a file whose kind says `isJson`.
  const Value& Json() const { return json_; }
  /// What the kind's `decode` gave.
  template <class T>
  T& Decoded() const {
    return *Cast<T>(decoded_);
  }

  /// The asset that `reference` names, loaded when it has not been: "folder/file.png", "./beside.png",
  /// "file.png#subAsset" or "builtin:name". Without "#" it is the file's first asset of the wanted class. Throws when
  /// there is none. This is also how the packer learns what a bundle depends on.
  virtual Ref<Object> Resolve(std::string_view reference, const ClassInfo& wanted) = 0;
  template <class T>
  Ref<T> Resolve(std::string_view reference) {
    return Cast<T>(Resolve(reference, ClassOf<T>()));
  }
  /// The bytes of a file that this one includes, named as for Resolve.
  virtual std::string ReadFile(std::string_view reference) = 0;
  /// For AssignFields and FromValue: unknown keys are refused and references resolved.
  AssignRules Rules();

  /// Adds a further asset of the file, such as a sprite or a mesh. A root made by SceneObject::CreateTemplate, be it
  /// the main asset or one of these, is destroyed with the file's other assets.
  virtual void AddSubAsset(std::string name, Ref<Object> asset) = 0;

 protected:
  AssetLoad(AssetFile file, Value json, Ref<Object> decoded);
  ~AssetLoad() = default;

 private:
  AssetFile file_;
  Value json_;
  Ref<Object> decoded_;
};

/// A row of the loader table: how the files with one suffix become assets. Each step throws on bad input; the file's
/// path is put before the message. All of them must work without a graphics or sound device.
struct AssetKind {
  /// In lower case: ".png", ".material.json". The longest suffix that matches decides.
  std::string suffix;
  /// The file is parsed off the main thread, for AssetLoad::Json.
  bool isJson = false;
  /// Optional: the slow part of loading. It runs on any thread, so it uses nothing but the file.
  Ref<Object> (*decode)(const AssetFile& file) = nullptr;
  /// Makes the file's main asset, on the main thread: an Asset, or the root of a template.
  Ref<Object> (*create)(AssetLoad& load) = nullptr;
  /// Optional: gives the bytes that the packer stores in place of the source's. The other steps see only those.
  std::string (*convert)(const AssetFile& file) = nullptr;
};

/// The loader table. Like the type registry it serves the whole process: fill it in `Register...Types`.
class AssetKinds {
 public:
  /// Replaces a kind of the same suffix.
  static void Add(AssetKind kind);
  /// Null for a file of no known kind.
  static const AssetKind* Find(std::string_view path);

  /// Adds an asset that the engine itself provides, for "builtin:" references and Resources::GetBuiltIn.
  /// `get` is asked each time, so it keeps whatever is to be shared.
  static void AddBuiltIn(std::string name, Ref<Object> (*get)());
  /// None for an unknown name.
  static Ref<Object> GetBuiltIn(std::string_view name);
};

/// The last part of a path, cut before its first ".".
std::string AssetName(std::string_view path);

}  // namespace engine
