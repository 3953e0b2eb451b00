#pragma once

#include <string>

#include "engine/reflect/Class.h"

namespace reacthost {

/// The base of every native module that a page reaches by module id. A module's JavaScript methods are its
/// registered methods marked `.With("ReactMethod")`, in declaration order; a method whose last parameters are
/// `Ref<Callback>` or `Ref<Promise>` answers through them.
class SimpleHostModule : public engine::Object {
 public:
  static void Reflect(engine::Class<SimpleHostModule>& type);

  /// The module's JavaScript name.
  virtual std::string GetName() const = 0;
  /// The constants that the bridge configuration shows; null for none.
  virtual engine::Value GetConstants() const { return {}; }
  /// When the page's modules go.
  virtual void Destroy() {}
};

}  // namespace reacthost
