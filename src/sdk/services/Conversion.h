#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/Value.h"
#include "engine/reflect/Type.h"

namespace QSDK {

/// A field of the made record that takes a source field of another name, or none when `from` is empty: the caller
/// sets it.
struct Rename {
  std::string_view field;
  std::string_view from;
};

/// How a service record is made from a client-layer record, or the other way round. Each field of the target takes
/// the source field of the same name, ignoring case, or the one that its rename names; a target field that neither
/// finds is an error, so that a field added on one side cannot be forgotten on the other. Records nested in fields,
/// alone or in lists, are made by the nested conversions; a null element of a list becomes a default record, a null
/// record stays null.
struct Conversion {
  const engine::ClassInfo& (*target)();
  const engine::ClassInfo& (*source)();
  std::span<const Rename> renames{};
  std::span<const Conversion* const> nested{};
  /// Runs on the fields of each record made, by the target's names, before they are set: clamps and the like.
  void (*adjust)(const engine::Value& fields) = nullptr;

  /// A new target made from `source`; a default one for none.
  engine::Ref<engine::Object> Make(const engine::Object* source) const;
  /// Throws when a field of the target has no source.
  void Check() const;

  /// Replaces the whole number under `field`, 0 when there is none, with what `convert` makes of it: how adjust
  /// clamps an enumeration.
  template <class E>
  static void Map(const engine::Value& fields, std::string_view field, E (*convert)(int32_t)) {
    const engine::Value* value = fields.Find(field);
    fields.Set(field, static_cast<int32_t>(convert(value && value->IsInteger() ? value->AsInt() : 0)));
  }
};

template <class Target, class Source>
constexpr Conversion Converts(std::span<const Rename> renames = {}, std::span<const Conversion* const> nested = {},
                              void (*adjust)(const engine::Value&) = nullptr) {
  return {&engine::ClassOf<Target>, &engine::ClassOf<Source>, renames, nested, adjust};
}

/// `Converts<T, S>` applied to one record.
template <class Target, class Source>
engine::Ref<Target> Convert(const Conversion& conversion, const engine::Ref<Source>& source) {
  return engine::Ref<Target>(static_cast<Target*>(conversion.Make(source.Get()).Get()));
}

/// The same for a list, in order.
template <class Target, class Source>
std::vector<engine::Ref<Target>> ConvertList(const Conversion& conversion,
                                             const std::vector<engine::Ref<Source>>& sources) {
  std::vector<engine::Ref<Target>> made;
  made.reserve(sources.size());
  for (const engine::Ref<Source>& source : sources) made.push_back(Convert<Target>(conversion, source));
  return made;
}

}  // namespace QSDK
