#pragma once

#include <concepts>

#include "engine/base/Singleton.h"

namespace pz::framework {

/// A service that is initialised once, after it has become reachable.
class IHelper : public engine::Object {
 public:
  virtual void Init() = 0;
};

/// The base of a helper with one instance per client: made on first use, when its Init runs.
template <class T>
class SingleInst : public IHelper {
 public:
  static T& Inst() { return engine::Singleton<T, &IHelper::Init>(); }
};

}  // namespace pz::framework

/// One plain T per client, made on first use.
template <std::default_initializable T>
struct SingleInst {
  static T& Inst() { return engine::Singleton<T>(); }
};

template <class T>
using SingleInstance = SingleInst<T>;
