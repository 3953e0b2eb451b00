#pragma once

#include <string>
#include <vector>

#include "engine/base/SlotMap.h"
#include "engine/content/Bundle.h"

namespace pz::framework {

// Records that scripts fill and read; the client gives them no behaviour.

class BundleLoaderInfo : public engine::Record {
 public:
  static void Reflect(engine::Class<BundleLoaderInfo>& type);

  std::string Name;
  std::string Code;
  std::string Size;
};

class BundleInfo : public engine::Record {
 public:
  static void Reflect(engine::Class<BundleInfo>& type);

  /// A new list of the same entries.
  std::vector<engine::Ref<BundleLoaderInfo>> GetCloneInfos() const { return infos; }

  std::string xmlContent;
  std::string verson;
  std::vector<engine::Ref<BundleLoaderInfo>> infos;
  engine::SlotMap<std::string, engine::Ref<BundleLoaderInfo>> infoDics;
};

class BundleNumInfo : public engine::Record {
 public:
  static void Reflect(engine::Class<BundleNumInfo>& type);

  std::string name;
  engine::Ref<engine::Bundle> bundle;
  int re_count = 0;
};

}  // namespace pz::framework
