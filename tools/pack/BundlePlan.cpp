/*
 * Turns a parsed plan into claims, each tying a file or folder to the bundles that name it, and
 * looks paths up in them. The constructor matches each pattern against the content's files and
 * their parent folders. BundleOf climbs from a file towards the root and stops at the first
 * claimed place, so a claim on a file outranks one on its folder.
 */
#include "pack/BundlePlan.h"

#include <fnmatch.h>

#include <algorithm>
#include <set>

#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/Text.h"
#include "engine/content/AssetKind.h"
#include "engine/reflect/Convert.h"
#include "framework/data/PathManager.h"

namespace pack {
namespace {

using engine::Fail;

bool Matches(const std::string& pattern, const std::string& path) {
  return fnmatch(pattern.c_str(), path.c_str(), FNM_PATHNAME) == 0;
}

std::string FileNameOfBundle(const std::string& name) { return PathManager::SetBundleName(engine::ToLower(name)); }

std::vector<std::string> TextsOf(const engine::Value& list, const std::string& key) {
  try {
    return engine::FromValue<std::vector<std::string>>(list);
  } catch (const engine::Error& error) {
    Fail("{}: {}", key, error.what());
  }
}

std::vector<std::string> Expand(std::string pattern, const std::set<std::string>& places) {
  if (pattern.ends_with('/')) pattern.pop_back();
  // A literal name comes before the pattern reading, so a path that itself holds "[" or "*" can
  // still be named.
  if (places.contains(pattern)) return {pattern};
  std::vector<std::string> matches;
  std::ranges::copy_if(places, std::back_inserter(matches),
                       [&](const std::string& place) { return Matches(pattern, place); });
  return matches;
}

}  // namespace

BundlePlan::BundlePlan(const engine::Value& json, const std::vector<std::string>& paths) {
  for (const auto& entry : json.AsMap()) {
    if (entry.first != "bundles" && entry.first != "remote") Fail("{}: there is no such key", entry.first);
  }
  if (const engine::Value* remote = json.Find("remote")) remote_ = TextsOf(*remote, "remote");
  // Without this key nothing is claimed, and BundleOf throws for whatever path it is asked.
  if (!json.Find("bundles")) return;
  if (!json["bundles"].IsMap()) Fail("bundles: expected a map");

  std::set<std::string> places;
  for (const std::string& path : paths) {
    for (std::string place = path; !place.empty(); place = engine::ParentFolder(place)) places.insert(place);
  }
  for (const auto& [name, patterns] : json["bundles"].AsMap()) {
    if (name.empty() || name.starts_with('.') || name.find_first_of("/\\") != name.npos)
      Fail("bundles: \"{}\" is no bundle name", name);
    for (const std::string& pattern : TextsOf(patterns, "bundles: " + name)) {
      const std::vector<std::string> matches = Expand(pattern, places);
      if (matches.empty()) Fail("bundles: {}: the content has no \"{}\"", name, pattern);
      for (const std::string& place : matches) {
        const std::string bundle = FileNameOfBundle(engine::ReplaceAll(name, "*", engine::AssetName(place)));
        // Two patterns of one bundle may match the same place. A second entry would look like a
        // conflict to BundleOf, which counts them.
        if (std::ranges::count(claims_[place], bundle) == 0) claims_[place].push_back(bundle);
      }
    }
  }
}

std::string BundlePlan::BundleOf(const std::string& path) const {
  for (std::string place = path; !place.empty(); place = engine::ParentFolder(place)) {
    const std::vector<std::string>* bundles = claims_.Find(place);
    if (!bundles) continue;
    if (bundles->size() > 1) Fail("{}: it is in several bundles: {}", path, engine::Join(*bundles, ", "));
    return bundles->front();
  }
  Fail("{}: it is in no bundle", path);
}

bool BundlePlan::IsRemote(const std::string& bundle) const {
  // The pattern goes through the same naming as the bundles did, so that both sides of the match
  // are spelled alike.
  return std::ranges::any_of(remote_,
                             [&](const std::string& pattern) { return Matches(FileNameOfBundle(pattern), bundle); });
}

}  // namespace pack
